/*
 * Builds a more-games button from picture paths supplied by the host, and keeps it hidden until
 * they load. Creation registers the button as the manager's delegate and asks for a refresh;
 * set-up then runs on the next frame and again after each download report. Set-up loads the
 * textures, works out scales from their sizes and calls appear, which plays its entrance once. The
 * big form also carries a masked icon, changed by a timer through a counter shared by all big
 * buttons. Touches are accepted only while the button is visible, and the click runs on release.
 */
#include "bridge/ZPXMoreGameButton.h"

#include "bridge/ZPXMoreGameManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdio>
#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;

namespace {
const Size kDefaultSmallSize(90, 96);
const Size kDefaultBigSize(103, 142);
const Size kDefaultIconSize(160, 160);
const char* const kMaskImage = "moregames/moregame_mask.png";
// Height of the icon's centre in the big button's own space.
const float kIconY = 176;
const float kIconInterval = 7.0f;

// Shared by every big button: the index of the next icon to show.
size_t sIconCounter = 1;

// A host path that does not load leaves a sprite without a picture; scaling by its size would divide by 0.
bool hasPicture(const engine::Sprite* sprite) {
    return sprite->getContentSize().width > 0 && sprite->getContentSize().height > 0;
}
} // namespace

ZPXMoreGameButton* ZPXMoreGameButton::create(bool small) {
    return engine::createAutoreleasedWith(
        new (std::nothrow) ZPXMoreGameButton(),
        [&](ZPXMoreGameButton* button) { return button->initWithForm(small); });
}

// The manager keeps a bare pointer to its delegate, so leaving this button registered would make
// the next download report call a destroyed object.
ZPXMoreGameButton::~ZPXMoreGameButton() {
    unscheduleAllCallbacks();
    // Only its own registration: a newer button may be the one waiting for the images.
    ZPXMoreGameManager* manager = ZPXMoreGameManager::getInstance();
    if (manager->getDelegate() == this)
        manager->setDelegate(nullptr);
}

bool ZPXMoreGameButton::initWithForm(bool small) {
    if (!Sprite::init())
        return false;
    _small = small;
    setVisible(false);
    _smallSize = kDefaultSmallSize;
    _bigSize = kDefaultBigSize;
    _iconSize = kDefaultIconSize;

    // Registering comes before the refresh so that the resulting report finds this button. It
    // replaces an earlier delegate, so only the newest button hears the report.
    ZPXMoreGameManager::getInstance()->setDelegate(this);
    ZPXMoreGameManager::getInstance()->refresh();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    // A touch taken away still has to give the button its colour back.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { tint(engine::Color3B::WHITE); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // Paths may already be known from an earlier download, so set-up is tried without waiting for
    // a report. The one-frame delay lets the caller set the position and sizes after create
    // returns.
    setUpImagesSoon();
    // Ticks that come before the icon exists do nothing, so the timer can start ahead of the
    // images.
    if (!_small)
        schedule(static_cast<engine::SEL_SCHEDULE>(&ZPXMoreGameButton::changeIcon), kIconInterval,
                 engine::Scheduler::REPEAT_FOREVER, 0);
    return true;
}

// Only stores the size; the scale follows at the next image set-up, so set it right after create
// for it to count at the first appearance.
void ZPXMoreGameButton::setButtonSize(const Size& size) {
    _bigSize = size == Size::ZERO ? kDefaultBigSize : size;
}

void ZPXMoreGameButton::setSmallButtonSize(const Size& size) {
    _smallSize = size == Size::ZERO ? kDefaultSmallSize : size;
}

// Read when the icon pops in and at each icon change. Only the width enters the scale, which keeps
// the picture's proportions: width 160 over a 320-wide picture gives 0.5.
void ZPXMoreGameButton::setIconSize(const Size& size) {
    _iconSize = size == Size::ZERO ? kDefaultIconSize : size;
}

void ZPXMoreGameButton::downloadImagesFinished() {
    std::printf("downloadImagesFinished\n");
    setUpImagesSoon();
}

void ZPXMoreGameButton::setUpImagesSoon() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                       engine::CallFunc::create([this] { setUpImages(); }), nullptr));
}

// May run several times in a button's life: textures are replaced, the icon node is reused, and
// the flags in appear stop the entrance from replaying.
void ZPXMoreGameButton::setUpImages() {
    if (_small)
        setUpSmallImage();
    else
        setUpBigImages();
}

void ZPXMoreGameButton::setUpSmallImage() {
    const std::string path = ZPXMoreGameManager::getInstance()->getSmallButtonImagePath();
    if (path.empty())
        return;
    setTexture(path);
    if (!hasPicture(this)) {
        engine::log("ZPXMoreGameButton: the small button image \"%s\" does not load; the button stays hidden",
                    path.c_str());
        return;
    }
    // The content size is now that of the loaded picture, so a 180 x 192 picture gets scale 0.5 on
    // both axes for the default 90 x 96. Width and height scale separately and may stretch it.
    setScale(_smallSize.width / getContentSize().width, _smallSize.height / getContentSize().height);
    appear();
}

void ZPXMoreGameButton::setUpBigImages() {
    ZPXMoreGameManager* manager = ZPXMoreGameManager::getInstance();
    const std::string firstIcon = manager->getFirstAppIconPath();
    const std::string buttonImage = manager->getButtonImagePath();
    // Both paths are required, because appear uses the icon of a big button without a null check.
    // A later download report tries again.
    if (firstIcon.empty() || buttonImage.empty())
        return;
    setTexture(buttonImage);
    if (!hasPicture(this)) {
        engine::log("ZPXMoreGameButton: the button image \"%s\" does not load; the button stays hidden",
                    buttonImage.c_str());
        return;
    }
    setScale(_bigSize.width / getContentSize().width, _bigSize.height / getContentSize().height);
    // The icon, mask and clipper are built once; later runs only change the icon's picture. The
    // scene tree owns them, and the members are plain pointers into it.
    if (!_icon) {
        engine::Sprite* icon = engine::Sprite::create(firstIcon);
        if (!icon) {
            engine::log("ZPXMoreGameButton: the icon \"%s\" does not load; the button stays hidden",
                        firstIcon.c_str());
            return;
        }
        engine::Sprite* mask = engine::Sprite::create(kMaskImage);
        ENGINE_ASSERT(mask, "Can not find moregames/moregame_mask.png");
        _clipper = engine::ClippingNode::create(mask);
        _clipper->setInverted(false);
        _clipper->setAlphaThreshold(0);
        _clipper->addChild(icon);
        // The position is in the button's unscaled space, so the clipper follows the button's
        // scale: a picture 206 wide puts it at x 103 whatever the size on screen.
        _clipper->setPosition(getContentSize().width / 2, kIconY);
        addChild(_clipper);
        _icon = icon;
    } else {
        _icon->setTexture(firstIcon);
    }
    appear();
}

// Each form plays its entrance once, guarded by its own flag. A big button that is still unplaced
// leaves the flag unset, so a later set-up can show it.
void ZPXMoreGameButton::appear() {
    if (_small) {
        if (_smallShown || getContentSize().width <= 0)
            return;
        _smallShown = true;
        // Replaces the scale just set by setUpSmallImage; the action below works out the same
        // target again. Turning and growing run one after the other, 0.6 s in total.
        setScale(0);
        setRotation(-180);
        setVisible(true);
        runAction(
            engine::Sequence::create(engine::RotateTo::create(0.3f, 0),
                                     engine::ScaleTo::create(0.3f, _smallSize.width / getContentSize().width,
                                                             _smallSize.height / getContentSize().height),
                                     nullptr));
        return;
    }
    // A big button still at the origin has not been placed by its owner yet.
    if (_bigShown || getPosition() == Vec2::ZERO)
        return;
    _bigShown = true;
    _startPosition = getPosition();
    // The big button shows at full size at once and only its icon grows, so the icon must start at
    // 0 before the button becomes visible.
    _icon->setScale(0);
    setVisible(true);
    runAction(
        engine::Sequence::create(engine::MoveTo::create(0, _startPosition), engine::CallFunc::create([this] {
                                     // Without a picture the width is 0 and the division below
                                     // would fail; the icon then stays at scale 0 until changeIcon
                                     // loads one that works.
                                     if (!hasPicture(_icon))
                                         return;
                                     _icon->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(
                                         0.2f, _iconSize.width / _icon->getContentSize().width)));
                                 }),
                                 nullptr));
}

void ZPXMoreGameButton::changeIcon(float /*dt*/) {
    if (!_icon)
        return;
    ZPXMoreGameManager* manager = ZPXMoreGameManager::getInstance();
    // Fetched anew on every tick, so the list may have shrunk since the last one; hence the range
    // check before indexing. With three icons the counter goes 1, 2, 0, 1. With an empty list it
    // becomes 0, no entry is read, and the first app icon is used instead.
    const std::vector<std::string> icons = manager->getIconsPath();
    if (sIconCounter >= icons.size())
        sIconCounter = 0;
    std::string path = sIconCounter < icons.size() ? icons[sIconCounter] : std::string();
    if (path.empty())
        path = manager->getFirstAppIconPath();
    if (!path.empty()) {
        _icon->setTexture(path);
        // Pictures can differ in size, so the scale is worked out again for each one to keep the
        // icon's width constant.
        if (hasPicture(_icon))
            _icon->setScale(_iconSize.width / _icon->getContentSize().width);
        _icon->setVisible(true);
        _icon->setOpacity(255);
    }
    ++sIconCounter;
}

bool ZPXMoreGameButton::imagesReady() {
    ZPXMoreGameManager* manager = ZPXMoreGameManager::getInstance();
    if (_small)
        return !manager->getSmallButtonImagePath().empty();
    return !manager->getFirstAppIconPath().empty() && !manager->getButtonImagePath().empty();
}

// The bounding box is in the parent's coordinates, so the touch is converted to that space first.
// Without a parent nothing is hit.
bool ZPXMoreGameButton::containsTouch(engine::Touch* touch) const {
    const Node* parent = getParent();
    return parent && getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

bool ZPXMoreGameButton::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // A hidden button has no images yet and must not swallow the touches around it.
    if (!isVisible() || !containsTouch(touch))
        return false;
    tint(engine::Color3B::GRAY);
    return true;
}

void ZPXMoreGameButton::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    // Held while the callback runs: it may take the button off the stage.
    const engine::RefPtr<ZPXMoreGameButton> self(this);
    if (imagesReady() && containsTouch(touch)) {
        // Calls a copy, so the callback may set a new click callback without destroying the one
        // that is running.
        if (auto click = _clickCall)
            click(this);
    }
    tint(engine::Color3B::WHITE);
}

// The icon sits inside the clipper and is coloured explicitly, so that it darkens and recovers
// together with the button.
void ZPXMoreGameButton::tint(const engine::Color3B& color) {
    setColor(color);
    if (_icon)
        _icon->setColor(color);
}
