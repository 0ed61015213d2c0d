// The activity base: tool tables into shelves, the item grid opened and closed by tools and page turns, icons
// counted by the host and cached, and clothes shown in numbered slots.
#include "engine/tests/kit/TempFolder.h"
#include "kit/JavaHost.h"
#include "kit/SceneStage.h"
#include "kit/ToolTestKit.h"

#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/ItemAdapter.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_effect/PaintLogics.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "depends/module/makeup/ToolTable.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

using engine::Vec2;

namespace {
const char* const kHeader = "tag,defaultImg,selectImg,useImg,page,defaultEffect,beforeEffect,usingEffect,"
                            "afterEffect,clickEffect,logic,particle,boneName,soundLoop,soundClick,dragPoint,"
                            "responsePoint,actionPoint,targetPath,brushPath";
const char* const kImage = "content/point_1.png";

// A row of the table: tag, page and category, with the stock journal names for effects and logic.
std::string row(const std::string& tag, const std::string& page, const std::string& category = "",
                const std::string& image = kImage, const std::string& points = "\"{0.5,0.5}\"") {
    // Fills the twenty columns of the header in order. The image goes into both the normal and the
    // use column while the select column stays blank, and one point serves drag, response and
    // action. Points are quoted because they hold a comma of their own. The category ends up under
    // targetPath; the tests leave it empty for a tool that opens no grid.
    return tag + "," + image + ",," + image + "," + page +
           ",JournalDefault,JournalBefore,JournalUsing,JournalAfter,JournalClick,JournalLogic,,hair,,," +
           points + "," + points + "," + points + "," + category + ",";
}

std::string table(const std::vector<std::string>& rows) {
    std::string text = std::string(kHeader) + "\r\n";
    for (const std::string& r : rows)
        text += r + "\r\n";
    return text;
}

std::string fileBytes(const std::string& path) {
    // Binary mode keeps picture bytes unchanged; a file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A bare activity: no layout, a grid on the UI layer, the hooks journalled.
class TestActivity : public MakeUpLayer {
public:
    static TestActivity* create(const std::string& root) {
        auto* layer = new TestActivity();
        // Set before init, so getMakeUpRootPath has its answer if init asks for it.
        layer->root = root;
        if (layer->initWithNoFile()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    void initGridAndAdapter() override {
        if (!withGrid)
            return;
        grid = GridView::create(engine::Size(150, 500));
        grid->setPosition(Vec2(560, 600));
        grid->setDirection(GridView::Direction::VERTICAL, 1);
        grid->setVSpace(10);
        grid->setOnItemClick([this](GridView* from, long n) { itemClick(from, n); });
        addToUILayer(grid, 10);
        gridAdapter = ItemGridAdapter::createR(grid, "content/border.png");
    }
    // These two only record the call. The grid stays where it was placed, so a test can tap its
    // items without waiting for it to move in.
    void showGrid() override { hooks.push_back("show"); }
    void hideGrid() override { hooks.push_back("hide"); }
    std::string getMakeUpRootPath() override { return root; }
    void setModel(engine::SkeletonAnimation* node) {
        model = node;
        addToContentLayer(node);
    }
    void setShelf(ToolPageControl* shelf) { toolShelf = shelf; }

    // Static because it has to be set before the activity exists. Whoever changes it must set it
    // back, or later tests run without a grid.
    static inline bool withGrid = true;
    std::string root;
    GridView* grid = nullptr;
    std::vector<std::string> hooks;
};

class MakeUpLayerTest : public SceneStage {
protected:
    void SetUp() override {
        SceneStage::SetUp();
        JavaHost::start();
        JavaHost::setProperty("makeover.resources", "/");
        scene = engine::Scene::create();
        activity = TestActivity::create(folder / "makeup");
        // A failure here ends SetUp, and gtest then skips the test body, so tests can use the
        // activity without a check.
        ASSERT_NE(activity, nullptr);
        scene->addChild(activity);
        // The singleton manager drops earlier tools before it is bound to this activity's content
        // layer.
        ToolManager::getInstance()->clear(true);
        ToolManager::getInstance()->registerManager(activity->getContentLayer(), 49);
        engine::Director::getInstance()->runWithScene(scene);
        harness->step(kFrame);
    }

    // Writes the table to a real file, then wires the shelf up by hand: placed, put on the UI
    // layer and handed to the activity. A frame runs before the test touches a tool. An empty text
    // still makes a file, of zero bytes.
    ToolPageControl* load(const std::string& text) {
        folder.put("tools.csv", text);
        ToolPageControl* shelf = activity->loadTools(folder / "tools.csv", 200, 20);
        if (shelf) {
            shelf->setPosition(Vec2(320, 100));
            activity->addToUILayer(shelf, 50);
            activity->setShelf(shelf);
            harness->step(kFrame);
        }
        return shelf;
    }

    static std::vector<size_t> toolsPerPage(ToolPageControl* shelf) {
        std::vector<size_t> counts;
        // Pages and tools both count from 1, and getTool gives null past the last tool. Tools A
        // and B on page 1 and C on page 2 yield {2, 1}.
        for (long page = 1; page <= static_cast<long>(shelf->getPageCount()); ++page) {
            size_t n = 0;
            while (shelf->getTool(static_cast<int>(page), static_cast<int>(n + 1)))
                ++n;
            counts.push_back(n);
        }
        return counts;
    }

    // Taps the middle of the normal picture in world coordinates, so it works wherever the shelf
    // has put the tool, as long as its page is showing.
    void tapTool(Tool* tool) {
        engine::Sprite* normal = tool->getNormalSprite();
        const engine::Size size = normal->getContentSize();
        harness->tap(normal->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
        harness->step(kFrame);
    }

    void putIcons(const std::string& category, int count) {
        // One packaged picture is copied under each number: "hats" with 3 gives
        // makeup/hats/icon/1.png to 3.png.
        const std::string png = fileBytes(engine::FileUtils::getInstance()->fullPathForFilename(kImage));
        for (int i = 1; i <= count; ++i)
            folder.put("makeup/" + category + "/icon/" + std::to_string(i) + ".png", png);
    }

    kit::TempFolder folder;
    engine::Scene* scene = nullptr;
    TestActivity* activity = nullptr;
};

struct TableCase {
    const char* name;
    std::string text;
    // One count per page; an empty list means the shelf has no pages at all.
    std::vector<size_t> perPage;
    // Logged while the table loads; empty: nothing in particular.
    const char* logged;
    std::function<void(ToolPageControl*)> check;
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

class ToolTableTest : public MakeUpLayerTest, public testing::WithParamInterface<TableCase> {};

TEST_P(ToolTableTest, TheTableGivesItsShelf) {
    const TableCase& c = GetParam();
    // Drops what the setup logged, so a match must come from loading the table.
    harness->logs().clear();
    ToolPageControl* shelf = load(c.text);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(toolsPerPage(shelf), c.perPage);
    EXPECT_EQ(activity->getCurPage(), 1);
    if (*c.logged) {
        EXPECT_TRUE(harness->logs().contains(c.logged)) << c.logged;
    }
    if (c.check)
        c.check(shelf);
}

// "row 2 of" counts data rows from 1 and leaves the header out: B is the second row after it. With
// an empty effect cell the message carries an empty name, and the tool still takes its place on
// the page. The missing table is in fact a file of zero bytes. A page cell that is empty or holds
// "x" counts as page 1, which gives {2, 1}.
INSTANTIATE_TEST_SUITE_P(
    Tables, ToolTableTest,
    testing::Values(
        TableCase{"PagesOneOneThreeMakeTwoPages",
                  table({row("A", "1"), row("B", "1"), row("C", "3")}),
                  {2, 1},
                  "",
                  [](ToolPageControl* shelf) {
                      // Page numbers are closed up: the table has no page 2, so the tool of page 3
                      // forms the second page.
                      EXPECT_EQ(shelf->getTool(2, 1)->getToolTag(), "C");
                      EXPECT_EQ(shelf->getTool(1, 2)->getToolTag(), "B");
                  }},
        TableCase{"HeaderOnlyMakesNoPage", table({}), {}, "", nullptr},
        TableCase{"ARowWithoutANormalImageIsSkipped",
                  table({row("A", "1"), row("B", "1", "", ""), row("C", "2")}),
                  {1, 1},
                  "row 2 of",
                  nullptr},
        TableCase{"QuotedAndEmptyPoints",
                  table({row("A", "1", "", kImage, "\"{0.25,0.75}\""), row("B", "1", "", kImage, "")}),
                  {2},
                  "",
                  [](ToolPageControl* shelf) {
                      EXPECT_EQ(shelf->getTool(1, 1)->getResponsePoint(), Vec2(0.25f, 0.75f));
                      EXPECT_EQ(shelf->getTool(1, 1)->getDragPoint(), Vec2(0.25f, 0.75f));
                      // Not the tool's own (0.5, 0.5).
                      EXPECT_EQ(shelf->getTool(1, 2)->getResponsePoint(), Vec2::ZERO);
                      EXPECT_EQ(shelf->getTool(1, 2)->getActionPoint(), Vec2::ZERO);
                  }},
        TableCase{"AnEmptyEffectCellIsANameNoClassHas",
                  table({"A," + std::string(kImage) + ",,," + "1,,none,none,none,none,,,,,,,,,,"}),
                  {1},
                  "没有找到名为的效果",
                  nullptr},
        TableCase{"AMissingTableGivesAnEmptyShelf", "", {}, "cannot be read; the shelf stays empty", nullptr},
        TableCase{"AnEmptyPageCellIsTheFirstPage",
                  table({row("A", ""), row("B", "x"), row("C", "2")}),
                  {2, 1},
                  "",
                  nullptr}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST_F(MakeUpLayerTest, ToolsOpenSwitchAndCloseTheGridAndAPageTurnClosesIt) {
    putIcons("hats", 3);
    putIcons("shoes", 2);
    ToolPageControl* shelf =
        load(table({row("A", "1", "hats"), row("B", "1", "shoes"), row("N", "1"), row("P", "2")}));
    ASSERT_NE(shelf, nullptr);
    Tool* hats = shelf->getTool(1, 1);
    Tool* shoes = shelf->getTool(1, 2);
    Tool* plain = shelf->getTool(1, 3);
    ItemAdapter* adapter = activity->getGridAdapter();
    // Host calls made while the shelf was loaded must not count below.
    JavaHost::clearCalls();

    tapTool(hats);
    EXPECT_EQ(activity->getGridTool(), hats);
    EXPECT_EQ(adapter->getType(), "hats");
    EXPECT_EQ(adapter->getCount(), 3);
    tapTool(shoes);
    EXPECT_EQ(activity->getGridTool(), shoes);
    EXPECT_EQ(adapter->getCount(), 2);
    // A second tap on the tool whose grid is open closes it.
    tapTool(shoes);
    EXPECT_EQ(activity->getGridTool(), nullptr);
    tapTool(hats);
    tapTool(plain);
    // Tap by tap: hats show, shoes show with no hide between, shoes again hide, hats show, plain
    // hide.
    EXPECT_EQ(activity->hooks, (std::vector<std::string>{"show", "show", "hide", "show", "hide"}));
    activity->hooks.clear();
    // The plain tool has already closed the grid, so this hide comes from the page turn alone. No
    // frame is stepped before the checks: the hook has to run within scrollToPage.
    shelf->scrollToPage(2, true);
    EXPECT_EQ(activity->getGridTool(), nullptr);
    EXPECT_EQ(activity->hooks, std::vector<std::string>{"hide"});

    // Each category's folder was counted once by the host; its icons were kept.
    const std::vector<std::string> calls = JavaHost::calls();
    const auto counted = [&](const std::string& category) {
        const std::string call =
            "SystemFunction.listAssetFiles(\"" + (folder / "makeup/") + category + "/icon\")";
        return std::count(calls.begin(), calls.end(), call);
    };
    // Hats was opened twice, yet its folder was listed once.
    EXPECT_EQ(counted("hats"), 1);
    EXPECT_EQ(counted("shoes"), 1);
    EXPECT_TRUE(activity->isIconLoaded("hats"));
    EXPECT_EQ(activity->getIconDataInMap("hats").size(), 3u);
}

TEST_F(MakeUpLayerTest, MissingIconFilesAreSkippedAndTheChoiceFollowsTheItemClicked) {
    putIcons("hats", 3);
    std::filesystem::remove(folder / "makeup/hats/icon/2.png");
    // Brings the folder back to three files, one of them no picture, so the count alone cannot
    // tell which icons exist.
    folder.put("makeup/hats/icon/notes.txt", "");
    ToolPageControl* shelf = load(table({row("A", "1", "hats")}));
    tapTool(shelf->getTool(1, 1));
    ItemAdapter* adapter = activity->getGridAdapter();
    // The host counts 3 files; 1.png and 3.png load.
    ASSERT_EQ(adapter->getCount(), 2);
    harness->step(kFrame);
    engine::Node* second = activity->grid->getItemNode(2);
    harness->tap(second->convertToWorldSpace(Vec2(second->getContentSize().width / 2, 5)));
    // The choice is the position in the grid, 2, although that item shows 3.png.
    EXPECT_EQ(adapter->getChosen("hats"), 2);
}

// A skeleton with the slots dress_1 and dress_2 on a 4 x 4 page.
void writeDressSkeleton(const kit::TempFolder& folder) {
    folder.put("model/page.png",
               fileBytes(engine::FileUtils::getInstance()->fullPathForFilename("content/public_skin.png")));
    std::string atlas = "page.png\nsize: 4, 4\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n";
    std::string slots;
    std::string skin;
    for (int n = 1; n <= 2; ++n) {
        // An attachment finds its atlas region by name, so both carry the same one. The comma goes
        // before the second entry only, which keeps the JSON valid.
        const std::string name = "dress_" + std::to_string(n);
        atlas +=
            name + "\n  rotate: false\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: -1\n";
        slots += std::string(n > 1 ? "," : "") + "{\"name\":\"" + name +
                 "\",\"bone\":\"root\",\"attachment\":\"" + name + "\"}";
        skin += std::string(n > 1 ? "," : "") + "\"" + name + "\":{\"" + name +
                "\":{\"width\":40,\"height\":40}}";
    }
    folder.put("model/model.atlas", atlas);
    folder.put("model/model.json", "{\"bones\":[{\"name\":\"root\"}],\"slots\":[" + slots +
                                       "],\"skins\":{\"default\":{" + skin + "}}}");
}

int pageWidthOf(engine::SkeletonAnimation* model, const char* slot) {
    // The page is the texture the slot draws from, so its width tells which picture was put in.
    // The casts are unchecked: the slot must exist and hold a region attachment.
    auto* region = static_cast<engine::spAtlasRegion*>(
        reinterpret_cast<engine::spRegionAttachment*>(model->findSlot(slot)->attachment)->rendererObject);
    return region->page->width;
}

TEST_F(MakeUpLayerTest, ClothesFillTheNumberedSlotsAndTheFirstFallsBackToThePlainPicture) {
    EXPECT_FALSE(activity->changeClothes("dress", 3));
    EXPECT_TRUE(harness->logs().contains("没有初始化MakeUp界面的模特..."));
    writeDressSkeleton(folder);
    engine::SkeletonAnimation* model = engine::SkeletonAnimation::createWithFile(
        folder / "model/model.json", folder / "model/model.atlas", 1.0f);
    ASSERT_NE(model, nullptr);
    activity->setModel(model);
    const auto copy = [&](const char* from, const std::string& to) {
        folder.put(to, fileBytes(engine::FileUtils::getInstance()->fullPathForFilename(from)));
    };
    // 20 x 20 and 120 x 120 pictures, so that each slot shows which one it got.
    copy("content/point_1.png", "makeup/dress/3_1.png");
    copy("content/point_2.png", "makeup/dress/3_2.png");
    copy("content/border.png", "makeup/dress/4.png");
    // Numbered pictures go to the slots of the same number: 3_1.png to dress_1 and 3_2.png to
    // dress_2. The atlas declares its page 4 wide, so a width of 20 shows that both were replaced.
    EXPECT_TRUE(activity->changeClothes("dress", 3));
    EXPECT_EQ(pageWidthOf(model, "dress_1"), 20);
    EXPECT_EQ(pageWidthOf(model, "dress_2"), 20);
    // There is no 4_1.png, so dress_1 takes 4.png, which is 120 wide.
    EXPECT_TRUE(activity->changeClothes("dress", 4));
    EXPECT_EQ(pageWidthOf(model, "dress_1"), 120);
    EXPECT_FALSE(activity->changeClothes("shoe", 1));
}
} // namespace

namespace {
TEST_F(MakeUpLayerTest, AnItemClickGivesAMakeUpLogicItsIndexAndRunsTheClickEffectUnlessTheToolIsLocked) {
    putIcons("hats", 3);
    std::string text = row("A", "1", "hats");
    const std::string logic = "JournalLogic";
    // Swaps the logic cell only; the name occurs nowhere else in the row.
    text.replace(text.find(logic), logic.size(), "Logic_10");
    ToolPageControl* shelf = load(table({text}));
    Tool* tool = shelf->getTool(1, 1);
    auto* makeUp = dynamic_cast<Logic_MakeUp*>(tool->getLogic());
    ASSERT_NE(makeUp, nullptr);
    tapTool(tool);
    ASSERT_EQ(activity->getGridTool(), tool);
    // Entries from the tap that opened the grid are dropped, so the journal shows the item click
    // alone.
    journal().clear();
    activity->itemClick(activity->grid, 2);
    EXPECT_EQ(makeUp->getIndex(), 2);
    EXPECT_EQ(journal(), std::vector<std::string>{"A.click@out"});
    EXPECT_EQ(activity->getGridAdapter()->getChosen("hats"), 2);

    journal().clear();
    // The lock stops the effect but not the bookkeeping: index and choice still move to 3.
    tool->setActionLock(true);
    activity->itemClick(activity->grid, 3);
    EXPECT_EQ(makeUp->getIndex(), 3);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(activity->getGridAdapter()->getChosen("hats"), 3);
}
} // namespace

namespace {
class BareActivityTest : public MakeUpLayerTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which creates the activity and with it the grid.
        TestActivity::withGrid = false;
        MakeUpLayerTest::SetUp();
    }
    // gtest runs TearDown even after a fatal failure in SetUp, so the flag is put back for the
    // tests that follow.
    void TearDown() override { TestActivity::withGrid = true; }
};

TEST_F(BareActivityTest, AGridToolWithoutAnAdapterIsReportedAndNothingBreaks) {
    putIcons("hats", 2);
    ToolPageControl* shelf = load(table({row("A", "1", "hats")}));
    tapTool(shelf->getTool(1, 1));
    EXPECT_TRUE(harness->logs().contains("数据适配器Apdapter未初始化"));
    // The tool is kept as the grid's tool even though there is no adapter to fill.
    EXPECT_EQ(activity->getGridTool(), shelf->getTool(1, 1));
    activity->itemClick(nullptr, 1);
    EXPECT_TRUE(harness->logs().contains("the grid has no adapter"));
}
} // namespace
