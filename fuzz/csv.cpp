// CSV tables: read, then every cell reached by row and column, and by the header's names.
#include "FuzzInput.h"

#include "engine/platform/FileUtils.h"
#include "util/CSVParse.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    // Lets the bare name "fuzz.csv" resolve to the file that writeInput puts in this folder.
    engine::FileUtils::getInstance()->setResourceRoot(fuzz::folder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput("fuzz.csv", data, size);
    CSVParse* table = CSVParse::create("fuzz.csv");
    if (table) {
        size_t length = 0;
        // Both bounds are included: with getRows() 2 and getMaxCols() 3, the loops ask for 3 x 4 =
        // 12 cells.
        for (unsigned row = 0; row <= table->getRows(); ++row)
            for (unsigned column = 0; column <= table->getMaxCols(); ++column) {
                length += std::string(table->getData(row, column)).size();
                length += std::string(table->getDatas(row, table->getData(0, column))).size();
            }
        fuzz::consume(length);
        // No frames run here to drain the pool, so it is emptied by hand after the last use of the
        // table.
        engine::AutoreleasePool::getInstance()->clear();
    }
    return 0;
}
