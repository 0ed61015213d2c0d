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

// Out of line: a block's masks are wanted once per block, and inline they crowd the per-cell loop out of
// its registers.
__attribute__((noinline)) csvscan::BlockMasks masksAt(const char* text, size_t size, size_t base,
                                                      char rowEnd) {
    if (base + csvscan::kBlock <= size)
        return csvscan::masksOf(text + base, rowEnd);
    // The last block, short: NULs after the end stop nothing.
    char tail[csvscan::kBlock] = {};
    std::memcpy(tail, text + base, size - base);
    return csvscan::masksOf(tail, rowEnd);
}

// The cells moved into storage of twice the capacity; answers the new storage.
__attribute__((noinline)) uint32_t* grown(std::unique_ptr<uint32_t[]>& cells, size_t used, size_t& capacity) {
    std::unique_ptr<uint32_t[]> larger(new uint32_t[capacity * 2]);
    std::memcpy(larger.get(), cells.get(), used * sizeof(uint32_t));
    cells = std::move(larger);
    capacity *= 2;
    return cells.get();
}

size_t lowestBit(uint64_t bits) {
    return static_cast<unsigned>(__builtin_ctzll(bits));
}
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
    // Cells are about eight bytes apart in the tool tables; a quarter of the size leaves room for tables of
    // shorter cells without growing.
    size_t capacity = size / 4 + 2 * csvscan::kBlock;
    _cells.reset(new uint32_t[capacity]);
    uint32_t* cells = _cells.get();
    uint32_t* out = cells;
    uint32_t* limit = cells + capacity;
    // The block the reader is in: the separators (',' and the row end) in it not yet passed, and its quotes
    // and row ends. Cells are a few bytes long, so most cells end in the block the last one ended in.
    size_t base = SIZE_MAX;
    uint64_t separators = 0;
    uint64_t quotesAndRowEnds = 0;
    // Every cell ends at a byte of the block it ends in, or at the end of the text: room for a block's
    // cells on entering it leaves the per-cell loop without a check.
    const auto enter = [&](size_t blockBase) __attribute__((always_inline)) {
        base = blockBase;
        const csvscan::BlockMasks masks = masksAt(text, size, base, rowEnd);
        separators = masks.separators;
        quotesAndRowEnds = masks.quotesAndRowEnds;
        if (__builtin_expect(limit - out <= static_cast<ptrdiff_t>(csvscan::kBlock), 0)) {
            const size_t used = static_cast<size_t>(out - cells);
            cells = grown(_cells, used, capacity);
            out = cells + used;
            limit = cells + capacity;
        }
    };
    // Passes every separator before `from`.
    const auto seek = [&](size_t from) __attribute__((always_inline)) {
        const size_t blockBase = from & ~(csvscan::kBlock - 1);
        if (blockBase != base)
            enter(blockBase);
        separators &= ~uint64_t{0} << (from - base);
    };

    // The next separator not yet passed, moving on block by block; the size of the text when there is none.
    const auto nextSeparator = [&]() __attribute__((always_inline)) {
        while (!separators) {
            if (base + csvscan::kBlock >= size)
                return size;
            enter(base + csvscan::kBlock);
        }
        const size_t at = base + lowestBit(separators);
        separators &= separators - 1;
        return at;
    };

    size_t start = 0;
    while (start < size) {
        // In CR LF files the line feed after each carriage return opens the next row; a row that ends in a
        // line feed before its carriage return (or the file's end) loses that one instead.
        const bool leadDropped = rowEnd == '\r' && text[start] == '\n';
        if (leadDropped)
            ++start;
        if (start == size)
            break;
        seek(start);
        if (text[start] == rowEnd) {
            ++start;
            continue;
        }
        const bool dropTrailingLineFeed = rowEnd == '\r' && !leadDropped;
        const size_t firstCell = static_cast<size_t>(out - cells);
        _rowStarts.push_back(static_cast<uint32_t>(firstCell));
        size_t cell = start;
        size_t separator = 0;
        for (;;) {
            // Plain cells ending at commas in the block, the common case, with nothing else in the loop.
            enum { Quote, BlockDone, RowEnd } stop;
            for (;;) {
                if (__builtin_expect(text[cell] == kQuote, 0)) {
                    stop = Quote;
                    break;
                }
                if (__builtin_expect(!separators, 0)) {
                    stop = BlockDone;
                    break;
                }
                separator = base + lowestBit(separators);
                separators &= separators - 1;
                *out++ = static_cast<uint32_t>(cell);
                if (__builtin_expect(text[separator] != kSeparator, 0)) {
                    stop = RowEnd;
                    break;
                }
                text[separator] = '\0';
                cell = separator + 1;
            }
            if (stop == Quote) {
                // The closing quote, or the row's end first.
                size_t close = cell + 1;
                for (;;) {
                    const size_t blockBase = close & ~(csvscan::kBlock - 1);
                    if (blockBase != base)
                        enter(blockBase);
                    const uint64_t found = quotesAndRowEnds & (~uint64_t{0} << (close - base));
                    if (found) {
                        close = base + lowestBit(found);
                        break;
                    }
                    close = base + csvscan::kBlock;
                    if (close >= size) {
                        close = size;
                        break;
                    }
                }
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
                    seek(cell);
                    continue;
                }
                engine::log("CSVParse: table \"%s\" row %zu: quote never closed; read as plain text",
                            _name.c_str(), _rowStarts.size() - 1);
                // A plain cell from the quote on.
                seek(cell);
            }
            if (stop != RowEnd) {
                separator = nextSeparator();
                *out++ = static_cast<uint32_t>(cell);
                if (text[separator] == kSeparator) {
                    text[separator] = '\0';
                    cell = separator + 1;
                    continue;
                }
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
