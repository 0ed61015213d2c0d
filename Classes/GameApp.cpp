/*
 * Carries the process from the native start to the home scene. applicationEntry makes the
 * application object, and the launch handler then prepares the engine, the ads and the saved hair
 * record before the first scene runs. That scene is given launchFinishedCallback, which puts the
 * home scene in its place. The order inside the launch handler matters, because the ad layer made
 * there already needs the search paths and the screen fitting.
 */
#include "GameApp.h"

#include "bridge/AdsLayer.h"
#include "bridge/AdsManager.h"
#include "engine/base/Log.h"
#include "engine/platform/AndroidLog.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "manage/HairDataContral.h"
#include "manage/QKAudioUtil.h"
#include "manage/QKVisibleRect.h"
#include "scene/HomeScene.h"
#include "scene/LaunchScene.h"

using engine::Director;

namespace {
constexpr float kHomeFade = 0.5f;
const char* const kSearchPaths[] = {"content/", "studio/", "animation/", "sounds/"};
} // namespace

void applicationEntry(JNIEnv* /*env*/) {
    __android_log_print(ANDROID_LOG_DEBUG, "main", "applicationEntry: starting the game");
    // Registers itself as the engine's application; the engine keeps it for the whole run.
    new GameApp();
}

GameApp::~GameApp() = default;

void GameApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view that is already set is kept; the headless one is made just for a director that has
    // none.
    if (!director->getOpenGLView()) {
        if (engine::GLView* view =
                engine::GLView::createHeadless(kViewName, kDefaultFrameWidth, kDefaultFrameHeight))
            director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    // The 1.0 keeps this a floating-point division, about 0.0167 s a frame; 1 / 60 in integers
    // would give 0.
    director->setAnimationInterval(1.0 / 60);
    QKVisibleRect::setupVisibleRect(640, 960);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setApplicationName(kApplicationName);
    for (const char* path : kSearchPaths)
        files->addSearchPath(path);

    // The saved switches and volumes apply before any sound plays.
    QKAudioUtil::getInstance()->loadAudioConfig();

    // The first getInstance call wires the manager to the ad facades, so the wiring is in place
    // before a preload can report back.
    AdsManager::getInstance()->preloadAllAds();
    AdsManager::getInstance()->setLayoutBanner(kBannerLayout);
    // Becomes the current ad layer, which keeps it.
    AdsLayer::create();

    HairDataContral::getInstance()->clearFix();
    HairDataContral::getInstance()->clear5Piece();

    director->runWithScene(LaunchScene::sceneWithCallBack(&GameApp::launchFinishedCallback));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AdsManager::getInstance()->showAds(kTypeCrosspromoAds);
}

void GameApp::launchFinishedCallback() {
    engine::Scene* home = HomeScene::scene();
    // Without a home scene nothing is replaced, yet the ad below is still asked for.
    if (home)
        Director::getInstance()->replaceScene(
            engine::TransitionFade::create(kHomeFade, home, engine::Color3B::WHITE));
    else
        engine::log("GameApp: the home scene could not be built; the launch scene stays");
    AdsManager::getInstance()->showAds(kTypeCrosspromoAds);
}
