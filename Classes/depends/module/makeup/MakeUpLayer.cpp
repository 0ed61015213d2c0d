/*
 * Runs an activity screen around a model, a tool shelf and an item grid. An init method loads the
 * layout and calls the scene's hooks, loadTools fills a shelf and registers its tools, and onEnter
 * routes the tool manager's callbacks to the virtual methods here. The shared state is gridTool:
 * beginning or clicking a tool sets it and fills the grid with its category's icons, and itemClick
 * applies the chosen index to that tool or to the model. Since initActivityScreen empties the
 * manager, loadTools and onEnter have to come after it.
 */
#include "depends/module/makeup/MakeUpLayer.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_effect/PaintLogics.h"
#include "depends/component/scribble/ScribbleSpineNode.h"
#include "depends/module/makeup/ToolTable.h"
#include "util/CSVParse.h"
#include "util/FileUtility.h"
#include "util/SpineUtils.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <cstdio>

using engine::Node;

MakeUpLayer::~MakeUpLayer() = default;

bool MakeUpLayer::initWithCSBFile(const std::string& path) {
    return afterLayout(StudioLayer::initWithCSBFile(path) && _root, path);
}

bool MakeUpLayer::initActivityScreen(const std::string& layout, const std::string& background) {
    // The hooks from initModel to initGridAndAdapter run inside this call, before the manager is
    // emptied below; a tool registered in one of them would be dropped again.
    if (!initWithCSBFile(layout))
        return false;
    setBackground(background);
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), 49);
    return true;
}

bool MakeUpLayer::initWithFile(const std::string& path) {
    return afterLayout(StudioLayer::initWithFile(path) && _root, path);
}

bool MakeUpLayer::initWithNoFile() {
    // Goes straight to WQLayer::init, past StudioLayer's loading, so there is no layout and _root
    // is not checked. The hooks still run.
    return WQLayer::init() && afterLayout(true, "");
}

bool MakeUpLayer::afterLayout(bool loaded, const std::string& path) {
    if (!loaded) {
        engine::log("MakeUpLayer: the layout \"%s\" does not load; the activity cannot be built",
                    path.c_str());
        return false;
    }
    // The order matters: replaceModel dresses the model that initModel set, and the grid comes
    // last, when model and save names are in place.
    initModel();
    replaceModel();
    initSaveBoneNames(&saveBoneNames);
    initGridAndAdapter();
    return true;
}

void MakeUpLayer::onEnter() {
    StudioLayer::onEnter();
    // The manager is shared between scenes, so its callbacks are set on each entry. They call
    // virtual methods, so a scene's overrides are reached, and touchTool's answer is handed back
    // to the manager.
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolBeginCallback([this](Tool* tool) { toolBegin(tool); });
    manager->setToolMoveCallback([this](Tool* tool) { toolMove(tool); });
    manager->setToolEndCallback([this](Tool* tool) { toolEnd(tool); });
    manager->setToolClickCallback([this](Tool* tool) { toolClick(tool); });
    manager->setTouchToolCallback([this](Tool* tool) { return touchTool(tool); });
    manager->setToolNotUseCallback([this](Tool* tool) { toolCanNotUse(tool); });
}

ToolPageControl* MakeUpLayer::loadTools(const std::string& tablePath, float shelfHeight, float marginBottom,
                                        const std::function<void(ToolRow&)>& adjust) {
    ToolPageControl* shelf = ToolPageControl::create(shelfHeight);
    if (!shelf)
        return nullptr;
    shelf->setMarginBottom(marginBottom);
    shelf->setPageChaneCallback([this](long page) { pageChange(page); });
    CSVParse* table = CSVParse::create(tablePath.c_str());
    if (!table) {
        engine::log("MakeUpLayer: the tool table \"%s\" cannot be read; the shelf stays empty",
                    tablePath.c_str());
    } else {
        // Row 0 is passed over; the first tool comes from row 1.
        for (unsigned r = 1; r < table->getRows(); ++r) {
            ToolRow row = ToolTable::readRow(*table, r);
            // Runs before anything is read from the row, so a change reaches the tool, its page
            // and its logic data alike.
            if (adjust)
                adjust(row);
            Tool* tool = ToolTable::makeTool(row);
            if (!tool) {
                engine::log("MakeUpLayer: row %u of \"%s\" makes no tool (no \"defaultImg\"); skipped", r,
                            tablePath.c_str());
                continue;
            }
            // The table counts pages from 1 and the shelf from 0: page 1 goes to index 0.
            shelf->addTool(tool, row.page - 1);
            // The logic data takes the model as it is now, so initModel has to have set it before
            // the tools are loaded.
            tool->setLogicData(ToolTable::makeBean(row, model));
            ToolManager::getInstance()->registerTool(tool);
            // Called last, so an override sees the tool on the shelf, with its data and
            // registered.
            toolAdded(tool);
        }
    }
    curPage = shelf->getCurPageIndex();
    // The toolShelf field is not set here; the scene stores the returned shelf itself.
    return shelf;
}

void MakeUpLayer::changeBoneSkin(const std::string& slotName, const std::string& imagePath) {
    if (!model) {
        engine::log("模特未初始化...");
        return;
    }
    SpineUtils::changeDisplay(model, slotName, imagePath);
}

// A null tool gives an empty category, which toolBegin and toolClick treat as having no grid.
std::string MakeUpLayer::categoryOf(Tool* tool) {
    return tool ? tool->getToolBean()->targetPath : std::string();
}

void MakeUpLayer::toolBegin(Tool* tool) {
    // A tool that touchTool refuses is taken out of use before the grid is touched.
    if (!touchTool(tool)) {
        ToolManager::getInstance()->toolExitUse();
        return;
    }
    const std::string category = categoryOf(tool);
    if (category.empty()) {
        hideGrid();
    } else if (tool != gridTool) {
        // Reached only when the tool changes. Beginning the same tool again leaves the grid as it
        // is, because changeGridData would put the choice back to the default.
        gridTool = tool;
        changeGridData(category);
        showGrid();
    }
}

void MakeUpLayer::toolClick(Tool* tool) {
    const std::string category = categoryOf(tool);
    if (category.empty()) {
        hideGrid();
    } else if (tool == gridTool) {
        // The second tap closes the grid and forgets the tool, so a third tap opens it again.
        hideGrid();
        gridTool = nullptr;
    } else {
        gridTool = tool;
        changeGridData(category);
        showGrid();
    }
}

void MakeUpLayer::pageChange(long) {
    // Forgotten along with the grid, so that the next tap on the same tool opens its grid instead
    // of counting as the closing tap.
    gridTool = nullptr;
    hideGrid();
}

void MakeUpLayer::itemClick(GridView*, long index) {
    // Without a grid tool, as after a page turn, there is nothing to apply the item to.
    if (!gridTool)
        return;
    // The cast gives null for another kind of logic and for none; both cases change the clothes of
    // the tool's category instead.
    if (auto* logic = dynamic_cast<Logic_MakeUp*>(gridTool->getLogic())) {
        // The index is stored before the effect runs, and also while an action lock holds the
        // effect back.
        logic->updateIndex(index);
        if (!gridTool->isActionLock()) {
            ToolManager* manager = ToolManager::getInstance();
            manager->executeEffect(gridTool, gridTool->getClickState(), manager->getClickNames(), true);
        }
    } else {
        changeClothes(categoryOf(gridTool), index);
    }
    if (gridAdapter)
        gridAdapter->setChoose(index);
    else
        engine::log("MakeUpLayer::itemClick: the grid has no adapter; the choice is not marked");
}

std::string MakeUpLayer::getIconPath(const std::string& category) {
    return getMakeUpRootPath() + "/" + category + "/icon";
}

engine::Vector<Node*> MakeUpLayer::getIconData(const std::string& category) {
    // Each category's folder is read once. An empty result is cached too, so a folder without
    // icons is not counted again.
    if (isIconLoaded(category))
        return getIconDataInMap(category);
    return loadIconData(category);
}

engine::Vector<Node*> MakeUpLayer::getIconDataInMap(const std::string& category) {
    const auto found = iconCache.find(category);
    return found == iconCache.end() ? engine::Vector<Node*>() : found->second;
}

bool MakeUpLayer::isIconLoaded(const std::string& category) {
    return iconCache.find(category) != iconCache.end();
}

engine::Vector<Node*> MakeUpLayer::loadIconData(const std::string& category) {
    const std::string folder = getIconPath(category);
    // The count is used as the last number, so the files have to run from 1 without gaps: with 1,
    // 2 and 4 the count is 3, 3.png fails and is left out, and 4.png is not tried.
    const int count = FileUtility::getImgFileCount(folder);
    engine::log("icon count = %d", count);
    engine::Vector<Node*> icons;
    for (int i = 1; i <= count; ++i) {
        char path[512];
        std::snprintf(path, sizeof(path), "%s/%d.png", folder.c_str(), i);
        if (engine::Sprite* icon = engine::Sprite::create(path))
            icons.pushBack(icon);
    }
    // An entry already there is kept.
    return iconCache.emplace(category, icons).first->second;
}

void MakeUpLayer::changeGridData(const std::string& category) {
    if (!gridAdapter) {
        ENGINE_ASSERT(false, "数据适配器Apdapter未初始化");
        return;
    }
    // The new icons go in first, so that the default choice is made among them and not among the
    // last category's.
    gridAdapter->setData(getIconData(category), category);
    gridAdapter->defaultChoose();
}

void MakeUpLayer::setMakeUpSizeAndScale(const engine::Size& size, float scale) {
    makeUpSize = size;
    makeUpScale = scale;
}

namespace {
bool isPowerOfTwo(int n) {
    // n & (n - 1) clears the lowest set bit, which leaves 0 only for a power of two: 256 & 255 is
    // 0, while 96 & 95 is 64. Zero would pass that test, hence n > 0.
    return n > 0 && (n & (n - 1)) == 0;
}

// Shows a canvas (stored bottom row first) upright, its pixels premultiplied.
engine::Sprite* canvasSprite(engine::Texture2D* texture) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    if (sprite) {
        sprite->setFlippedY(true);
        sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    }
    return sprite;
}
} // namespace

engine::Sprite* MakeUpLayer::saveMakeUpSprite(float, float) {
    const int width = static_cast<int>(makeUpSize.width);
    const int height = static_cast<int>(makeUpSize.height);
    // OpenGL ES 2 builds mipmaps only for power-of-two sides: 512 x 256 passes, 300 x 256 does
    // not. The size comes from setMakeUpSizeAndScale, which has to be called first.
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) {
        ENGINE_ASSERT(false, "Mipmap texture only works in POT textures");
        return engine::Sprite::create();
    }
    engine::RenderTexture* canvas = engine::RenderTexture::create(width, height);
    if (!canvas)
        return engine::Sprite::create();
    engine::Texture2D* texture = canvas->getSprite()->getTexture();
    texture->generateMipmap();
    return canvasSprite(texture);
}

engine::Sprite* MakeUpLayer::getMakeUpSprite(const std::string& slotName) {
    if (!model) {
        engine::log("makeup model 未初始化...");
        return engine::Sprite::create();
    }
    // The painter is looked up by slot name. A slot without one, or without a canvas, gives an
    // empty sprite instead of null.
    ScribbleSpineNode* painter = ScribbleSpineNode::getScribbleNodeIncache(slotName);
    if (!painter || !painter->getCanvas())
        return engine::Sprite::create();
    // The sprite shows the painter's own canvas texture, not a copy, so later strokes appear in it
    // too.
    return canvasSprite(painter->getCanvas()->getSprite()->getTexture());
}

void MakeUpLayer::saveMakeUpInMap(std::map<std::string, engine::Sprite*>* sprites, bool mipmap) {
    if (!sprites)
        return;
    // The map owns one reference to each sprite, taken by the retain below. Sprites already in it
    // are released here, so they must have been retained when they were put in, and the caller
    // releases the last set.
    for (auto& entry : *sprites) {
        if (entry.second)
            entry.second->release();
    }
    sprites->clear();
    for (const std::string& name : saveBoneNames) {
        engine::Sprite* sprite = getMakeUpSprite(name);
        if (!sprite)
            continue;
        if (mipmap && sprite->getTexture())
            sprite->getTexture()->generateMipmap();
        sprite->retain();
        (*sprites)[name] = sprite;
    }
}

bool MakeUpLayer::changeClothes(const std::string& name, long index) {
    if (!model) {
        engine::log("没有初始化MakeUp界面的模特...");
        return false;
    }
    const std::string root = getMakeUpRootPath();
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    bool anySlot = false;
    // Walks the slots name_1, name_2 and so on up to the first one the model lacks, so their
    // numbers must have no gap. For "hat" and index 3, slot hat_1 gets hat/3_1.png and hat_2 gets
    // hat/3_2.png.
    for (int n = 1;; ++n) {
        char slot[256];
        std::snprintf(slot, sizeof(slot), "%s_%d", name.c_str(), n);
        if (!model->findSlot(slot))
            break;
        anySlot = true;
        char path[512];
        std::snprintf(path, sizeof(path), "%s/%s/%ld_%d.png", root.c_str(), name.c_str(), index, n);
        engine::Texture2D* texture = cache->addImage(path);
        // Only the first slot falls back to the unnumbered picture, such as hat/3.png, which
        // serves clothes made of one piece. Another slot without a picture keeps what it shows.
        if (!texture && n == 1) {
            std::snprintf(path, sizeof(path), "%s/%s/%ld.png", root.c_str(), name.c_str(), index);
            texture = cache->addImage(path);
        }
        if (texture)
            SpineUtils::changeDisplay(model, slot, texture);
    }
    // Has to follow the loop: by now the new pictures are on the model and in use, and the
    // replaced ones can leave the cache.
    cache->removeUnusedTextures();
    // True means that the model has slots of this name, even if none of the pictures loaded.
    return anySlot;
}
