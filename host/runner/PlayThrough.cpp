/*
 * Drives the game along one fixed route with simulated taps, drags and waits, and saves numbered
 * pictures on the way. run() walks a table of step methods in order and stops at the first that
 * answers false. A step finds its scene, touches nodes at points worked out in world space, runs
 * the clock on so that the effect can show, and checks the game's own state before it goes on.
 * Steps lean on each other: one starts from the screen or page that the step before left, so their
 * order is part of the script. Between them the object itself carries just the picture counter,
 * the harness and two folder paths.
 */
#include "PlayThrough.h"
#include "RunnerHelpers.h"

#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "engine/app/Harness.h"
#include "engine/app/Screens.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "manage/GameData.h"
#include "manage/LoadingScene.h"
#include "myComponent/CycleScrollView.h"
#include "myComponent/DecorationListView.h"
#include "scene/CrownScene.h"
#include "scene/HairSpaScene.h"
#include "scene/HomeScene.h"
#include "scene/LaunchScene.h"
#include "scene/MakeUpScene.h"
#include "scene/MapScene.h"
#include "scene/ReceptionScene.h"
#include "scene/SlotBounds.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

using engine::Director;
using engine::Node;
using engine::settledScene;
using engine::Vec2;

using runner::kFrame;
using runner::kSwitchLimit;
using runner::screen;
using runner::worldCentre;

namespace {

// Where a tap meets the skeleton: the middle of its slots as last drawn, in world space.
Vec2 tapPointOf(engine::SkeletonAnimation* model) {
    // The box is in the space of the model's parent, not the model's own, so the parent does the
    // conversion. Converting through the model would apply its position and scale a second time.
    const engine::Rect box = slotCornerBounds(model);
    const Vec2 middle(box.getMidX(), box.getMidY());
    Node* parent = model->getParent();
    return parent ? parent->convertToWorldSpace(middle) : middle;
}

// The first node of type T under the node, the node included.
template <typename T> T* findUnder(Node* node) {
    // Depth first: a node is tested before its children, and one child's whole subtree before the
    // next child. With several matches the first in that order wins. The node must not be null;
    // the callers below check the scene first.
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    for (Node* child : node->getChildren()) {
        if (T* found = findUnder<T>(child))
            return found;
    }
    return nullptr;
}

// Null means either that no scene is settled or that the settled one holds no popup. A step that
// waits for a popup to go may therefore need a second check on the scene, as quitQuestion() makes.
PopupLayer* popupOnScreen() {
    engine::Scene* scene = settledScene();
    return scene ? findUnder<PopupLayer>(scene) : nullptr;
}

UIButtonLayer* barOnScreen() {
    engine::Scene* scene = settledScene();
    return scene ? findUnder<UIButtonLayer>(scene) : nullptr;
}

// A hidden node hides its whole subtree from the count, even children that are marked visible
// themselves. Widgets inside widgets count separately: a visible panel widget with two visible
// buttons gives 3.
int visibleWidgets(Node* node) {
    if (!node->isVisible())
        return 0;
    int count = dynamic_cast<engine::ui::Widget*>(node) ? 1 : 0;
    for (Node* child : node->getChildren())
        count += visibleWidgets(child);
    return count;
}
} // namespace

// The harness is kept by reference and must outlive this object. main creates both folders before
// it builds the play-through.
PlayThrough::PlayThrough(engine::Harness& harness, std::string outFolder, std::string storageFolder)
    : _harness(harness), _out(std::move(outFolder)), _storage(std::move(storageFolder)) {}

// The limit is in simulated seconds, advanced one 1/60 s frame at a time, so a limit of 2.0 is
// about 120 frames however long they take to render.
bool PlayThrough::waitFor(const std::function<bool()>& reached, double limit) {
    return _harness.runUntil(reached, limit, static_cast<float>(kFrame));
}

bool PlayThrough::shoot(const std::string& name, const std::string& summary) {
    char file[64];
    // The counter goes up before the capture, so the first picture is 01 and a failed one still
    // uses up its number. Two digits keep the files in playing order when sorted by name. A name
    // too long for the buffer is cut off, not overrun.
    std::snprintf(file, sizeof(file), "%02d-%s.png", ++_shots, name.c_str());
    const std::string path = _out + "/" + file;
    if (!_harness.captureFrame(path)) {
        engine::log("runner: could not write %s", path.c_str());
        return false;
    }
    std::printf("%-10s %s -> %s\n", (name + ":").c_str(), summary.c_str(), path.c_str());
    // Flushed at once, so that the lines of finished steps are already out if a later step brings
    // the process down.
    std::fflush(stdout);
    return true;
}

bool PlayThrough::run() {
    // Each entry pairs the words for the "stopped:" line with the method to call. A new step
    // belongs after the one that leaves the game on the screen it needs.
    const std::pair<const char*, bool (PlayThrough::*)()> steps[] = {
        {"launch", &PlayThrough::launch},
        {"home", &PlayThrough::home},
        {"the quit question", &PlayThrough::quitQuestion},
        {"reception", &PlayThrough::reception},
        {"choosing a model", &PlayThrough::chooseModel},
        {"map", &PlayThrough::map},
        {"the settings panel", &PlayThrough::settings},
        {"the hair spa", &PlayThrough::hairSpa},
        {"the spa's pages", &PlayThrough::spaPages},
        {"the way to the hair style", &PlayThrough::spaFinish},
        {"the hair style", &PlayThrough::hairStyle},
        {"the hair style's pieces", &PlayThrough::stylePieces},
        {"the fixed hairdo", &PlayThrough::styleFixed},
        {"the hair dye", &PlayThrough::hairDye},
        {"the dyed pieces", &PlayThrough::dyePieces},
        {"the way to the tiara", &PlayThrough::dyeFinish},
        {"the tiara workshop", &PlayThrough::tiara},
        {"the tiara's pages", &PlayThrough::tiaraPages},
        {"the tiara's jewels", &PlayThrough::tiaraJewels},
        {"the tiara's save", &PlayThrough::tiaraSave},
        {"the make-up", &PlayThrough::makeUp},
        {"the make-up's face", &PlayThrough::makeUpFace},
        {"the dress-up", &PlayThrough::makeUpDress},
        {"the photo", &PlayThrough::photo},
        {"the way to the reception", &PlayThrough::makeUpFinish},
    };
    for (const auto& [name, step] : steps) {
        // A step's false ends the run here, since the later steps would look for screens that were
        // not reached.
        if (!(this->*step)()) {
            std::printf("stopped:   the play-through ended at %s\n", name);
            return false;
        }
    }
    return true;
}

bool PlayThrough::launch() {
    if (!waitFor([] { return screen<LaunchScene>() != nullptr; }, 1.0))
        return false;
    // The animation has run its 4.9 s and holds its last frame.
    _harness.runFor(5.0);
    return shoot("launch", "the studio's logo animation on white, held on its last frame");
}

bool PlayThrough::home() {
    if (!waitFor([] { return screen<HomeScene>() != nullptr; }, 6.0))
        return false;
    // The logo has dropped in and stands by.
    _harness.runFor(1.5);
    HomeScene* home = screen<HomeScene>();
    char summary[160];
    // The button figure is a count of the visible widgets under the scene, so a widget added to
    // the home screen changes it even if it is no button.
    std::snprintf(summary, sizeof(summary), "title logo, the home model%s, %d buttons (play, privacy, rate)",
                  home->getModel() ? " dancing" : " missing", visibleWidgets(home));
    return shoot("home", summary);
}

bool PlayThrough::quitQuestion() {
    _harness.pressBack();
    _harness.runFor(0.7);
    PopupLayer* popup = popupOnScreen();
    if (!popup)
        return false;
    if (!shoot("quit", "the back key asks whether to quit"))
        return false;
    // Answering no keeps the game alive for the steps that follow.
    _harness.tap(worldCentre(engine::ui::findNodeByName(popup, "btn_no")));
    _harness.runFor(0.6);
    // Both halves matter: without a settled scene popupOnScreen() is null too, so the home screen
    // has to be there as well to prove that the question was closed and nothing else happened.
    return popupOnScreen() == nullptr && screen<HomeScene>() != nullptr;
}

bool PlayThrough::reception() {
    HomeScene* home = screen<HomeScene>();
    Node* play = home ? engine::ui::findNodeByName(home, "btn_play") : nullptr;
    if (!play)
        return false;
    _harness.tap(worldCentre(play));
    // The loading screen is waited for by itself, with a short limit, because it is passed through
    // on the way and has to be caught for its picture. The reception then gets the long switch
    // limit.
    if (!waitFor([] { return screen<LoadingScene>() != nullptr; }, 2.0))
        return false;
    _harness.runFor(0.5);
    if (!shoot("loading", "the loading screen after the play button"))
        return false;
    if (!waitFor([] { return screen<ReceptionScene>() != nullptr; }, kSwitchLimit))
        return false;
    _harness.runFor(1.5);
    // The scene needs no null check here, as the wait above has just found it and only the fixed
    // 1.5 s have run since.
    const auto& models = screen<ReceptionScene>()->getModels();
    char summary[120];
    std::snprintf(summary, sizeof(summary), "%d models waiting to be chosen, the button bar on top",
                  static_cast<int>(models.size()));
    return shoot("reception", summary);
}

bool PlayThrough::chooseModel() {
    ReceptionScene* reception = screen<ReceptionScene>();
    if (!reception || reception->getModels().empty())
        return false;
    // Model 1 was made last.
    engine::SkeletonAnimation* model = reception->getModels().back();
    // The point is worked out just before the tap, from the slots as last drawn, because an
    // animated model does not keep still.
    _harness.tap(tapPointOf(model));
    _harness.runFor(1.0);
    char summary[120];
    // The number comes from the game data, not from the script, so the summary line shows which
    // model the game has on record after the tap.
    std::snprintf(summary, sizeof(summary), "model %d chosen: greeting and name card",
                  GameData::getInstance()->getModelId());
    return shoot("chosen", summary);
}

bool PlayThrough::map() {
    ReceptionScene* reception = screen<ReceptionScene>();
    if (!reception)
        return false;
    // A second tap on the chosen model leads to the map.
    _harness.tap(tapPointOf(reception->getModels().back()));
    if (!waitFor([] { return screen<MapScene>() != nullptr; }, kSwitchLimit))
        return false;
    // The first visit's guided scroll is over and the screen free.
    _harness.runFor(7.5);
    char summary[120];
    std::snprintf(summary, sizeof(summary),
                  "the town with %d buildings after the first visit's guided scroll",
                  static_cast<int>(screen<MapScene>()->getBuildings().size()));
    return shoot("map", summary);
}

bool PlayThrough::settings() {
    UIButtonLayer* bar = barOnScreen();
    Node* unfold = bar ? engine::ui::findNodeByName(bar, "btn_Unfold") : nullptr;
    if (!unfold)
        return false;
    _harness.tap(worldCentre(unfold));
    _harness.runFor(0.5);
    // The picture is taken only once the bar itself reports the panel open, so a tap without
    // effect ends the step instead of giving a picture of the bare map.
    if (!bar->isSettingOpen() ||
        !shoot("settings", "the button bar's settings panel: music, rate, more games"))
        return false;
    // The same button folds the panel away again, which leaves the map clear for hairSpa() to tap
    // a building.
    _harness.tap(worldCentre(unfold));
    _harness.runFor(0.5);
    return !bar->isSettingOpen();
}

// ---- the hair spa

namespace {
// Points on the model's hair (640 x 1138 visible, the model at (320, 228)), in the rubbing zone: beside the
// face above half the height, and over the top of the head.
const std::vector<Vec2> kHairSides = {Vec2(175, 620), Vec2(175, 760), Vec2(465, 760), Vec2(465, 620)};
// A level stroke, 80 to either side of the model's middle at x 320, for the tools that work on the
// top of the head.
const std::vector<Vec2> kHairTop = {Vec2(240, 800), Vec2(400, 800)};
// One side only, straight up and down at x 175. Both tools of page 2 use this path, so the rinse
// passes over the same hair that the conditioner was put on.
const std::vector<Vec2> kHairLeft = {Vec2(175, 600), Vec2(175, 780)};

HairSpaScene* spaOnScreen() {
    return screen<HairSpaScene>();
}
} // namespace

void PlayThrough::rubTool(Tool* tool, const std::vector<Vec2>& points, double seconds) {
    // A missing tool is passed over without a word. The step then fails later, when the page's
    // Next button does not show; makeUpFace() checks for the tool itself before it calls this.
    if (!tool)
        return;
    // The drag starts at the middle of the tool's normal sprite, where it lies on the shelf, and
    // goes on from there to the points.
    _harness.rub(worldCentre(tool->getNormalSprite()), points, seconds);
    _harness.runFor(0.4);
}

bool PlayThrough::pressWhenShown(engine::ui::Button* button, double settle) {
    // True means that the button was shown and tapped, not that the tap had an effect. The callers
    // find that out from the page number or from the next screen. A null button fails at once,
    // without the wait.
    if (!button || !waitFor([button] { return button->isVisible(); }, 2.0))
        return false;
    // It has grown in.
    _harness.runFor(0.7);
    // The centre is taken after the wait, when the button has its final size and place.
    _harness.tap(worldCentre(button));
    _harness.runFor(settle);
    return true;
}

bool PlayThrough::spaNext() {
    HairSpaScene* spa = spaOnScreen();
    return spa && pressWhenShown(spa->getNextButton(), 0.6);
}

bool PlayThrough::hairSpa() {
    MapScene* map = screen<MapScene>();
    if (!map || map->getBuildings().empty())
        return false;
    // The spa's building stands at the start of the town.
    engine::SkeletonAnimation* spaHouse = map->getBuildings().at(0);
    // The town is scrolled back to its start first, because the map's guided scroll may have left
    // this building off the screen. The tap point is worked out afterwards, from where the
    // building then stands.
    map->getStrip()->getScrollView()->setContentOffset(Vec2(0, 0));
    _harness.runFor(0.1);
    // The point is in the building's own space, 150 above its origin, so it falls on the body of
    // the house and not at its foot.
    _harness.tap(spaHouse->convertToWorldSpace(Vec2(0, 150)));
    if (!waitFor([] { return spaOnScreen() != nullptr; }, kSwitchLimit))
        return false;
    _harness.runFor(1.5);
    return shoot("spa", "the hair spa: the model in a cloak, wet hair, the foam tools on the shelf");
}

bool PlayThrough::spaPages() {
    // One rub of a tool; the pages are turned with Next as the rubs reach the next page.
    struct Rub {
        // Both count from 1 and are handed to toolAt() as they are. The rows have to be sorted by
        // page, and the page may rise by one at most from row to row, because the loop presses
        // Next no more than once before a rub.
        int page, place;
        const std::vector<Vec2>* path;
        // All three in simulated seconds. waitBefore lets something on the page run its course
        // before the tool is taken, as the 9 s before the rinse do; waitAfter holds the picture
        // back until the result is there.
        double waitBefore, seconds, waitAfter;
        // Null when the row gets no picture of its own; the summary is then null as well and is
        // not read.
        const char* shot;
        const char* summary;
    };
    const Rub rubs[] = {
        {1, 1, &kHairSides, 0, 2.0, 0, nullptr, nullptr},
        {1, 2, &kHairTop, 0, 1.0, 0, "spa-foam", "page 1: foam bubbles on the hair"},
        {1, 4, &kHairSides, 0, 2.5, 0, "spa-shower", "page 1: the shower has popped the bubbles it passed"},
        {2, 1, &kHairLeft, 0, 5.0, 1.5, "spa-clock", "page 2: the conditioner is on; the alarm clock rings"},
        {2, 2, &kHairLeft, 9.0, 5.0, 0, "spa-rinse", "page 2: the conditioner rinsed off, Next lit"},
        {3, 1, &kHairSides, 0, 0.5, 0, "spa-towel", "page 3: the towel wrapped round the hair"},
        {4, 1, &kHairTop, 0, 10.6, 0, "spa-dryer", "page 4: the dryer filled the bar: messy hair"},
        {5, 1, &kHairTop, 0, 10.6, 0, "spa-comb", "page 5: combed into the five-piece curls"},
    };
    for (const Rub& rub : rubs) {
        HairSpaScene* spa = spaOnScreen();
        // Next is pressed only when the row belongs to a later page. The three rows of page 1 find
        // the step at 1 and go straight to rubbing; the first row of page 2 finds 1 < 2 and turns
        // the page.
        if (spa && spa->getStep() < rub.page && !spaNext())
            return false;
        spa = spaOnScreen();
        // Catches a Next that did not turn the page or turned too far, before a tool of the wrong
        // page is rubbed.
        if (!spa || spa->getStep() != rub.page)
            return false;
        _harness.runFor(rub.waitBefore);
        rubTool(spa->toolAt(rub.page, rub.place), *rub.path, rub.seconds);
        _harness.runFor(rub.waitAfter);
        if (rub.shot && !shoot(rub.shot, rub.summary))
            return false;
    }
    return true;
}

bool PlayThrough::spaFinish() {
    if (!spaNext())
        return false;
    // The step ends while the loading screen is still up. Waiting for the hair style scene is left
    // to the step that follows.
    if (!waitFor([] { return screen<LoadingScene>() != nullptr; }, 2.0))
        return false;
    _harness.runFor(0.5);
    return shoot("spa-leave", "Next after the last page: the loading screen on the way to the hair style");
}

// ---- the tiara workshop

namespace {
CrownScene* crownOnScreen() {
    return screen<CrownScene>();
}

// The middle of the stone (from 1) as last drawn, in world space.
Vec2 stoneCentre(CrownScene* crown, size_t n) {
    // Stones count from 1 here and from 0 in the list. A number out of range throws, so
    // tiaraJewels() compares it with the number of slots first.
    const engine::spSlot* stone = crown->getStoneSlots().at(n - 1);
    // Across from the bottom edge, up from the left edge: corners at x 100 and 140 and y 300 and
    // 320 give (120, 310).
    const Vec2 middle((stone->screenBottomLeft.x + stone->screenBottomRight.x) / 2,
                      (stone->screenBottomLeft.y + stone->screenTopLeft.y) / 2);
    return crown->getModel()->getParent()->convertToWorldSpace(middle);
}
} // namespace

bool PlayThrough::tiaraNext() {
    CrownScene* crown = crownOnScreen();
    return crown && pressWhenShown(crown->getNextButton(), 0.8);
}

bool PlayThrough::tiara() {
    // The hair dye's finish star leads here through the loading scene.
    if (!waitFor([] { return crownOnScreen() != nullptr; }, kSwitchLimit))
        return false;
    CrownScene* crown = crownOnScreen();
    // The choice panel grows to its full size first. A tiara tapped while it is still growing
    // would be aimed at a place that it then leaves.
    if (!waitFor([crown] { return crown->getPopCrown()->getScale() >= 1.0f; }, 4.0))
        return false;
    _harness.runFor(0.8);
    // The fourth activity entry of the run brings the rate-us question; "Later" lets the workshop be.
    if (PopupLayer* rateUs = popupOnScreen()) {
        Node* later = engine::ui::findNodeByName(rateUs, "Button_11");
        if (!later || !shoot("rate-us", "the fourth activity entry asks for a rating"))
            return false;
        _harness.tap(worldCentre(later));
        if (!waitFor([] { return popupOnScreen() == nullptr; }, 2.0))
            return false;
    }
    _harness.runFor(0.2);
    return shoot("tiara", "the tiara workshop: six tiaras to choose from");
}

bool PlayThrough::tiaraPages() {
    CrownScene* crown = crownOnScreen();
    Node* choice = crown ? engine::ui::findNodeByName(crown->getPopCrown(), "crown3_3") : nullptr;
    if (!choice)
        return false;
    _harness.tap(worldCentre(choice));
    _harness.runFor(1.2);
    // The model is looked at only after the choice, since the points and rubs below all depend on
    // it.
    if (!crown->getModel() || !shoot("tiara-chosen", "tiara 3 chosen: rough metal, the drill on the shelf"))
        return false;
    const Vec2 middle = crown->getModel()->getPosition();
    // A flat triangle round the tiara's position: along the lower edge from 110 left to 110 right,
    // then back up to the upper right. With the model at (320, 600) the points are (210, 570),
    // (430, 570) and (380, 630).
    const std::vector<Vec2> across = {middle + Vec2(-110, -30), middle + Vec2(110, -30),
                                      middle + Vec2(60, 30)};
    struct Rub {
        int page, place;
        double seconds;
        const char* shot;
        const char* summary;
    };
    // Sorted by page, as in spaPages(). Page 4 has two rows, and the first has no picture, so that
    // the one after the second brush shows both colours.
    const Rub rubs[] = {
        {1, 1, 5.0, "tiara-drill", "page 1: drilled smooth, chips and cracks showing, Next lit"},
        {2, 1, 4.5, "tiara-towel", "page 2: polished, the gold is up"},
        {3, 1, 4.5, "tiara-crack", "page 3: the cracks brushed away"},
        {4, 2, 2.0, nullptr, nullptr},
        {4, 4, 1.5, "tiara-colour", "page 4: painted with two colour brushes"},
    };
    for (const Rub& rub : rubs) {
        if (crown->getStep() < rub.page && !tiaraNext())
            return false;
        // The scene pointer is held through the whole loop, so the step ends if another scene has
        // taken over, as well as when the page is not the expected one.
        if (crownOnScreen() != crown || crown->getStep() != rub.page)
            return false;
        rubTool(crown->toolAt(rub.page, rub.place), across, rub.seconds);
        if (rub.shot && !shoot(rub.shot, rub.summary))
            return false;
    }
    return true;
}

bool PlayThrough::tiaraJewels() {
    CrownScene* crown = crownOnScreen();
    // The order counts: Next has to be pressed before the jewel list is asked for, because the
    // list belongs to the page that this press opens.
    if (!crown || !tiaraNext() || !crown->getJewelList())
        return false;
    _harness.runFor(0.5);
    if (!shoot("tiara-jewels", "the jewel list under the tiara, a blinking marker on every stone"))
        return false;
    // Each visible jewel, dragged straight up out of the list and onto the next stone.
    DecorationListView* list = crown->getJewelList();
    const engine::Rect view = list->getViewRect();
    // The next stone to fill, from 1. It moves on only when a jewel is really dragged, so items
    // that are passed over leave no stone out.
    size_t stone = 1;
    for (Node* item : list->getItems()) {
        const Vec2 from = worldCentre(item);
        // Items whose centre is within 30 of the list's left or right edge are left alone, as they
        // may be partly cut off and hard to grab. With a view from 100 to 540, centres from 130 to
        // 510 are used.
        if (stone > crown->getStoneSlots().size() || from.x < view.getMinX() + 30 ||
            from.x > view.getMaxX() - 30)
            continue;
        const Vec2 to = stoneCentre(crown, stone++);
        _harness.touchBegan(from);
        _harness.step(static_cast<float>(kFrame));
        // A short move upwards comes first, with a frame of its own, so that the gesture reads as
        // pulling a jewel out and not as scrolling the list sideways.
        _harness.touchMoved(from + Vec2(0, 40));
        _harness.step(static_cast<float>(kFrame));
        _harness.touchMoved(to);
        _harness.step(static_cast<float>(kFrame));
        _harness.touchEnded(to);
        _harness.runFor(0.2);
    }
    // The jewel icons are counted by the system services, which the headless runner goes without: then the
    // list is empty and the tiara is saved bare.
    char summary[120];
    // The first figure counts the stones that hold a jewel according to the scene, with 0 or less
    // for a bare stone, so a drag that did not take shows up as a lower number.
    std::snprintf(
        summary, sizeof(summary), "%d jewels set on the stones (%d in the list)",
        static_cast<int>(std::count_if(crown->getStoneJewels().begin(), crown->getStoneJewels().end(),
                                       [](int jewel) { return jewel > 0; })),
        static_cast<int>(list->getItems().size()));
    // An empty list passes. A list with items passes only if at least one could be dragged, which
    // has moved the stone number beyond 1.
    return (list->getItems().empty() || stone > 1) && shoot("tiara-set", summary);
}

bool PlayThrough::tiaraSave() {
    CrownScene* crown = crownOnScreen();
    if (!crown)
        return false;
    // On this last page the Next button does the saving, and it brings up a question instead of
    // turning a page.
    _harness.tap(worldCentre(crown->getNextButton()));
    _harness.runFor(1.0);
    PopupLayer* popup = popupOnScreen();
    if (!popup || !shoot("tiara-save", "the save button asks whether to keep the tiara"))
        return false;
    _harness.tap(worldCentre(engine::ui::findNodeByName(popup, "btn_yes")));
    // Yes has to lead to the loading screen, which shows that the answer was taken. makeUp() waits
    // for the scene behind it.
    if (!waitFor([] { return screen<LoadingScene>() != nullptr; }, 3.0))
        return false;
    _harness.runFor(0.5);
    return shoot("tiara-leave", "saved into the tiara ring: the loading screen on the way to the make-up");
}

// ---- the make-up and its photo

namespace {
MakeUpScene* makeUpOnScreen() {
    return screen<MakeUpScene>();
}

// The middle of a model slot as last drawn, in world space.
Vec2 slotMiddle(MakeUpScene* scene, const char* slotName) {
    const engine::spSlot* slot = scene->getModel()->findSlot(slotName);
    if (!slot)
        return Vec2();
    return (slot->screenBottomLeft + slot->screenTopRight) * 0.5f;
}

// A stroke across a slot, from its left third to its right third.
std::vector<Vec2> acrossSlot(MakeUpScene* scene, const char* slotName) {
    const engine::spSlot* slot = scene->getModel()->findSlot(slotName);
    if (!slot)
        return {};
    const Vec2 middle = slotMiddle(scene, slotName);
    // Four tenths of the slot's width to either side of the middle: a slot from x 200 to 300 is
    // stroked from 210 to 290, which keeps the ends off its very edge.
    const float half = (slot->screenBottomRight.x - slot->screenBottomLeft.x) * 0.4f;
    return {Vec2(middle.x - half, middle.y), Vec2(middle.x + half, middle.y)};
}
} // namespace

bool PlayThrough::makeUp() {
    // The tiara's save leads here through the loading scene.
    if (!waitFor([] { return makeUpOnScreen() != nullptr; }, kSwitchLimit))
        return false;
    // The shelf scrolls from page 6 to page 1 on arrival.
    _harness.runFor(2.5);
    MakeUpScene* scene = makeUpOnScreen();
    // makeUpFace() starts from page 1, so a shelf still on its way ends the run here.
    if (!scene || scene->getToolShelf()->getCurPageIndex() != 1)
        return false;
    return shoot("makeup", "the make-up: the model with the hair of the record, the shelf on page 1");
}

bool PlayThrough::makeUpFace() {
    // (page, place, slot): lenses, eyeliner, blusher, eye shadow, lashes, brows, lipstick.
    const std::tuple<int, int, const char*> strokes[] = {
        {1, 1, "eye1"},     {2, 3, "Eyeliner1"}, {3, 2, "blusher1"},  {4, 2, "eye shadow1"},
        {5, 7, "eyelash1"}, {6, 2, "eyebrow1"},  {7, 3, "lipstick1"},
    };
    for (const auto& [page, place, slotName] : strokes) {
        MakeUpScene* scene = makeUpOnScreen();
        if (!scene)
            return false;
        ToolPageControl* shelf = scene->getToolShelf();
        // The first stroke finds its page already showing and skips the scroll. The others wait
        // 0.8 s for the moving shelf to come to rest, because the tool is picked up where it lies
        // at that moment.
        if (shelf->getCurPageIndex() != page) {
            shelf->scrollToPage(page, true);
            _harness.runFor(0.8);
        }
        Tool* tool = scene->toolAt(page, place);
        const std::vector<Vec2> path = acrossSlot(scene, slotName);
        // An empty path means that the model has no slot of that name. Unlike in spaPages(), a
        // missing tool also ends the step here.
        if (!tool || path.empty())
            return false;
        std::vector<Vec2> back = path;
        // The path is followed by its own reverse, so left, right becomes left, right, right,
        // left, and the stroke ends where it began.
        back.insert(back.end(), path.rbegin(), path.rend());
        rubTool(tool, back, 1.2);
    }
    return shoot("makeup-face",
                 "make-up painted: lenses, eyeliner, blusher, eye shadow, lashes, brows, lipstick");
}

bool PlayThrough::makeUpDress() {
    // (page, place, item): a dress, earrings, a crown; the praise line follows the third.
    const std::tuple<int, int, long> choices[] = {{11, 1, 3}, {9, 2, 2}, {10, 1, 2}};
    for (const auto& [page, place, item] : choices) {
        MakeUpScene* scene = makeUpOnScreen();
        if (!scene)
            return false;
        scene->getToolShelf()->scrollToPage(page, true);
        _harness.runFor(0.8);
        Tool* tool = scene->toolAt(page, place);
        if (!tool)
            return false;
        _harness.tap(worldCentre(tool->getNormalSprite()));
        _harness.runFor(1.0);
        // The item is looked up only after the tool has been tapped and a second has passed, since
        // the tap is what opens the panel with that tool's choices. A missing grid and a missing
        // item are treated alike.
        Node* itemNode = scene->getItemGrid() ? scene->getItemGrid()->getItemNode(item) : nullptr;
        if (!scene->getGridPanel()->isVisible() || !itemNode)
            return false;
        _harness.tap(worldCentre(itemNode));
        _harness.runFor(0.5);
    }
    _harness.runFor(1.0);
    return shoot("makeup-dress", "dressed: a new dress, earrings and a crown; a praise line after the third");
}

bool PlayThrough::photo() {
    MakeUpScene* scene = makeUpOnScreen();
    if (!scene || !scene->getPhotoButton())
        return false;
    _harness.tap(worldCentre(scene->getPhotoButton()));
    // The host grants the permission from a thread of its own.
    if (!waitFor([scene] { return scene->getPhotoWidget()->isVisible() && !MakeUpScene::isTakingPhoto(); },
                 3.0))
        return false;
    _harness.runFor(0.6);
    if (!shoot("photo", "the photo panel: the model and the room captured, with download and close"))
        return false;
    Node* download = engine::ui::findNodeByName(scene->getPhotoWidget(), "btn_downlod");
    if (!download)
        return false;
    _harness.tap(worldCentre(download));
    _harness.runFor(0.3);
    const std::string album = _storage + "/" + MakeUpScene::kAlbumFolder;
    std::error_code error;
    int saved = 0;
    // With the error code given, an album folder that does not exist yields no entries instead of
    // throwing. The count then stays 0 and the check below reports it.
    for (const auto& entry : std::filesystem::directory_iterator(album, error)) {
        if (entry.path().extension() != ".jpg")
            continue;
        // Overwriting is allowed because main empties the storage folder but not the output
        // folder, where a photo.jpg of an earlier run may still lie.
        std::filesystem::copy_file(entry.path(), _out + "/photo.jpg",
                                   std::filesystem::copy_options::overwrite_existing, error);
        // Adds 1 for a copy that worked and 0 for one that failed, so a photo that could not be
        // copied is not counted as saved.
        saved += !error;
    }
    // Exactly one is right, because main starts each run with an empty storage folder: 0 means
    // nothing was saved or copied, 2 that more than one photo was written.
    if (saved != 1) {
        engine::log("runner: %d photos in %s, one was expected", saved, album.c_str());
        return false;
    }
    std::printf("%-10s the photo saved into the album, copied to %s/photo.jpg\n", "saved:", _out.c_str());
    Node* close = engine::ui::findNodeByName(scene->getPhotoWidget(), "btn_close");
    if (!close)
        return false;
    _harness.tap(worldCentre(close));
    // The panel has to be gone before makeUpFinish() uses the shelf.
    return waitFor([scene] { return !scene->getPhotoWidget()->isVisible(); }, 1.5);
}

bool PlayThrough::makeUpFinish() {
    MakeUpScene* scene = makeUpOnScreen();
    if (!scene)
        return false;
    scene->getToolShelf()->scrollToPage(11, true);
    _harness.runFor(0.8);
    // The finish tool shares page 11 with the dress tool that makeUpDress() taps at place 1.
    Tool* finish = scene->toolAt(11, 2);
    if (!finish)
        return false;
    _harness.tap(worldCentre(finish->getNormalSprite()));
    // The long limit covers the whole way back. A loading screen in between is not waited for
    // separately here, and no picture is taken of it.
    if (!waitFor([] { return screen<ReceptionScene>() != nullptr; }, kSwitchLimit))
        return false;
    _harness.runFor(1.0);
    return shoot("reception-again", "the finish tool led back to the reception");
}
