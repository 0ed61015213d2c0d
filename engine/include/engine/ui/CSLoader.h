// Loads layout documents (engine/docs/layout.md): the files the game names "*.csb", found through FileUtils.
// A file that is missing or malformed gives null and one logged message naming the file and the place of the
// fault (the line and column of a JSON syntax error, or the node path or timeline entry and the field).
#pragma once

#include <string>

namespace engine {

class Node;

namespace ui {

class ActionTimeline;

class CSLoader {
public:
    // The document's node tree, autoreleased, laid out once over the root's own size.
    static Node* createNode(const std::string& path);
    // The document's timeline, autoreleased, not yet running; a document without one gives an empty timeline.
    static ActionTimeline* createTimeline(const std::string& path);
};

} // namespace ui
} // namespace engine
