/*
 * Builds the pieces that logic tests run on and records the events the logics send. LogicStage
 * writes pictures, armatures and skeletons into the harness's writable folder and loads them back
 * by relative name through the search path its constructor adds; makeLogic then ties a logic from
 * the factory to a tool and the content layer. LogicEventLog listens on the shared dispatcher and
 * turns each event into a LogicEvent, which tests compare with those made by named and progressed.
 */
#include "kit/LogicTestKit.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
const char* const kLogicEvents[] = {"logic_begin", "logic_move", "logic_done", "logic_click"};
} // namespace

void expectFreshLogicsOfTheirClass(const std::vector<RegisteredClass>& classes) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const RegisteredClass& entry : classes) {
        SCOPED_TRACE(entry.name);
        engine::Ref* first = factory->getRuntimeByName(entry.name);
        engine::Ref* second = factory->getRuntimeByName(entry.name);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Different addresses prove two objects only while the first one still lives, so the pool
        // is cleared after the loop and not between the calls.
        EXPECT_NE(first, second);
        // typeid on the object gives its exact dynamic class, where a dynamic_cast would also
        // accept a subclass.
        EXPECT_EQ(std::type_index(typeid(*first)), entry.type);
        EXPECT_NE(dynamic_cast<OperateLogic*>(first), nullptr);
        EXPECT_EQ(dynamic_cast<Effect*>(first), nullptr);
        EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(first));
    }
    engine::AutoreleasePool::getInstance()->clear();
}

// GoogleTest finds this by its name and uses it in failure messages, as in "logic_done {hair} from
// comb" or "logic_move 40". It reads the tag through the tool pointer, so the tool must still be
// alive when an event is printed.
void PrintTo(const LogicEvent& event, std::ostream* out) {
    *out << event.event
         << (event.kind == LogicPayload::kNamed ? " {" + event.name + "}"
                                                : " " + std::to_string(event.progress));
    if (event.tool)
        *out << " from " << event.tool->getToolTag();
}

LogicEvent named(const std::string& event, Tool* tool, const std::string& name) {
    return LogicEvent{event, LogicPayload::kNamed, tool, name, 0};
}

// The tool and name stay empty as they do in a recorded progress event, because operator==
// compares every field, including those the kind doesn't use.
LogicEvent progressed(const std::string& event, int progress) {
    return LogicEvent{event, LogicPayload::kProgress, nullptr, "", progress};
}

LogicEventLog::LogicEventLog() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The callbacks hold this, so the log has to stay at its address while it listens. Entries of
    // all four events share one list, in order of arrival.
    for (const char* name : kLogicEvents)
        _listeners.push_back(dispatcher->addCustomEventListener(name, [this](engine::EventCustom* event) {
            LogicEvent entry;
            entry.event = event->getEventName();
            if (const LogicData* data = LogicData::of(event)) {
                entry.tool = data->tool;
                entry.name = data->name;
            } else if (const LogicProgress* step = LogicProgress::of(event)) {
                entry.kind = LogicPayload::kProgress;
                entry.progress = step->progress;
            } else {
                // The entry is still recorded after the failure, with the default kind and no
                // tool, so count() includes it.
                ADD_FAILURE() << entry.event << " without a payload";
            }
            entries.push_back(entry);
        }));
}

// A listener left behind would write into a destroyed log at the next event.
LogicEventLog::~LogicEventLog() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerCustom* listener : _listeners)
        dispatcher->removeEventListener(listener);
}

size_t LogicEventLog::count(const std::string& event) const {
    return static_cast<size_t>(std::count_if(
        entries.begin(), entries.end(), [&event](const LogicEvent& entry) { return entry.event == event; }));
}

LogicStage::LogicStage(int width, int height) : ToolStage(width, height) {
    // Pictures are named as the game names its assets: relative to a search path.
    engine::FileUtils::getInstance()->addSearchPath(harness().writablePath() + "/");
}

LogicStage::~LogicStage() {
    // Members are destroyed in reverse order, which would let the tools in _owners go before the
    // logics that read their beans. Clearing the logics here releases them first, and also before
    // the armature data goes.
    _logics.clear();
    engine::armature::ArmatureDataManager::destroyInstance();
}

std::string LogicStage::picture(const std::string& name, int width, int height, const PixelFunction& pixel) {
    std::vector<unsigned char> bytes;
    // Row by row, four bytes a pixel in RGBA order: a picture 2 wide and 3 high gives 24 bytes.
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = pixel(x, row);
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
    const std::string path = harness().writablePath() + "/" + name;
    // The name may contain folders, such as "hair/a.png"; they are made first, as the file could
    // not be written without them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    engine::Image image;
    if (!image.initWithRawData(bytes.data(), bytes.size(), width, height, 8, false) ||
        !image.saveToFile(path, false))
        ADD_FAILURE() << "could not write " << path;
    return name;
}

engine::armature::Armature* LogicStage::addArmature(const std::string& document, const std::string& name,
                                                    const engine::Vec2& position, float scale) {
    const std::string path = harness().writablePath() + "/" + name + ".ExportJson";
    engine::FileUtils::getInstance()->writeStringToFile(document, path);
    engine::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
    // The name serves both as the file's name and as the key the armature is made by, so the
    // document must define an armature called the same. Otherwise the test fails and the caller
    // gets null.
    engine::armature::Armature* armature = engine::armature::Armature::create(name);
    if (!armature) {
        ADD_FAILURE() << "armature " << name << " did not load";
        return nullptr;
    }
    armature->setPosition(position);
    armature->setScale(scale);
    content()->addChild(armature);
    step();
    return armature;
}

engine::SkeletonAnimation* LogicStage::addSkeleton(const std::string& name, const std::string& json,
                                                   const std::string& atlas, const engine::Vec2& position) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->writeStringToFile(json, harness().writablePath() + "/" + name + ".json");
    files->writeStringToFile(atlas, harness().writablePath() + "/" + name + ".atlas");
    // The files were written by full path but are opened by bare name, which works because the
    // constructor made the writable folder a search path.
    engine::SkeletonAnimation* model =
        engine::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", 1);
    if (!model) {
        ADD_FAILURE() << "skeleton " << name << " did not load";
        return nullptr;
    }
    model->setPosition(position);
    content()->addChild(model);
    step();
    return model;
}

// Bone "root" carries one slot, and slotName names the slot, its attachment and the atlas region
// alike, which is how the attachment finds its picture. The region is the whole 64 by 64 page,
// stretched to the given size: 100 by 80 reaches from -50 to 50 across and -40 to 40 up. The name
// goes into the JSON unescaped, so it must not contain quotes. The file names are fixed, so a
// second call overwrites the first one's files.
engine::SkeletonAnimation* LogicStage::addSlotSkeleton(const std::string& slotName, int width, int height,
                                                       const engine::Vec2& position) {
    picture("page.png", 64, 64, uniform(engine::Color4B(90, 60, 30, 255)));
    const std::string atlas = "page.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Nearest, Nearest\n"
                              "repeat: none\n" +
                              slotName + "\n  xy: 0, 0\n  size: 64, 64\n";
    const std::string json = R"({"bones": [{"name": "root"}], "slots": [{"name": ")" + slotName +
                             R"(", "bone": "root", "attachment": ")" + slotName +
                             R"("}], "skins": {"default": {")" + slotName + R"(": {")" + slotName +
                             R"(": {"width": )" + std::to_string(width) + R"(, "height": )" +
                             std::to_string(height) + "}}}}}";
    return addSkeleton("model", json, atlas, position);
}

OperateLogic* LogicStage::makeLogic(const std::string& name, const ToolBean& bean, const std::string& tag) {
    auto* logic = dynamic_cast<OperateLogic*>(RuntimeFactory::getInstance()->getRuntimeByName(name));
    if (!logic) {
        ADD_FAILURE() << "no logic " << name;
        return nullptr;
    }
    // The factory's logics are autoreleased, so the stage takes its hold before the step below can
    // let them go.
    _logics.emplace_back(logic);
    // Far from the model, so that the tools never cover it.
    Tool* owner = addTool(tag, engine::Vec2(-200, -200));
    _owners.emplace_back(owner);
    // The tool gets the bean first, because the logic is then given the tool's own bean and not
    // the argument.
    owner->setLogicData(bean);
    logic->setToolAndNode(owner, content());
    logic->setData(owner->getToolBean());
    // Slot painters are laid over their slots by the next frame.
    step();
    return logic;
}

// The owner tool stays in _owners, so a logic that someone else still holds can go on reading its
// bean. A logic the stage doesn't hold changes nothing.
void LogicStage::dropLogic(OperateLogic* logic) {
    _logics.erase(
        std::remove_if(_logics.begin(), _logics.end(),
                       [logic](const engine::RefPtr<OperateLogic>& held) { return held.get() == logic; }),
        _logics.end());
}
