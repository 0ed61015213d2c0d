/*
 * Builds the animations by nesting stock actions: timed steps go into a sequence, and the endless
 * ones wrap that sequence in a repeat. The overloads with one time pass it on for both halves.
 */
#include "manage/QKActionManager.h"

#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"

using engine::ActionInterval;
using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;

ActionInterval* QKActionManager::getBreathingEffect(float fadeOutTime, float fadeInTime) {
    return RepeatForever::create(
        Sequence::create(engine::FadeOut::create(fadeOutTime), engine::FadeIn::create(fadeInTime)));
}

ActionInterval* QKActionManager::getBreathingEffect(float time) {
    return getBreathingEffect(time, time);
}

// The scales are absolute targets, not factors on the node's own scale. One full cycle lasts
// growTime plus shrinkTime.
ActionInterval* QKActionManager::getZoomInAndOut(float growTime, float shrinkTime) {
    return RepeatForever::create(
        Sequence::create(ScaleTo::create(growTime, 1.1f), ScaleTo::create(shrinkTime, 0.9f)));
}

ActionInterval* QKActionManager::getZoomInAndOut(float time) {
    return getZoomInAndOut(time, time);
}

ActionInterval* QKActionManager::getHeartBeats() {
    return RepeatForever::create(Sequence::create(engine::EaseBackOut::create(ScaleTo::create(0.2f, 1.1f)),
                                                  engine::EaseOut::create(ScaleTo::create(0.5f, 0.9f), 2)));
}

// Each step gives x then y, and the squashed axis alternates while the other returns to 1. The six
// steps last 0.58 seconds together.
ActionInterval* QKActionManager::getJellyAction() {
    return Sequence::create(ScaleTo::create(0.13f, 1.0f, 0.9f), ScaleTo::create(0.11f, 0.92f, 1.0f),
                            ScaleTo::create(0.1f, 1.0f, 0.96f), ScaleTo::create(0.09f, 0.98f, 1.0f),
                            ScaleTo::create(0.08f, 1.0f, 0.99f), ScaleTo::create(0.07f, 0.99f, 1.0f));
}
