#include "util/CSVBlockScan.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// The masks one byte at a time.
csvscan::BlockMasks plainMasks(const char* block, char rowEnd) {
    csvscan::BlockMasks masks;
    for (size_t i = 0; i < csvscan::kBlock; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        if (block[i] == ',' || block[i] == rowEnd)
            masks.separators |= bit;
        if (block[i] == '"' || block[i] == rowEnd)
            masks.quotesAndRowEnds |= bit;
    }
    return masks;
}

bool same(const csvscan::BlockMasks& a, const csvscan::BlockMasks& b) {
    return a.separators == b.separators && a.quotesAndRowEnds == b.quotesAndRowEnds;
}

// Every byte value at every offset of a block, among neighbours that are the bytes looked for, their
// one-bit-off neighbours and the values where word tricks borrow or carry (NUL, 0x01, 0x7F, 0x80, 0xFF): both
// ways of scanning give the masks of a plain loop.
TEST(CSVBlockScan, BothScansFindExactlyTheBytesLookedFor) {
    const char fillers[] = {'\0', '\x01', 'a',    ',',    '-',    '"',   '#',
                            '\r', '\n',   '\x0C', '\x7F', '\x80', '\xFF'};
    int failures = 0;
    for (char rowEnd : {'\r', '\n'})
        for (char filler : fillers)
            for (size_t offset = 0; offset < csvscan::kBlock; ++offset)
                for (int value = 0; value < 256; ++value) {
                    std::string block(csvscan::kBlock, filler);
                    block[offset] = static_cast<char>(value);
                    const csvscan::BlockMasks expected = plainMasks(block.data(), rowEnd);
                    if (!same(csvscan::masksOf(block.data(), rowEnd), expected) ||
                        !same(csvscan::portableMasks(block.data(), rowEnd), expected)) {
                        ADD_FAILURE() << "byte " << value << " at " << offset << " among " << int(filler)
                                      << ", rows ending at " << int(rowEnd);
                        if (++failures == 5)
                            return;
                    }
                }
}
} // namespace
