// Reader of the CSV tables (the activities' tool tables). The dialect: rows end at a carriage return and the
// line feed that follows it is dropped; empty rows are skipped; cells are separated by commas; a cell that
// starts with a double quote runs to the next double quote (commas inside belong to it, there is no escape)
// and the one character after the closing quote is taken as the separator; row 0 is the header that names
// the columns. Cells are kept exactly as written: callers trim and convert.
//
// Damaged files are read as far as they make sense, each with a logged message: a UTF-8 byte-order mark is
// removed; a file without any carriage return has its rows split at line feeds; a quote that is never closed
// is an ordinary character of a plain cell; a missing column or cell reads as "".
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CSVParse : public engine::Ref {
public:
    // The table read through the search paths, autoreleased; null when it cannot be read or has no rows.
    static CSVParse* create(const char* path);

    // Replaces the rows by those of the file. False when the file cannot be read or holds no row.
    bool loadFile(const char* path);

    // Rows including the header: data rows are 1 .. getRows() - 1.
    unsigned getRows() const { return static_cast<unsigned>(_rowStarts.size()); }
    // The largest number of cells in any row, header included; rows are not padded to it.
    unsigned getMaxCols() const { return _maxCols; }
    // The cell of the row under the column of that name in row 0; "" when either is missing. The text lives
    // as long as the table.
    const char* getDatas(unsigned row, const char* column) const;
    // Index of the first cell of the header row equal to the name (exact, case-sensitive); -1 when none.
    int findColsData(unsigned headerRow, const char* column) const;
    // "" when the row does not exist or is shorter.
    const char* getData(unsigned row, unsigned column) const;

private:
    CSVParse() = default;

    unsigned cellCount(unsigned row) const;
    void parse();

    // The file's bytes with every cell cut off by a NUL where its separator or closing quote stood; cells are
    // offsets into it, rows ranges of cells.
    std::string _text;
    // 32 bits: a table is read whole into memory, and one over 4 GB is refused. The cells are filled
    // through a plain pointer by the scan, so their storage is not a vector.
    std::unique_ptr<uint32_t[]> _cells;
    size_t _cellCount = 0;
    std::vector<uint32_t> _rowStarts;
    unsigned _maxCols = 0;
    // For messages: the file's name as given.
    std::string _name;
    // Missing columns already reported, so that a loop over the rows logs each once.
    mutable std::set<std::string> _reportedColumns;
};
