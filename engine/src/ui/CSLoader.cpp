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

using nlohmann::json;

// 1-based line and column of a byte offset.
void lineAndColumn(const std::string& text, size_t offset, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// The parsed document; false after logging the one message about the file.
bool loadDocument(const std::string& path, json& document) {
    FileUtils* files = FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) {
        log("CSLoader: layout file \"%s\" not found", path.c_str());
        return false;
    }
    std::ifstream in(files->fullPathForFilename(path), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) {
        log("CSLoader: layout file \"%s\" cannot be read", path.c_str());
        return false;
    }
    const std::string text = content.str();
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        size_t line = 0, column = 0;
        // The error's byte counts from 1 and points at the character that did not fit.
        lineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0, line, column);
        log("CSLoader: layout file \"%s\": JSON syntax error at line %zu, column %zu", path.c_str(), line,
            column);
        return false;
    }
    if (!document.is_object()) {
        log("CSLoader: layout file \"%s\": the document must be a JSON object", path.c_str());
        return false;
    }
    return true;
}

void checkVersion(const DocumentFields& top) {
    if (top.has("version") && top.integer("version", 1) != 1)
        top.fail("version", "1");
}

} // namespace

Node* CSLoader::createNode(const std::string& path) {
    json document;
    if (!loadDocument(path, document))
        return nullptr;
    try {
        DocumentFields top(document, "document");
        checkVersion(top);
        top.require("root", "the root node");
        Node* root = readLayoutTree(*top.objectField("root"));
        Helper::doLayout(root);
        return root;
    } catch (const DocumentFault& fault) {
        log("CSLoader: layout file \"%s\": %s", path.c_str(), fault.what());
    } catch (const json::exception& error) {
        log("CSLoader: layout file \"%s\": %s", path.c_str(), error.what());
    }
    return nullptr;
}

ActionTimeline* CSLoader::createTimeline(const std::string& path) {
    json document;
    if (!loadDocument(path, document))
        return nullptr;
    try {
        DocumentFields top(document, "document");
        checkVersion(top);
        return ActionTimeline::create(readTimeline(top.objectField("timeline")));
    } catch (const DocumentFault& fault) {
        log("CSLoader: layout file \"%s\": %s", path.c_str(), fault.what());
    } catch (const json::exception& error) {
        log("CSLoader: layout file \"%s\": %s", path.c_str(), error.what());
    }
    return nullptr;
}

} // namespace ui
} // namespace engine
