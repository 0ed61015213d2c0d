#include "util/CSVParse.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
const char kSeparator = ',';
const char kQuote = '"';
const char kByteOrderMark[] = "\xEF\xBB\xBF";

// The first `wanted` in [start, end), or `end`. Cells are short: a plain loop beats a library search that
// pays its set-up per cell.
size_t findIn(const std::string& text, char wanted, size_t start, size_t end) {
    const char* bytes = text.data();
    while (start < end && bytes[start] != wanted)
        ++start;
    return start;
}
} // namespace

CSVParse* CSVParse::create(const char* path) {
    return engine::createAutoreleasedWith(new (std::nothrow) CSVParse(),
                                          [&](CSVParse* table) { return table->loadFile(path); });
}

bool CSVParse::loadFile(const char* path) {
    _text.clear();
    _cells.clear();
    _rowStarts.clear();
    _maxCols = 0;
    _reportedColumns.clear();
    _name = path ? path : "";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = _name.empty() ? std::string() : files->fullPathForFilename(_name);
    if (fullPath.empty()) {
        engine::log("CSVParse: cannot find table \"%s\"", _name.c_str());
        return false;
    }
    _text = files->getStringFromFile(fullPath);
    if (_text.empty()) {
        engine::log("CSVParse: table \"%s\" is empty or cannot be read", _name.c_str());
        return false;
    }
    // Cells are about eight bytes apart in the tool tables.
    _cells.reserve(_text.size() / 8);
    parse();
    if (_rowStarts.empty()) {
        engine::log("CSVParse: table \"%s\" has no rows", _name.c_str());
        return false;
    }
    return true;
}

void CSVParse::parse() {
    if (_text.compare(0, 3, kByteOrderMark) == 0) {
        engine::log("CSVParse: table \"%s\" starts with a byte-order mark; removed", _name.c_str());
        _text.erase(0, 3);
    }
    char rowEnd = '\r';
    if (_text.find('\r') == std::string::npos && _text.find('\n') != std::string::npos) {
        engine::log("CSVParse: table \"%s\" has no carriage returns; rows split at line feeds",
                    _name.c_str());
        rowEnd = '\n';
    }
    size_t start = 0;
    while (start <= _text.size()) {
        size_t end = _text.find(rowEnd, start);
        if (end == std::string::npos)
            end = _text.size();
        const size_t next = end + 1;
        // In CR LF files the line feed after each carriage return opens the next row; a file ending in a line
        // feed leaves one at the end of its last row.
        if (start < end && _text[start] == '\n')
            ++start;
        else if (start < end && _text[end - 1] == '\n')
            --end;
        if (start < end)
            splitRow(start, end);
        start = next;
    }
}

void CSVParse::splitRow(size_t start, size_t end) {
    _rowStarts.push_back(_cells.size());
    size_t i = start;
    size_t j = start;
    do {
        j = i < end && _text[i] == kQuote ? quotedCell(i + 1, end) : plainCell(i, end);
        i = j + 1;
    } while (j < end);
    _maxCols = std::max(_maxCols, static_cast<unsigned>(_cells.size() - _rowStarts.back()));
}

size_t CSVParse::quotedCell(size_t start, size_t end) {
    const size_t j = findIn(_text, kQuote, start, end);
    if (j == end) {
        engine::log("CSVParse: table \"%s\" row %zu: quote never closed; read as plain text", _name.c_str(),
                    _rowStarts.size() - 1);
        return plainCell(start - 1, end);
    }
    _cells.push_back(start);
    _text[j] = '\0';
    if (j + 1 < end && _text[j + 1] != kSeparator)
        engine::log("CSVParse: table \"%s\" row %zu: '%c' after a closing quote taken as the separator",
                    _name.c_str(), _rowStarts.size() - 1, _text[j + 1]);
    return j + 1;
}

size_t CSVParse::plainCell(size_t start, size_t end) {
    const size_t j = findIn(_text, kSeparator, start, end);
    _cells.push_back(start);
    // The end of the text already has its NUL.
    if (j < _text.size())
        _text[j] = '\0';
    return j;
}

const char* CSVParse::getDatas(unsigned row, const char* column) const {
    const int col = findColsData(0, column);
    if (col < 0) {
        const std::string name = column ? column : "";
        if (_reportedColumns.insert(name).second)
            engine::log("CSVParse: table \"%s\" has no column \"%s\"", _name.c_str(), name.c_str());
        return "";
    }
    return getData(row, static_cast<unsigned>(col));
}

int CSVParse::findColsData(unsigned headerRow, const char* column) const {
    if (!column || headerRow >= getRows())
        return -1;
    for (unsigned i = 0; i < cellCount(headerRow); ++i) {
        if (std::strcmp(getData(headerRow, i), column) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

unsigned CSVParse::cellCount(unsigned row) const {
    const size_t next = row + 1 < _rowStarts.size() ? _rowStarts[row + 1] : _cells.size();
    return static_cast<unsigned>(next - _rowStarts[row]);
}

const char* CSVParse::getData(unsigned row, unsigned column) const {
    if (row >= getRows() || column >= cellCount(row))
        return "";
    return _text.c_str() + _cells[_rowStarts[row] + column];
}
