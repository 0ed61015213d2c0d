// The windowed player on a virtual X server: clicks pushed into SDL's event queue take the game from home to
// the reception, whose picture the server then shows; closing the window in the middle of a scene switch or
// while an ad is on screen ends the process with code 0.
#include "WindowHost.h"
#include "VirtualScreen.h"

#include "kit/BuiltResources.h"

#include "commonlayer/PopupLayer.h"
#include "engine/app/Harness.h"
#include "engine/app/Screens.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Helper.h"
#include "manage/LoadingScene.h"
#include "scene/HomeScene.h"
#include "scene/ReceptionScene.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int kWidth = 360, kHeight = 640;

WindowOptions windowOptions(const std::string& writable) {
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.resources = builtResourcesPath();
    options.writablePath = writable;
    return options;
}

double gameSeconds() {
    long seconds = 0, microseconds = 0;
    engine::Clock::getInstance()->now(seconds, microseconds);
    return static_cast<double>(seconds) + microseconds / 1e6;
}

// Real-time frames until the predicate holds; false after `limit` seconds of the game's clock. On a loaded
// machine frames grow long and the game's clock, which takes at most a quarter second a frame, falls behind
// the wall's; the wall only bounds a game that stops altogether.
bool playUntil(WindowHost& host, const std::function<bool()>& reached, double limit) {
    const double end = gameSeconds() + limit;
    const Uint64 wallEnd = SDL_GetTicks64() + static_cast<Uint64>((10 * limit + 30) * 1000);
    while (gameSeconds() < end && SDL_GetTicks64() < wallEnd) {
        if (reached())
            return true;
        if (!host.frame())
            return false;
    }
    return reached();
}

void playFor(WindowHost& host, double seconds) {
    playUntil(
        host, [] { return false; }, seconds);
}

void pushButton(WindowHost& host, Uint32 type, const engine::Vec2& at) {
    SDL_Event event = {};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(host.window());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&event);
}

// A click on the design point, through SDL's event queue.
void click(WindowHost& host, const engine::Vec2& design) {
    const engine::Vec2 at = host.windowPointOf(design);
    pushButton(host, SDL_MOUSEBUTTONDOWN, at);
    pushButton(host, SDL_MOUSEBUTTONUP, at);
}

void closeWindow(WindowHost& host) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(host.window());
    SDL_PushEvent(&event);
}

engine::Vec2 worldCentre(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Home, with the ad that opens over it on arrival closed by a click when it comes (it would take the clicks).
// False when a step does not happen.
bool reachHome(WindowHost& host, bool* closedAnAd = nullptr) {
    if (!playUntil(
            host, [] { return engine::settledScreen<HomeScene>() != nullptr; }, 20))
        return false;
    if (playUntil(
            host, [&] { return host.isAdOverlayShown(); }, 4)) {
        click(host, engine::Vec2(320, 480));
        if (!playUntil(
                host, [&] { return !host.isAdOverlayShown(); }, 1))
            return false;
        if (closedAnAd)
            *closedAnAd = true;
    }
    playFor(host, 1.0);
    return true;
}

bool clickPlay(WindowHost& host, bool* closedAnAd = nullptr) {
    if (!reachHome(host, closedAnAd))
        return false;
    engine::Node* play = engine::ui::findNodeByName(engine::settledScreen<HomeScene>(), "btn_play");
    if (!play)
        return false;
    click(host, worldCentre(play));
    return true;
}

class WindowedGame : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char pattern[] = "/tmp/window-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        writable = pattern;
    }
    void TearDown() override {
        player.reset();
        virtualScreen.reset();
        std::system(("rm -rf '" + writable + "'").c_str());
    }

    // The player on a virtual screen of its own, launched.
    WindowHost& openWindow() {
        virtualScreen = std::make_unique<VirtualScreen>(800, 1000);
        EXPECT_TRUE(virtualScreen->isRunning());
        player = std::make_unique<WindowHost>(windowOptions(writable));
        EXPECT_TRUE(player->open());
        return *player;
    }

    std::string writable;
    std::unique_ptr<VirtualScreen> virtualScreen;
    std::unique_ptr<WindowHost> player;
};

// The points of the reception's background that nothing covers, in design units.
const engine::Vec2 kBackdrop[] = {{40, 300}, {600, 300}, {320, 60}, {30, 700}, {610, 700}};

// Whether the window shows the reception's background image at every backdrop point.
bool backdropShown(WindowHost& host, engine::Sprite* background) {
    int width = 0, height = 0;
    const std::vector<uint8_t> shown = VirtualScreen::windowPixels(host.window(), &width, &height);
    if (shown.empty()) {
        ADD_FAILURE() << "the window could not be read from the X server";
        return false;
    }
    engine::Image* image = new engine::Image();
    const bool loaded = image->initWithImageFile(
        engine::FileUtils::getInstance()->fullPathForFilename("content/bg/reception_bg.jpg"));
    EXPECT_TRUE(loaded);
    bool all = loaded;
    for (const engine::Vec2& point : kBackdrop) {
        const engine::Vec2 at = host.windowPointOf(point);
        const engine::Vec2 local = background->convertToNodeSpace(point);
        const engine::Size size = background->getContentSize();
        const int u = static_cast<int>(local.x / size.width * image->getWidth());
        const int v = static_cast<int>((1 - local.y / size.height) * image->getHeight());
        const int bytes = image->hasAlpha() ? 4 : 3;
        const unsigned char* expected = image->getData() + (v * image->getWidth() + u) * bytes;
        const uint8_t* actual = &shown[(static_cast<size_t>(at.y) * width + static_cast<size_t>(at.x)) * 3];
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(actual[c]) - int(expected[c])) > 24) {
                all = false;
                break;
            }
    }
    image->release();
    return all;
}

TEST_F(WindowedGame, ClicksLeadFromHomeToTheReceptionOnScreen) {
    WindowHost& host = openWindow();
    int width = 0, height = 0;
    SDL_GetWindowSize(host.window(), &width, &height);
    // 640 high is less than 95 % of the screen: the window keeps the asked size.
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);

    bool closedAnAd = false;
    ASSERT_TRUE(clickPlay(host, &closedAnAd));
    EXPECT_TRUE(closedAnAd);
    ASSERT_TRUE(playUntil(
        host, [] { return engine::settledScreen<LoadingScene>() != nullptr; }, 3));
    ASSERT_TRUE(playUntil(
        host, [] { return engine::settledScreen<ReceptionScene>() != nullptr; }, 25));
    playFor(host, 1.5);
    ReceptionScene* reception = engine::settledScreen<ReceptionScene>();
    ASSERT_NE(reception, nullptr);
    ASSERT_NE(reception->getBackground(), nullptr);
    EXPECT_TRUE(backdropShown(host, reception->getBackground()));
}

// The home screen does not pass for the reception.
TEST_F(WindowedGame, TheHomeScreenIsNotTakenForTheReception) {
    WindowHost& host = openWindow();
    ASSERT_TRUE(reachHome(host));
    // The reception's background placed as the reception places it.
    engine::Sprite* background = engine::Sprite::create("content/bg/reception_bg.jpg");
    ASSERT_NE(background, nullptr);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    background->setPosition(view->getVisibleOrigin() + engine::Vec2(view->getVisibleSize().width / 2,
                                                                    view->getVisibleSize().height / 2));
    EXPECT_FALSE(backdropShown(host, background));
}

void pushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event = {};
        event.type = type;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
}

void pushWindowEvent(WindowHost& host, Uint8 what) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(host.window());
    SDL_PushEvent(&event);
}

template <typename T> T* findUnder(engine::Node* node) {
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    for (engine::Node* child : node->getChildren())
        if (T* found = findUnder<T>(child))
            return found;
    return nullptr;
}

bool quitQuestionShown() {
    engine::Scene* scene = engine::settledScene();
    return scene && findUnder<PopupLayer>(scene) != nullptr;
}

TEST_F(WindowedGame, BackKeysAskToQuitAndMinimisingPausesTheGame) {
    WindowHost& host = openWindow();
    ASSERT_TRUE(reachHome(host));
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        pushKey(key);
        ASSERT_TRUE(playUntil(host, quitQuestionShown, 1.5));
        // The question has slid in before its buttons answer.
        playFor(host, 0.7);
        click(host, worldCentre(
                        engine::ui::findNodeByName(findUnder<PopupLayer>(engine::settledScene()), "btn_no")));
        EXPECT_TRUE(playUntil(
            host, [] { return !quitQuestionShown(); }, 1.5));
    }

    engine::Director* director = engine::Director::getInstance();
    const unsigned frames = director->getTotalFrames();
    pushWindowEvent(host, SDL_WINDOWEVENT_MINIMIZED);
    playFor(host, 0.5);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(director->getTotalFrames(), frames);
    pushWindowEvent(host, SDL_WINDOWEVENT_RESTORED);
    playFor(host, 0.5);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_GT(director->getTotalFrames(), frames);
}

// The whole player in a child process, closed by `closeWhen`, after the play button when `play`; the child's
// exit status.
int exitStatusWhenClosed(const std::string& writable, bool play,
                         const std::function<bool(WindowHost&)>& closeWhen) {
    const pid_t child = fork();
    if (child == 0) {
        int code = 90;
        {
            VirtualScreen screen(800, 1000);
            WindowHost host(windowOptions(writable));
            if (screen.isRunning() && host.open() && (!play || clickPlay(host))) {
                code = 91;
                if (playUntil(
                        host, [&] { return closeWhen(host); }, 25)) {
                    closeWindow(host);
                    code = host.run();
                }
            }
        }
        // The whole way out of the process: static destructors, the JVM and the game library.
        std::exit(code);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(WindowedGame, ClosingDuringASceneSwitchExitsCleanly) {
    EXPECT_EQ(exitStatusWhenClosed(writable, true,
                                   [](WindowHost&) {
                                       return dynamic_cast<engine::TransitionScene*>(
                                                  engine::Director::getInstance()->getRunningScene()) !=
                                              nullptr;
                                   }),
              0);
}

// The ad that opens over the home screen on arrival.
TEST_F(WindowedGame, ClosingWhileAnAdIsOnScreenExitsCleanly) {
    EXPECT_EQ(exitStatusWhenClosed(writable, false, [](WindowHost& host) { return host.isAdOverlayShown(); }),
              0);
}

} // namespace
