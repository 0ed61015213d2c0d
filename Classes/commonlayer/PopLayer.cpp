/*
 * Provides a coloured layer the size of the visible area that swallows touches while it and its
 * ancestors are visible. It enters and leaves either by scaling about its centre or by sliding
 * from below; both exits end by removing it from its parent. The slide uses _canShowByMove to
 * refuse a second entrance until the matching exit has finished.
 */
#include "commonlayer/PopLayer.h"

#include "util/UtilSet.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Visibility.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

using engine::Vec2;

PopLayer* PopLayer::create(const engine::Color4B& color) {
    return engine::createAutoreleased<PopLayer>(color);
}

bool PopLayer::init(const engine::Color4B& color) {
    if (!LayerColor::initWithColor(color))
        return false;
    _layerSize = engine::Director::getInstance()->getVisibleSize();
    setContentSize(_layerSize);
    // Makes the position refer to the anchor point, which both entrances rely on.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPosition(Vec2(_layerSize.width / 2, _layerSize.height / 2));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return touchBegan(); };
    _touchListener.bind(this, listener);
    return true;
}

bool PopLayer::touchBegan() {
    if (_touchBeganCallback)
        _touchBeganCallback(this);
    engine::log(".......................popLayer touch began.......................");
    // The dispatcher does not look at visibility; a layer inside a hidden panel is hidden too.
    return UtilSet::getInstance()->isAncestorsVisible(this);
}

void PopLayer::showWithScale(float duration) {
    // Set again because showWithMove leaves a different anchor and position behind.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPosition(Vec2(_layerSize.width / 2, _layerSize.height / 2));
    setVisible(true);
    setScale(0);
    runAction(engine::ScaleTo::create(duration, 1));
}

// The layer leaves its parent at the end, so showing it again means adding it again, and the
// caller must hold a reference meanwhile.
void PopLayer::HideWithScale(float duration) {
    runAction(engine::Sequence::create(engine::ScaleTo::create(duration, 0), engine::Hide::create(),
                                       engine::RemoveSelf::create()));
}

void PopLayer::showWithMove(float duration) {
    if (!_canShowByMove)
        return;
    _canShowByMove = false;
    // With the top-left anchor at (0, 0) the layer lies just below its parent's origin; a layer
    // 640 high then rises by 640 to fill 0 to 640.
    setAnchorPoint(Vec2(0, 1));
    setPosition(Vec2::ZERO);
    setVisible(true);
    runAction(engine::MoveBy::create(duration, Vec2(0, getContentSize().height)));
}

void PopLayer::HideWithMove(float duration) {
    // The flag is set before RemoveSelf, while the layer is still in the scene. The move is
    // relative, so it ends below the screen only if it starts from the fully shown position.
    runAction(engine::Sequence::create(engine::MoveBy::create(duration, Vec2(0, -getContentSize().height)),
                                       engine::CallFunc::create([this] { _canShowByMove = true; }),
                                       engine::Hide::create(), engine::RemoveSelf::create()));
}
