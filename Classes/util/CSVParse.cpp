#include "util/CSVParse.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "util/CSVBlockScan.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
const char kSeparator = ',';
const char kQuote = '"';
const char kByteOrderMark[] = "\xEF\xBB\xBF";
} // namespace

// The masks of one block at a time, kept while the reader stays in it: cells are a few bytes long, so most
// searches end in the block the last one ended in.
class CSVParse::Scanner {
public:
    Scanner(const std::string& text, char rowEnd) : _text(text.data()), _size(text.size()), _rowEnd(rowEnd) {}

    // The first ',' or row end at or after `from`; the size of the text when there is none.
    size_t nextSeparator(size_t from) { return next(from, &csvscan::BlockMasks::separators); }
    // The first '"' or row end at or after `from`; the size of the text when there is none.
    size_t nextQuoteOrRowEnd(size_t from) { return next(from, &csvscan::BlockMasks::quotesAndRowEnds); }
    char rowEnd() const { return _rowEnd; }

private:
    size_t next(size_t from, uint64_t csvscan::BlockMasks::*kind) {
        while (from < _size) {
            const size_t base = from & ~(csvscan::kBlock - 1);
            if (base != _base)
                load(base);
            const uint64_t found = (_masks.*kind) >> (from - base);
            if (found)
                return from + static_cast<size_t>(__builtin_ctzll(found));
            from = base + csvscan::kBlock;
        }
        return _size;
    }

    void load(size_t base) {
        _base = base;
        if (base + csvscan::kBlock <= _size) {
            _masks = csvscan::masksOf(_text + base, _rowEnd);
            return;
        }
        // The last block, short: NULs after the end stop nothing.
        char tail[csvscan::kBlock] = {};
        std::memcpy(tail, _text + base, _size - base);
        _masks = csvscan::masksOf(tail, _rowEnd);
    }

    const char* _text;
    size_t _size;
    char _rowEnd;
    size_t _base = SIZE_MAX;
    csvscan::BlockMasks _masks;
};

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
    // One look-up of the path on the way that succeeds; the failures are told apart afterwards.
    if (!_name.empty())
        _text = files->getStringFromFile(_name);
    if (_text.empty() && (_name.empty() || !files->isFileExist(_name))) {
        engine::log("CSVParse: cannot find table \"%s\"", _name.c_str());
        return false;
    }
    if (_text.empty()) {
        engine::log("CSVParse: table \"%s\" is empty or cannot be read", _name.c_str());
        return false;
    }
    if (_text.size() > UINT32_MAX) {
        engine::log("CSVParse: table \"%s\" is over 4 GB; not read", _name.c_str());
        _text.clear();
        return false;
    }
    // Cells are about eight bytes apart in the tool tables; a quarter of the size leaves room for tables of
    // shorter cells without growing.
    _cells.reserve(_text.size() / 4);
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
    Scanner scan(_text, rowEnd);
    const char* text = _text.c_str();
    const size_t size = _text.size();
    size_t start = 0;
    while (start < size) {
        // In CR LF files the line feed after each carriage return opens the next row.
        const bool leadDropped = rowEnd == '\r' && text[start] == '\n';
        if (leadDropped)
            ++start;
        if (start == size)
            break;
        if (text[start] == rowEnd)
            ++start;
        else
            start = splitRow(start, leadDropped, scan);
    }
}

size_t CSVParse::splitRow(size_t start, bool leadDropped, Scanner& scan) {
    char* text = &_text[0];
    const size_t size = _text.size();
    const char rowEnd = scan.rowEnd();
    // A row that ends in a line feed before its carriage return (or the file's end) loses it, unless its
    // leading one was dropped already.
    const bool dropTrailingLineFeed = rowEnd == '\r' && !leadDropped;
    _rowStarts.push_back(static_cast<uint32_t>(_cells.size()));
    size_t cell = start;
    for (;;) {
        if (text[cell] == kQuote) {
            const size_t close = scan.nextQuoteOrRowEnd(cell + 1);
            if (close < size && text[close] == kQuote) {
                _cells.push_back(static_cast<uint32_t>(cell + 1));
                text[close] = '\0';
                // The one character after the closing quote is the separator, or ends the row.
                const size_t after = close + 1;
                if (after == size || text[after] == rowEnd) {
                    start = after + 1;
                    break;
                }
                if (dropTrailingLineFeed && text[after] == '\n' &&
                    (after + 1 == size || text[after + 1] == '\r')) {
                    start = after + 2;
                    break;
                }
                if (text[after] != kSeparator)
                    engine::log(
                        "CSVParse: table \"%s\" row %zu: '%c' after a closing quote taken as the separator",
                        _name.c_str(), _rowStarts.size() - 1, text[after]);
                cell = after + 1;
                continue;
            }
            engine::log("CSVParse: table \"%s\" row %zu: quote never closed; read as plain text",
                        _name.c_str(), _rowStarts.size() - 1);
        }
        const size_t separator = scan.nextSeparator(cell);
        _cells.push_back(static_cast<uint32_t>(cell));
        if (separator < size && text[separator] == kSeparator) {
            text[separator] = '\0';
            cell = separator + 1;
            continue;
        }
        // The row's end; the end of the text already has its NUL.
        size_t end = separator;
        if (dropTrailingLineFeed && text[end - 1] == '\n')
            --end;
        if (end < size)
            text[end] = '\0';
        start = separator + 1;
        break;
    }
    _maxCols = std::max(_maxCols, static_cast<unsigned>(_cells.size() - _rowStarts.back()));
    return start;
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
