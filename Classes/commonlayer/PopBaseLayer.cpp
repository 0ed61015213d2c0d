/*
 * Animates a content layer out of a chosen point while a black shade fades in, and builds the
 * reverse for dismissal. init creates both layers invisible, the first onEnter starts showEffect,
 * and _originPos links the two directions, so it should be set between init and entering the
 * scene.
 */
#include "commonlayer/PopBaseLayer.h"

#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/scene/Director.h"

using engine::Vec2;

namespace {
constexpr float kEffectSeconds = 0.5f;
constexpr uint8_t kShadeOpacity = 120;
} // namespace

bool PopBaseLayer::init() {
    if (!Layer::init())
        return false;
    _shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    _content = engine::Layer::create();
    if (!_shade || !_content)
        return false;
    addChild(_shade);
    _content->setScale(0);
    addChild(_content);
    return true;
}

void PopBaseLayer::onEnter() {
    Layer::onEnter();
    if (_shown)
        return;
    _shown = true;
    showEffect();
}

void PopBaseLayer::onExit() {
    Layer::onExit();
}

void PopBaseLayer::setOriginPos(const Vec2& point) {
    if (point == Vec2::ZERO) {
        _originPos = point;
        return;
    }
    // Converts a centre point to a layer position. For content of 960 x 640, the point (700, 100)
    // is stored as (220, -220).
    const engine::Size size = _content->getContentSize();
    _originPos = point - Vec2(size.width / 2, size.height / 2);
}

void PopBaseLayer::showEffect() {
    _content->setPosition(_originPos);
    _content->runAction(engine::EaseBackOut::create(engine::Spawn::create(
        engine::MoveTo::create(kEffectSeconds, Vec2::ZERO), engine::ScaleTo::create(kEffectSeconds, 1))));
    _shade->runAction(engine::FadeTo::create(kEffectSeconds, kShadeOpacity));
}

engine::FiniteTimeAction* PopBaseLayer::dismissEffect() {
    // The action runs on the content, so the shade's fade has to name its own target. The origin
    // is read now, not when the action runs.
    return engine::Spawn::create(
        engine::TargetedAction::create(_shade, engine::FadeOut::create(kEffectSeconds)),
        engine::EaseBackIn::create(engine::Spawn::create(engine::MoveTo::create(kEffectSeconds, _originPos),
                                                         engine::ScaleTo::create(kEffectSeconds, 0))));
}
