/*
 * Recovers a typed payload from an event's untyped user data and sends payloads out. The kind,
 * read through the common base, decides which downcast is valid.
 */
#include "depends/component/runtimetool/tool_core/LogicData.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {
// The void pointer carries no type, so the cast holds only for events whose data was passed as a
// LogicPayload pointer.
const LogicPayload* payloadOf(const engine::EventCustom* event) {
    return event ? static_cast<const LogicPayload*>(event->getUserData()) : nullptr;
}
} // namespace

const LogicData* LogicData::of(const engine::EventCustom* event) {
    const LogicPayload* payload = payloadOf(event);
    return payload && payload->kind == kNamed ? static_cast<const LogicData*>(payload) : nullptr;
}

const LogicProgress* LogicProgress::of(const engine::EventCustom* event) {
    const LogicPayload* payload = payloadOf(event);
    return payload && payload->kind == kProgress ? static_cast<const LogicProgress*>(payload) : nullptr;
}

void sendLogicEvent(const std::string& eventName, LogicPayload& payload) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, &payload);
}
