// The payloads of the logic events ("logic_begin", "logic_move", "logic_done", "logic_click"). Senders pass
// the address of a local record, so it is valid only while the event is dispatched: listeners copy it.
//
// "logic_move" carries either a named record or a rubbing progress. Both start with their kind, so a
// listener asks before it reads:
//
//   if (const LogicData* data = LogicData::of(event)) { ... data->name ... }
//   else if (const LogicProgress* step = LogicProgress::of(event)) { ... step->progress ... }
//
// Senders go through sendLogicEvent, which hands the payload over as its LogicPayload base.
#pragma once

#include <string>

namespace engine {
class EventCustom;
}

class Tool;

struct LogicPayload {
    enum Kind { kNamed, kProgress };
    const Kind kind;

protected:
    explicit LogicPayload(Kind payloadKind) : kind(payloadKind) {}
};

struct LogicData : LogicPayload {
    LogicData() : LogicPayload(kNamed) {}
    LogicData(Tool* sender, const std::string& what) : LogicPayload(kNamed), tool(sender), name(what) {}

    Tool* tool = nullptr;
    // The bone, slot or rectangle the event is about.
    std::string name;

    // The event's record; null when it carries something else or nothing.
    static const LogicData* of(const engine::EventCustom* event);
};

// How far a rub has got, 0 to 100.
struct LogicProgress : LogicPayload {
    explicit LogicProgress(int value) : LogicPayload(kProgress), progress(value) {}

    int progress;

    static const LogicProgress* of(const engine::EventCustom* event);
};

// Dispatches the event with the payload on the director's dispatcher.
void sendLogicEvent(const std::string& eventName, LogicPayload& payload);
