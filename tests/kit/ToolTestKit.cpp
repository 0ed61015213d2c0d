/*
 * Gives tool tests a running scene with the shared tool manager bound to its content layer, and
 * effects and a logic that write down when they run. Those are registered by name, and a tool made
 * here gets them through the manager by the same names. When the manager then drives the tool,
 * effects, logic and callbacks append to one journal, whose order is what a test compares. A stage
 * clears the manager and the journal when it is built and releases the manager when it goes.
 */
#include "kit/ToolTestKit.h"

#include "depends/component/runtimetool/tool_core/CreateDynamic.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <gtest/gtest.h>

std::vector<std::string>& journal() {
    // Built on first use and shared by the whole process, so entries stay until somebody clears
    // them.
    static std::vector<std::string> entries;
    return entries;
}

void note(Tool* tool, const std::string& what) {
    journal().push_back((tool ? tool->getToolTag() : std::string("null")) + "." + what);
}

namespace {
// Phase is an index into the names below, from 0 to 4. Each number makes a separate class, and so
// a separate createRuntime to register under its own name.
template <int Phase> class JournalEffect : public Effect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<JournalEffect>(); }
    void execute(Tool* tool, bool outside) override {
        static const char* const names[] = {"default", "before", "using", "after", "click"};
        note(tool, std::string(names[Phase]) + (outside ? "@out" : ""));
    }
};

// Journals, then picks the tool up (or puts it back) as the stock "UsingShadow_10" does.
class JournalPickUp : public Effect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<JournalPickUp>(); }
    void execute(Tool* tool, bool outside) override {
        // The entry is written before the stock effect runs, so whatever that journals comes after
        // it.
        note(tool, std::string("using") + (outside ? "@out" : ""));
        auto* stock =
            dynamic_cast<Effect*>(RuntimeFactory::getInstance()->getRuntimeByName("UsingShadow_10"));
        // Covers both an unknown name and an object that is no Effect; the assertion leaves
        // execute before the pointer is used.
        ASSERT_NE(stock, nullptr);
        stock->execute(tool, outside);
    }
};

// Static objects that tie each name to its create function. The names match the defaults of
// ToolNames, apart from JournalPickUp, which a test has to ask for.
CreateDynamic journalDefault("JournalDefault", &JournalEffect<0>::createRuntime);
CreateDynamic journalBefore("JournalBefore", &JournalEffect<1>::createRuntime);
CreateDynamic journalUsing("JournalUsing", &JournalEffect<2>::createRuntime);
CreateDynamic journalAfter("JournalAfter", &JournalEffect<3>::createRuntime);
CreateDynamic journalClick("JournalClick", &JournalEffect<4>::createRuntime);
CreateDynamic journalPickUp("JournalPickUp", &JournalPickUp::createRuntime);
CreateDynamic journalLogic("JournalLogic", &JournalLogic::createRuntime);
} // namespace

// Nothing here resets the count, so a logic left over from an earlier test is still in it.
int& JournalLogic::alive() {
    static int count = 0;
    return count;
}

void JournalLogic::dataRefresh() {
    OperateLogic::dataRefresh();
    ++refreshes;
}

void JournalLogic::touchDown(const engine::Vec2& point) {
    // The base class goes first in these overrides, so entries its work causes come before the
    // logic's own.
    OperateLogic::touchDown(point);
    lastDown = point;
    note(tool, "down");
}

void JournalLogic::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    lastPrevious = previous;
    lastCurrent = current;
    note(tool, "move");
}

void JournalLogic::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    note(tool, "up");
}

void JournalLogic::touchClick(const engine::Vec2& point) {
    OperateLogic::touchClick(point);
    note(tool, "tap");
}

namespace {
engine::HarnessOptions frameOf(int width, int height) {
    engine::HarnessOptions options;
    options.frameWidth = width;
    options.frameHeight = height;
    return options;
}
} // namespace

ToolStage::ToolStage(int width, int height)
    : _harness(std::make_unique<engine::Harness>(frameOf(width, height))) {
    _harness->createView();
    _scene = engine::Scene::create();
    _content = engine::Layer::create();
    _scene->addChild(_content, 0);
    engine::Director::getInstance()->runWithScene(_scene);
    _harness->step();
    ToolManager* toolManager = ToolManager::getInstance();
    // The manager is a singleton and may carry tools and callbacks from an earlier test.
    toolManager->clear(true);
    toolManager->clearToolfnCall();
    toolManager->registerManager(_content, 49);
    // Cleared last, so that a test starts without entries from before or from the setup above.
    journal().clear();
}

ToolStage::~ToolStage() {
    // The manager goes while the harness it worked under still exists.
    ToolManager::releaseManager();
    _harness.reset();
}

namespace {
void writeImage(const std::string& path, int width, int height, int shade) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Red tells the pictures apart: shade 1 gives 40, shade 6 gives 240, and shade 7 wraps
        // from 280 to 24.
        pixels[i] = static_cast<unsigned char>(40 * shade);
        pixels[i + 1] = 120;
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    engine::Image* picture = new engine::Image();
    EXPECT_TRUE(picture->initWithRawData(pixels.data(), pixels.size(), width, height, 8, true));
    EXPECT_TRUE(picture->saveToFile(path, false));
    picture->release();
}
} // namespace

std::string ToolStage::image(int width, int height) {
    const std::string path = _harness->writablePath() + "/image" + std::to_string(++_images) + ".png";
    writeImage(path, width, height, _images);
    return path;
}

void ToolStage::asset(const std::string& name, int width, int height) {
    const std::string root = _harness->writablePath() + "/assets/";
    const std::string path = root + name;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Cuts at the last slash: "spa/a.png" needs the folder assets/spa, a bare name just assets.
    files->createDirectory(path.substr(0, path.rfind('/')));
    const std::vector<std::string> paths = files->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), root) == paths.end())
        files->addSearchPath(root);
    writeImage(path, width, height, ++_images);
}

Tool* ToolStage::makeTool(const std::string& tag, const ToolNames& names, const engine::Size& size,
                          const engine::Size& useSize, const engine::Size& selectSize) {
    const std::string select =
        selectSize.width > 0 ? image(static_cast<int>(selectSize.width), static_cast<int>(selectSize.height))
                             : "";
    // The two image calls may run in either order, so which file gets the lower number is not
    // fixed.
    Tool* tool = Tool::create(image(static_cast<int>(size.width), static_cast<int>(size.height)), select,
                              image(static_cast<int>(useSize.width), static_cast<int>(useSize.height)));
    EXPECT_NE(tool, nullptr);
    ToolManager* toolManager = ToolManager::getInstance();
    tool->setToolTag(tag);
    tool->setDefaultState(toolManager->addDefaultEffect(names.defaultEffect));
    tool->setBeforeState(toolManager->addBeforeEffect(names.beforeEffect));
    tool->setUsingState(toolManager->addUsingEffect(names.usingEffect));
    tool->setAfterState(toolManager->addAfterEffect(names.afterEffect));
    tool->setClickState(toolManager->addClickEffect(names.clickEffect));
    tool->setLogicCode(toolManager->addLogic(names.logic));
    return tool;
}

Tool* ToolStage::addTool(const std::string& tag, const engine::Vec2& centre, const ToolNames& names,
                         const engine::Size& size, const engine::Size& useSize,
                         const engine::Size& selectSize) {
    Tool* tool = makeTool(tag, names, size, useSize, selectSize);
    tool->setPosition(centre);
    _content->addChild(tool);
    manager()->registerTool(tool);
    return tool;
}

void ToolStage::journalCallbacks() {
    ToolManager* toolManager = manager();
    toolManager->setToolBeginCallback([](Tool* tool) { note(tool, "begin"); });
    toolManager->setToolMoveCallback([](Tool* tool) { note(tool, "moved"); });
    toolManager->setToolEndCallback([](Tool* tool) { note(tool, "end"); });
    toolManager->setToolClickCallback([](Tool* tool) { note(tool, "clicked"); });
    toolManager->setToolNotUseCallback([](Tool* tool) { note(tool, "notUse"); });
    // The lambda reads refused at each call, so a test can change the list later. It holds the
    // stage by pointer and must not be called after the stage is gone.
    toolManager->setTouchToolCallback([this](Tool* tool) {
        return std::find(refused.begin(), refused.end(), tool->getToolTag()) == refused.end();
    });
    // This adds a listener each time, so a second call on the same stage would journal the event
    // twice. A null tool reads as "null.cancel".
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "cancel_current_tool",
        [](engine::EventCustom* event) { note(static_cast<Tool*>(event->getUserData()), "cancel"); });
}
