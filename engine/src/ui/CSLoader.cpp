/*
 * Loads a layout file as JSON and builds either the node tree or the timeline from it. Both entry
 * points read and check the document in the same way, then pick out their own part. A file that is
 * missing, unreadable or not a JSON object is logged and gives null.
 */
#include "engine/ui/CSLoader.h"

#include "DocumentFields.h"
#include "LayoutNodeReader.h"
#include "TimelineReader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Helper.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace ui {

namespace {

// The parsed document; false after logging the one message about the file.
bool loadDocument(const JsonReader& reader, Json& document) {
    FileUtils* files = FileUtils::getInstance();
    const std::string& path = reader.fileName();
    if (path.empty() || !files->isFileExist(path)) {
        reader.log("not found");
        return false;
    }
    std::ifstream in(files->fullPathForFilename(path), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // Checks the file stream only: an empty file fails the output stream instead and goes on to
    // the parser.
    if (!in) {
        reader.log("cannot be read");
        return false;
    }
    if (!reader.parse(content.str(), document))
        return false;
    // Arrays and bare numbers are valid JSON too, but have no named fields to read.
    if (!document.is_object()) {
        reader.log("the document must be a JSON object");
        return false;
    }
    return true;
}

void checkVersion(const DocumentFields& top) {
    // A document without a version is accepted as version 1.
    if (top.has("version") && top.integer("version", 1) != 1)
        top.fail("version", "1");
}

} // namespace

Node* CSLoader::createNode(const std::string& path) {
    JsonReader reader("layout", path);
    Json document;
    if (!loadDocument(reader, document))
        return nullptr;
    return reader.guard([&] {
        DocumentFields top(document, "document");
        checkVersion(top);
        // objectField gives null for an absent key, so this check must come before the
        // dereference.
        top.require("root", "the root node");
        Node* root = readLayoutTree(*top.objectField("root"));
        // Layout runs once the whole tree has been read.
        Helper::doLayout(root);
        return root;
    });
}

ActionTimeline* CSLoader::createTimeline(const std::string& path) {
    JsonReader reader("layout", path);
    Json document;
    if (!loadDocument(reader, document))
        return nullptr;
    return reader.guard([&] {
        DocumentFields top(document, "document");
        checkVersion(top);
        // The timeline is optional here: when absent, the reader is handed null.
        return ActionTimeline::create(readTimeline(top.objectField("timeline")));
    });
}

} // namespace ui
} // namespace engine
