#include "util/CSVParse.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <new>

namespace {
const char kSeparator = ',';
const char kQuote = '"';
const char kByteOrderMark[] = "\xEF\xBB\xBF";
} // namespace

CSVParse* CSVParse::create(const char* path) {
    CSVParse* table = new (std::nothrow) CSVParse();
    if (table && table->loadFile(path)) {
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

bool CSVParse::loadFile(const char* path) {
    _rows.clear();
    _maxCols = 0;
    _reportedColumns.clear();
    _name = path ? path : "";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = _name.empty() ? std::string() : files->fullPathForFilename(_name);
    if (fullPath.empty()) {
        engine::log("CSVParse: cannot find table \"%s\"", _name.c_str());
        return false;
    }
    const std::vector<unsigned char> data = files->getDataFromFile(fullPath);
    if (data.empty()) {
        engine::log("CSVParse: table \"%s\" is empty or cannot be read", _name.c_str());
        return false;
    }
    parse(std::string(data.begin(), data.end()));
    if (_rows.empty()) {
        engine::log("CSVParse: table \"%s\" has no rows", _name.c_str());
        return false;
    }
    return true;
}

void CSVParse::parse(std::string text) {
    if (text.compare(0, 3, kByteOrderMark) == 0) {
        engine::log("CSVParse: table \"%s\" starts with a byte-order mark; removed", _name.c_str());
        text.erase(0, 3);
    }
    char rowEnd = '\r';
    if (text.find('\r') == std::string::npos && text.find('\n') != std::string::npos) {
        engine::log("CSVParse: table \"%s\" has no carriage returns; rows split at line feeds",
                    _name.c_str());
        rowEnd = '\n';
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(rowEnd, start);
        if (end == std::string::npos)
            end = text.size();
        std::string row = text.substr(start, end - start);
        // In CR LF files the line feed after each carriage return opens the next row; a file ending in a line
        // feed leaves one at the end of its last row.
        if (!row.empty() && row.front() == '\n')
            row.erase(0, 1);
        else if (!row.empty() && row.back() == '\n')
            row.pop_back();
        if (!row.empty()) {
            std::vector<std::string> cells;
            split(cells, row);
            _maxCols = std::max(_maxCols, static_cast<unsigned>(cells.size()));
            _rows.push_back(std::move(cells));
        }
        start = end + 1;
    }
}

void CSVParse::split(std::vector<std::string>& cells, const std::string& row) {
    size_t i = 0;
    size_t j = 0;
    do {
        std::string cell;
        if (i < row.size() && row[i] == kQuote)
            j = advquoted(row, cell, i + 1);
        else
            j = advplain(row, cell, i);
        cells.push_back(std::move(cell));
        i = j + 1;
    } while (j < row.size());
}

size_t CSVParse::advquoted(const std::string& row, std::string& cell, size_t start) {
    const size_t j = row.find(kQuote, start);
    if (j == std::string::npos) {
        engine::log("CSVParse: table \"%s\" row %zu: quote never closed; read as plain text", _name.c_str(),
                    _rows.size());
        return advplain(row, cell, start - 1);
    }
    cell = row.substr(start, j - start);
    if (j + 1 < row.size() && row[j + 1] != kSeparator)
        engine::log("CSVParse: table \"%s\" row %zu: '%c' after a closing quote taken as the separator",
                    _name.c_str(), _rows.size(), row[j + 1]);
    return j + 1;
}

size_t CSVParse::advplain(const std::string& row, std::string& cell, size_t start) const {
    size_t j = row.find(kSeparator, start);
    if (j == std::string::npos)
        j = row.size();
    cell = row.substr(start, j - start);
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
    if (!column || headerRow >= _rows.size())
        return -1;
    const std::vector<std::string>& header = _rows[headerRow];
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == column)
            return static_cast<int>(i);
    }
    return -1;
}

const char* CSVParse::getData(unsigned row, unsigned column) const {
    if (row >= _rows.size() || column >= _rows[row].size())
        return "";
    return _rows[row][column].c_str();
}
