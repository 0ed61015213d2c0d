/*
 * Checks the table reader by writing bytes to a temporary folder and loading them through the same
 * file lookup by search path. Hand-written tables pin down the dialect, the column lookup, the
 * messages for damaged files and the lifetime of a table. A second, deliberately simple reader
 * then gives the expected rows and messages for a large set of generated inputs, and the real one
 * must match it on both. A change to the dialect or to a message text therefore has to be made in
 * the simple reader as well.
 */
#include "util/CSVParse.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/tests/kit/TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {
using Rows = std::vector<std::vector<std::string>>;

// Tables live under a search path, as the game's do.
class CSVParseTest : public testing::Test {
protected:
    // The reset drops paths left by earlier use of the shared instance. With the root at the
    // folder and "content/" as a search path, "tables/table.csv" is found at
    // content/tables/table.csv, where load() writes it.
    void SetUp() override {
        files = engine::FileUtils::getInstance();
        files->reset();
        files->setResourceRoot(folder.path());
        files->addSearchPath("content/");
    }
    // The file utilities are shared, so without this a later test would still search this test's
    // folder.
    void TearDown() override { files->reset(); }

    // Each call overwrites the same file. The result is null when the bytes give no table, so
    // callers check it first.
    CSVParse* load(const std::string& bytes) {
        folder.put("content/tables/table.csv", bytes);
        return CSVParse::create("tables/table.csv");
    }

    // Every row padded to the widest one, so that it compares with the expected rows padded the same way.
    static Rows padded(Rows rows, size_t width) {
        // Missing cells become empty text. The width must not be below the longest row, as resize
        // would then cut cells off.
        for (auto& row : rows)
            row.resize(width);
        return rows;
    }
    // Reads each row out to the table's widest one, so a short row comes back with empty cells at
    // its end; expected rows need padded() before they are compared.
    static Rows cellsOf(const CSVParse& table) {
        Rows rows(table.getRows());
        for (unsigned r = 0; r < table.getRows(); ++r)
            for (unsigned c = 0; c < table.getMaxCols(); ++c)
                rows[r].push_back(table.getData(r, c));
        return rows;
    }
    // Answers 0 when there are no rows.
    static size_t widest(const Rows& rows) {
        size_t width = 0;
        for (const auto& row : rows)
            width = std::max(width, row.size());
        return width;
    }

    kit::TempFolder folder;
    engine::FileUtils* files = nullptr;
};

// The rows are written as the file has them, ragged; the test pads them.
struct DialectCase {
    const char* label;
    std::string bytes;
    Rows rows;
};

TEST_F(CSVParseTest, ReadsTheTableDialect) {
    // After a closing quote one character is dropped as the separator, whatever it is. In "ab"q,c
    // that is the q, so the comma behind it ends an empty cell: ab, empty, c. In "a""b",c it is
    // the second quote, which leaves b" as the next cell.
    const DialectCase cases[] = {
        {"CR LF rows: the line feeds reach no cell",
         "a,b,c\r\n1,2,3\r\n",
         {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"CR rows", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}},
        {"last row without a line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"empty rows skipped", "\r\na,b\r\n\r\n\r\n1,2\r\n\r\n", {{"a", "b"}, {"1", "2"}}},
        {"quoted cell keeps its commas",
         "name,pos\r\nx,\"{1,2}\",y\r\n",
         {{"name", "pos"}, {"x", "{1,2}", "y"}}},
        {"quoted last cell", "\"x,y\",z\r\nq,\"w\"\r\n", {{"x,y", "z"}, {"q", "w"}}},
        {"empty cells at either end", "a,b,\r\n,a\r\n", {{"a", "b", ""}, {"", "a"}}},
        {"a row of blanks is a cell", "a\r\n  \r\n", {{"a"}, {"  "}}},
        {"a quote inside a cell is ordinary", "a\"b,c\r\n", {{"a\"b", "c"}}},
        {"the character after a closing quote is the separator",
         "\"ab\"q,c\r\n\"ab\"qr,c\r\n",
         {{"ab", "", "c"}, {"ab", "r", "c"}}},
        {"no doubled-quote escape", "\"a\"\"b\",c\r\n", {{"a", "b\"", "c"}}},
        {"a line feed inside a CR LF row stays in its cell",
         "a,b\r\nc\nd,e\r\n",
         {{"a", "b"}, {"c\nd", "e"}}},
        {"CR rows, file ending in a line feed", "a,b\rc,d\n", {{"a", "b"}, {"c", "d"}}},
    };
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.label);
        CSVParse* table = load(c.bytes);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getMaxCols(), widest(c.rows));
        EXPECT_EQ(cellsOf(*table), padded(c.rows, widest(c.rows)));
    }
}

TEST_F(CSVParseTest, FindsColumnsByNameInTheHeader) {
    CSVParse* table = load("id,name,b,name\r\n1,first,2,second\r\n7\r\n");
    ASSERT_NE(table, nullptr);
    // The header counts as row 0, so the data starts at row 1.
    EXPECT_EQ(table->getRows(), 3u);
    EXPECT_STREQ(table->getDatas(1, "b"), "2");
    EXPECT_EQ(table->findColsData(0, "b"), 2);
    // A repeated name answers its first column.
    EXPECT_STREQ(table->getDatas(1, "name"), "first");
    // Exact, case-sensitive, whole-text match.
    EXPECT_EQ(table->findColsData(0, "Name"), -1);
    EXPECT_EQ(table->findColsData(0, "nam"), -1);
    // A row past the end answers -1, just as an unknown name does.
    EXPECT_EQ(table->findColsData(5, "id"), -1);
    // Cells a row does not have, and rows past the end, read as empty text.
    EXPECT_STREQ(table->getDatas(2, "id"), "7");
    EXPECT_STREQ(table->getDatas(2, "name"), "");
    EXPECT_STREQ(table->getDatas(3, "id"), "");
    // The -1 of a failed lookup, passed on as a column, turns into the largest unsigned value and
    // must read as empty text.
    EXPECT_STREQ(table->getData(1, static_cast<unsigned>(-1)), "");
}

// When loads is false there is no table to look into, so rows, column and value stay unused and
// may be empty or null.
struct BadInputCase {
    const char* label;
    std::string bytes;
    bool loads;
    Rows rows;
    const char* column; // looked up in row 1
    const char* value;
    const char* message;
};

TEST_F(CSVParseTest, ReadsDamagedTablesAsFarAsTheyGoAndSaysSo) {
    const BadInputCase cases[] = {
        {"byte-order mark",
         "\xEF\xBB\xBFid,name\r\n1,x\r\n",
         true,
         {{"id", "name"}, {"1", "x"}},
         "id",
         "1",
         "byte-order mark"},
        {"rows ending in line feeds only",
         "id,name\n1,x\n2,y\n",
         true,
         {{"id", "name"}, {"1", "x"}, {"2", "y"}},
         "name",
         "x",
         "no carriage returns"},
        {"quote never closed: the text is kept, later cells stay in their columns",
         "id,name,n\r\n1,\"x,2\r\n3,y,4\r\n",
         true,
         {{"id", "name", "n"}, {"1", "\"x", "2"}, {"3", "y", "4"}},
         "n",
         "2",
         "never closed"},
        {"missing column",
         "id,name\r\n1,x\r\n",
         true,
         {{"id", "name"}, {"1", "x"}},
         "icon",
         "",
         "no column \"icon\""},
        {"empty file", "", false, {}, nullptr, nullptr, "empty"},
        {"only line ends", "\r\n\r\n", false, {}, nullptr, nullptr, "no rows"},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew for each case and before the load, so that a message from an earlier case
        // cannot satisfy this one.
        engine::LogCapture capture;
        CSVParse* table = load(c.bytes);
        if (!c.loads) {
            EXPECT_EQ(table, nullptr);
        } else {
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(cellsOf(*table), padded(c.rows, widest(c.rows)));
            EXPECT_STREQ(table->getDatas(1, c.column), c.value);
        }
        // Comes after the lookup because "no column" is logged by getDatas, not by the load.
        EXPECT_TRUE(capture.contains(c.message));
    }
}

TEST_F(CSVParseTest, MissingFileGivesNoTable) {
    engine::LogCapture capture;
    EXPECT_EQ(CSVParse::create("tables/none.csv"), nullptr);
    EXPECT_EQ(CSVParse::create(nullptr), nullptr);
    EXPECT_TRUE(capture.contains("cannot find table \"tables/none.csv\""));
}

TEST_F(CSVParseTest, MissingColumnIsReportedOncePerTable) {
    CSVParse* table = load("id\r\n1\r\n2\r\n3\r\n");
    ASSERT_NE(table, nullptr);
    // Starts after the load and sees three lookups of the same missing column, in rows 1 to 3,
    // that may log one message between them.
    engine::LogCapture capture;
    for (unsigned row = 1; row < table->getRows(); ++row)
        EXPECT_STREQ(table->getDatas(row, "icon"), "");
    EXPECT_EQ(capture.count("no column \"icon\""), 1u);
}

TEST_F(CSVParseTest, JunkAfterAClosingQuoteIsLogged) {
    engine::LogCapture capture;
    ASSERT_NE(load("\"ab\"q,c\r\n"), nullptr);
    EXPECT_TRUE(capture.contains("'q' after a closing quote"));
}

TEST_F(CSVParseTest, ReloadingReplacesTheRows) {
    CSVParse* table = load("a,b,c\r\n1,2,3\r\n4,5,6\r\n");
    ASSERT_NE(table, nullptr);
    folder.put("content/tables/other.csv", "x\r\n9\r\n");
    // The new table is smaller both ways, 2 x 1 after 3 x 3, so rows or a width left from the
    // first load would show.
    ASSERT_TRUE(table->loadFile("tables/other.csv"));
    EXPECT_EQ(table->getRows(), 2u);
    EXPECT_EQ(table->getMaxCols(), 1u);
    EXPECT_STREQ(table->getDatas(1, "x"), "9");
}

// The dialect read the plain way, a row and then a cell at a time, with the messages it logs: what the
// table's own scan must agree with on every input.
struct Reading {
    // Empty when the table is expected not to load.
    Rows rows;
    // In the order they are logged, which the comparison checks too.
    std::vector<std::string> messages;
};

// Works in two passes, first cutting the bytes into lines and then each line into cells. The bytes
// are taken by value because a byte-order mark is erased from them.
Reading readPlainly(std::string bytes, const std::string& name) {
    Reading reading;
    const std::string table = "CSVParse: table \"" + name + "\"";
    // Returns at once, so an empty file gives this message and not the one about having no rows.
    if (bytes.empty()) {
        reading.messages.push_back(table + " is empty or cannot be read");
        return reading;
    }
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        reading.messages.push_back(table + " starts with a byte-order mark; removed");
        bytes.erase(0, 3);
    }
    // One carriage return anywhere makes the whole file use CR rows. A file with neither kind of
    // line end, such as "a,b", counts as CR rows too, so that it is not reported as lacking them.
    const bool crRows = bytes.find('\r') != std::string::npos || bytes.find('\n') == std::string::npos;
    if (!crRows)
        reading.messages.push_back(table + " has no carriage returns; rows split at line feeds");
    // Starts with one open line. A file that ends in a row end leaves an empty last line, which is
    // skipped below.
    std::vector<std::string> lines(1);
    for (char c : bytes) {
        if (c == (crRows ? '\r' : '\n'))
            lines.emplace_back();
        else
            lines.back() += c;
    }
    // With CR rows a line loses one line feed at most: the leading one, left from the CR LF before
    // it, or else a trailing one, as in "c,d" and a line feed at the end of the file. Line feeds
    // further in stay in their cells.
    for (std::string line : lines) {
        if (crRows && !line.empty() && line.front() == '\n')
            line.erase(0, 1);
        else if (crRows && !line.empty() && line.back() == '\n')
            line.pop_back();
        if (line.empty())
            continue;
        // The number is that of the row about to be added, so skipped empty rows do not count and
        // the header is row 0.
        const std::string row = table + " row " + std::to_string(reading.rows.size()) + ": ";
        std::vector<std::string> cells;
        // There is no end condition because a comma at the end still owes an empty cell. For "a,"
        // i becomes 2, the length; line[2] is then the terminating NUL, and the cell comes out
        // empty. i never passes the length.
        for (size_t i = 0;;) {
            const size_t close = line[i] == '"' ? line.find('"', i + 1) : std::string::npos;
            if (line[i] == '"' && close == std::string::npos)
                reading.messages.push_back(row + "quote never closed; read as plain text");
            if (close != std::string::npos) {
                cells.push_back(line.substr(i + 1, close - i - 1));
                // A closing quote at the very end finishes the row without a further empty cell.
                if (close + 1 >= line.size())
                    break;
                if (line[close + 1] != ',')
                    reading.messages.push_back(row + "'" + line[close + 1] +
                                               "' after a closing quote taken as the separator");
                // Steps over the quote and the one character after it. In "ab"q,c the quote closes
                // at 3, so i becomes 5, the comma, and the next cell is empty.
                i = close + 2;
                continue;
            }
            const size_t comma = line.find(',', i);
            // Without a comma the count is huge, and substr stops at the end of the line.
            cells.push_back(line.substr(i, comma - i));
            if (comma == std::string::npos)
                break;
            i = comma + 1;
        }
        // Cells are read as C strings: a NUL in the file ends its cell.
        for (std::string& cell : cells)
            cell.resize(std::min(cell.size(), cell.find('\0')));
        reading.rows.push_back(cells);
    }
    if (reading.rows.empty())
        reading.messages.push_back(table + " has no rows");
    return reading;
}

std::string printable(const std::string& bytes) {
    std::string out;
    // Unsigned, because a negative char would be widened and printed with more than two hex
    // digits. The backslash is escaped as well, so that a real one cannot be mistaken for the
    // start of a code.
    for (unsigned char c : bytes) {
        char code[8];
        snprintf(code, sizeof code, c >= 0x20 && c < 0x7F && c != '\\' ? "%c" : "\\x%02X", c);
        out += code;
    }
    return out;
}

// Inputs that put each byte the scan looks for, and the bytes that word-at-a-time tricks get wrong (NUL,
// 0x01, 0x80, 0xFF), at every offset within and across the scan's blocks, with rows, cells and the file
// ending at every offset too.
std::vector<std::string> scanCases() {
    std::vector<std::string> cases;
    // Cells of every length around the block boundaries, plain and quoted, in CR LF rows.
    for (size_t length = 0; length <= 40; ++length) {
        const std::string plain(length, 'p');
        std::string quoted = '"' + std::string(length, 'q') + '"';
        // From three letters on a comma replaces one inside the quotes, where it must not split
        // the cell.
        if (length > 2)
            quoted[length / 2] = ',';
        std::string row;
        for (int cell = 0; cell < 8; ++cell)
            row += (cell ? "," : "") + (cell % 3 == 1 ? quoted : plain.substr(0, (length + cell) % 41));
        // The last row has no line end, so the file also stops right after a cell.
        cases.push_back(row + "\r\n" + row + "\r\n" + row);
        cases.push_back(row + "\n" + row + "\n");
        // The first cell runs plain text into a quote, which is ordinary there once the plain part
        // is not empty.
        cases.push_back(plain + quoted + "\r" + quoted + plain + "," + quoted);
    }
    // Each byte at each offset of a small table, in place of what stands there and added there.
    const std::string table = "alpha,beta,\"ga,mma\",,delta\r\n\"x\",y,\"\",z\r\n1,2,3,4,5,6,7,8,9\r\n"
                              "\"un,closed\r\nlast,\"q\"junk,\"end\"\r\n";
    const char bytes[] = {',', '"', '\r', '\n', '\0', '\x01', '\x7F', '\x80', '\xFF', 'z'};
    // Runs one past the last byte, so that the whole table and bytes added at its end are covered.
    // Offset 0 also gives an empty file through the cut.
    for (size_t offset = 0; offset <= table.size(); ++offset) {
        cases.push_back(table.substr(0, offset));
        for (char byte : bytes) {
            std::string replaced = table;
            if (offset < table.size())
                replaced[offset] = byte;
            cases.push_back(replaced);
            cases.push_back(table.substr(0, offset) + byte + table.substr(offset));
        }
    }
    // Damaged files, shifted across a block.
    const std::string damaged[] = {
        "id,name\n1,\"x,y\"\n2,z",
        "\xEF\xBB\xBFid,name\r\n1,x\r\n",
        "id,\"open\r\n1,\"x,2,3\r\n",
        "a,\"ab\"cd,e\r\n\"q\"\n\r\n",
        "\"last quote",
        "\r\r\n\n\r\r,\r\n\"\r\n\"",
        "a\n\rb\n\r\nc\r\n\n",
        "\"",
        "\",\"\",\"",
    };
    for (const std::string& text : damaged)
        for (size_t shift = 0; shift < 70; ++shift) {
            cases.push_back(std::string(shift, 's') + text);
            // The comma puts the text at the start of a cell, so a leading quote opens one;
            // straight after the letters it is ordinary. Only an unshifted text can begin with a
            // real byte-order mark.
            cases.push_back(std::string(shift, 's') + "," + text);
        }
    // Well-formed tables of many blocks, drawn at random (the same every run), each also with one byte
    // damaged: the scan's long runs and its way back into them after damage.
    std::mt19937 random(20261227);
    const char* rowEnds[] = {"\r\n", "\r", "\n"};
    const char cellBytes[] = {'a', '7', ' ', '\x80', '\xFF', '\0'};
    const char damage[] = {',', '"', '\r', '\n', 'x'};
    for (int n = 0; n < 400; ++n) {
        const std::string rowEnd = rowEnds[n % 3];
        std::string text;
        for (size_t rows = 2 + random() % 40, row = 0; row < rows; ++row) {
            for (size_t cells = 1 + random() % 12, cell = 0; cell < cells; ++cell) {
                std::string body(random() % 14, ' ');
                for (char& c : body)
                    c = cellBytes[random() % sizeof cellBytes];
                const bool quoted = random() % 3 == 0;
                // In tables with line-feed rows, a line feed put here ends the row and leaves the
                // quote open.
                if (quoted && !body.empty())
                    body[random() % body.size()] = random() % 2 ? ',' : '\n';
                text += (cell ? "," : "") + (quoted ? '"' + body + '"' : body);
            }
            text += rowEnd;
        }
        cases.push_back(text);
        // At least two row ends are present, so the size is not zero. A carriage return landing in
        // a line-feed table changes how the whole file is split.
        text[random() % text.size()] = damage[random() % sizeof damage];
        cases.push_back(text);
    }
    // And tables drawn at random from the bytes that matter.
    const char alphabet[] = {',', ',', '"', '"', '\r', '\n', 'a', 'b', 'c', '\0', '\x80', '\xFF'};
    for (int n = 0; n < 3000; ++n) {
        std::string text(random() % 200, ' ');
        for (char& c : text)
            c = alphabet[random() % sizeof alphabet];
        cases.push_back(text);
    }
    return cases;
}

TEST_F(CSVParseTest, ScanAgreesWithAPlainReadingOnEveryOffset) {
    // The damaged inputs log a great many messages. The loop below leaves by break, not return, so
    // that the echo is turned on again.
    engine::setLogEcho(false);
    int failures = 0;
    for (const std::string& bytes : scanCases()) {
        const Reading expected = readPlainly(bytes, "tables/table.csv");
        engine::LogCapture capture;
        CSVParse* table = load(bytes);
        std::vector<std::string> messages;
        // Lines from other parts of the engine are left out; the prefix compared is nine
        // characters long.
        for (const engine::LogLine& line : capture.lines())
            if (line.text.compare(0, 9, "CSVParse:") == 0)
                messages.push_back(line.text);
        // A table must exist exactly when rows are expected. The null check comes before the
        // reads, so a load that gave nothing is not looked into.
        const bool same = (table != nullptr) == !expected.rows.empty() &&
                          (!table || (table->getRows() == expected.rows.size() &&
                                      table->getMaxCols() == widest(expected.rows) &&
                                      cellsOf(*table) == padded(expected.rows, widest(expected.rows)))) &&
                          messages == expected.messages;
        if (!same) {
            ADD_FAILURE() << "differs on \"" << printable(bytes) << "\"";
            if (++failures == 5)
                break;
        }
        // No frame runs in this loop to empty the pool, so the tables would pile up. The table
        // pointer must not be used after this.
        engine::AutoreleasePool::getInstance()->clear();
    }
    engine::setLogEcho(true);
}

TEST_F(CSVParseTest, TableLivesInTheAutoreleasePool) {
    CSVParse* table = load("a\r\n1\r\n");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(table));
    // The one reference is the pool's, so a caller that keeps the table beyond the pool's next
    // clearing has to retain it.
    EXPECT_EQ(table->getReferenceCount(), 1u);
}
} // namespace
