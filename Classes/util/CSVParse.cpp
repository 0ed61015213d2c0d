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

// The separators (',' and the row end) not yet passed in the block the reader is in, and its quotes and row
// ends: cells are a few bytes long, so most cells end in the block the last one ended in.
class BlockCursor {
public:
    BlockCursor(const char* text, size_t size, char rowEnd) : _text(text), _size(size), _rowEnd(rowEnd) {}

    // Passes every separator before `from`.
    void seek(size_t from) {
        const size_t base = from & ~(csvscan::kBlock - 1);
        if (base != _base)
            load(base);
        _separators &= ~uint64_t{0} << (from - base);
    }
    // The first separator not yet passed; the size of the text when there is none.
    size_t separator() {
        while (!_separators) {
            if (_base + csvscan::kBlock >= _size)
                return _size;
            load(_base + csvscan::kBlock);
        }
        return _base + static_cast<size_t>(__builtin_ctzll(_separators));
    }
    // Passes the separator() just found.
    void pass() { _separators &= _separators - 1; }
    // The first '"' or row end at or after `from`; the size of the text when there is none. Moves the
    // cursor there; seek() before the next separator().
    size_t quoteOrRowEnd(size_t from) {
        for (;;) {
            const size_t base = from & ~(csvscan::kBlock - 1);
            if (base != _base)
                load(base);
            const uint64_t found = _quotesAndRowEnds & (~uint64_t{0} << (from - base));
            if (found)
                return base + static_cast<size_t>(__builtin_ctzll(found));
            from = base + csvscan::kBlock;
            if (from >= _size)
                return _size;
        }
    }

private:
    void load(size_t base) {
        _base = base;
        csvscan::BlockMasks masks;
        if (base + csvscan::kBlock <= _size) {
            masks = csvscan::masksOf(_text + base, _rowEnd);
        } else {
            // The last block, short: NULs after the end stop nothing.
            char tail[csvscan::kBlock] = {};
            std::memcpy(tail, _text + base, _size - base);
            masks = csvscan::masksOf(tail, _rowEnd);
        }
        _separators = masks.separators;
        _quotesAndRowEnds = masks.quotesAndRowEnds;
    }

    const char* _text;
    size_t _size;
    char _rowEnd;
    size_t _base = SIZE_MAX;
    uint64_t _separators = 0;
    uint64_t _quotesAndRowEnds = 0;
};
} // namespace

CSVParse* CSVParse::create(const char* path) {
    return engine::createAutoreleasedWith(new (std::nothrow) CSVParse(),
                                          [&](CSVParse* table) { return table->loadFile(path); });
}

bool CSVParse::loadFile(const char* path) {
    _text.clear();
    _cells.reset();
    _cellCount = 0;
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
    // Everything the loop touches is local: the NULs it writes through a char pointer could otherwise
    // alias, for the compiler, every member it reads.
    char* const text = &_text[0];
    const size_t size = _text.size();
    BlockCursor cursor(text, size, rowEnd);
    // Cells are about eight bytes apart in the tool tables; a quarter of the size leaves room for tables of
    // shorter cells without growing.
    size_t capacity = size / 4 + 16;
    _cells.reset(new uint32_t[capacity]);
    uint32_t* cells = _cells.get();
    uint32_t* out = cells;
    uint32_t* limit = cells + capacity;

    size_t start = 0;
    while (start < size) {
        // In CR LF files the line feed after each carriage return opens the next row; a row that ends in a
        // line feed before its carriage return (or the file's end) loses that one instead.
        const bool leadDropped = rowEnd == '\r' && text[start] == '\n';
        if (leadDropped)
            ++start;
        if (start == size)
            break;
        cursor.seek(start);
        if (text[start] == rowEnd) {
            ++start;
            continue;
        }
        const bool dropTrailingLineFeed = rowEnd == '\r' && !leadDropped;
        const size_t firstCell = static_cast<size_t>(out - cells);
        _rowStarts.push_back(static_cast<uint32_t>(firstCell));
        size_t cell = start;
        for (;;) {
            if (out == limit) {
                std::unique_ptr<uint32_t[]> larger(new uint32_t[capacity * 2]);
                std::memcpy(larger.get(), cells, capacity * sizeof(uint32_t));
                _cells = std::move(larger);
                cells = _cells.get();
                out = cells + capacity;
                capacity *= 2;
                limit = cells + capacity;
            }
            if (text[cell] == kQuote) {
                const size_t close = cursor.quoteOrRowEnd(cell + 1);
                if (text[close] == kQuote) {
                    *out++ = static_cast<uint32_t>(cell + 1);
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
                        engine::log("CSVParse: table \"%s\" row %zu: '%c' after a closing quote taken as the "
                                    "separator",
                                    _name.c_str(), _rowStarts.size() - 1, text[after]);
                    cell = after + 1;
                    cursor.seek(cell);
                    continue;
                }
                engine::log("CSVParse: table \"%s\" row %zu: quote never closed; read as plain text",
                            _name.c_str(), _rowStarts.size() - 1);
                cursor.seek(cell);
            }
            const size_t separator = cursor.separator();
            cursor.pass();
            *out++ = static_cast<uint32_t>(cell);
            if (text[separator] == kSeparator) {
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
        _maxCols = std::max(_maxCols, static_cast<unsigned>(static_cast<size_t>(out - cells) - firstCell));
    }
    _cellCount = static_cast<size_t>(out - cells);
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
    const size_t next = row + 1 < _rowStarts.size() ? _rowStarts[row + 1] : _cellCount;
    return static_cast<unsigned>(next - _rowStarts[row]);
}

const char* CSVParse::getData(unsigned row, unsigned column) const {
    if (row >= getRows() || column >= cellCount(row))
        return "";
    return _text.c_str() + _cells[_rowStarts[row] + column];
}
