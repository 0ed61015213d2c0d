#include "PlayThrough.h"

#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "engine/app/Harness.h"
#include "engine/app/Screens.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "manage/GameData.h"
#include "manage/LoadingScene.h"
#include "scene/HomeScene.h"
#include "scene/LaunchScene.h"
#include "scene/MapScene.h"
#include "scene/ReceptionScene.h"
#include "scene/SlotBounds.h"

#include <cstdio>
#include <utility>

using engine::Director;
using engine::Node;
using engine::settledScene;
using engine::Vec2;

namespace {
constexpr double kFrame = 1.0 / 60;
// Long enough for a switch that waits out its forced opening (5 s) and both fades.
constexpr double kSwitchLimit = 12.0;

template <typename T> T* screen() {
    return engine::settledScreen<T>();
}

Vec2 worldCentre(Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// Where a tap meets the skeleton: the middle of its slots as last drawn, in world space.
Vec2 tapPointOf(engine::SkeletonAnimation* model) {
    const engine::Rect box = slotCornerBounds(model);
    const Vec2 middle(box.getMidX(), box.getMidY());
    Node* parent = model->getParent();
    return parent ? parent->convertToWorldSpace(middle) : middle;
}

// The first node of type T under the node, the node included.
template <typename T> T* findUnder(Node* node) {
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    for (Node* child : node->getChildren()) {
        if (T* found = findUnder<T>(child))
            return found;
    }
    return nullptr;
}

PopupLayer* popupOnScreen() {
    engine::Scene* scene = settledScene();
    return scene ? findUnder<PopupLayer>(scene) : nullptr;
}

UIButtonLayer* barOnScreen() {
    engine::Scene* scene = settledScene();
    return scene ? findUnder<UIButtonLayer>(scene) : nullptr;
}

int visibleWidgets(Node* node) {
    if (!node->isVisible())
        return 0;
    int count = dynamic_cast<engine::ui::Widget*>(node) ? 1 : 0;
    for (Node* child : node->getChildren())
        count += visibleWidgets(child);
    return count;
}
} // namespace

PlayThrough::PlayThrough(engine::Harness& harness, std::string outFolder)
    : _harness(harness), _out(std::move(outFolder)) {}

bool PlayThrough::waitFor(const std::function<bool()>& reached, double limit) {
    return _harness.runUntil(reached, limit, static_cast<float>(kFrame));
}

bool PlayThrough::shoot(const std::string& name, const std::string& summary) {
    char file[64];
    std::snprintf(file, sizeof(file), "%02d-%s.png", ++_shots, name.c_str());
    const std::string path = _out + "/" + file;
    if (!_harness.captureFrame(path)) {
        engine::log("runner: could not write %s", path.c_str());
        return false;
    }
    std::printf("%-10s %s -> %s\n", (name + ":").c_str(), summary.c_str(), path.c_str());
    std::fflush(stdout);
    return true;
}

bool PlayThrough::run() {
    const std::pair<const char*, bool (PlayThrough::*)()> steps[] = {
        {"launch", &PlayThrough::launch},
        {"home", &PlayThrough::home},
        {"the quit question", &PlayThrough::quitQuestion},
        {"reception", &PlayThrough::reception},
        {"choosing a model", &PlayThrough::chooseModel},
        {"map", &PlayThrough::map},
        {"the settings panel", &PlayThrough::settings},
    };
    for (const auto& [name, step] : steps) {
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
    _harness.tap(worldCentre(engine::ui::findNodeByName(popup, "btn_no")));
    _harness.runFor(0.6);
    return popupOnScreen() == nullptr && screen<HomeScene>() != nullptr;
}

bool PlayThrough::reception() {
    HomeScene* home = screen<HomeScene>();
    Node* play = home ? engine::ui::findNodeByName(home, "btn_play") : nullptr;
    if (!play)
        return false;
    _harness.tap(worldCentre(play));
    if (!waitFor([] { return screen<LoadingScene>() != nullptr; }, 2.0))
        return false;
    _harness.runFor(0.5);
    if (!shoot("loading", "the loading screen after the play button"))
        return false;
    if (!waitFor([] { return screen<ReceptionScene>() != nullptr; }, kSwitchLimit))
        return false;
    _harness.runFor(1.5);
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
    _harness.tap(tapPointOf(model));
    _harness.runFor(1.0);
    char summary[120];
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
    if (!bar->isSettingOpen() ||
        !shoot("settings", "the button bar's settings panel: music, rate, more games"))
        return false;
    _harness.tap(worldCentre(unfold));
    _harness.runFor(0.5);
    return !bar->isSettingOpen();
}
