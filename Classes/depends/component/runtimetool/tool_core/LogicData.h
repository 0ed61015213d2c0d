// The payload of the logic events ("logic_begin", "logic_move", "logic_done", "logic_click"). Senders pass
// the address of a local record, so it is valid only while the event is dispatched: listeners copy it.
#pragma once

#include <string>

class Tool;

struct LogicData {
    Tool* tool = nullptr;
    // The bone, slot or rectangle the event is about.
    std::string name;
};
