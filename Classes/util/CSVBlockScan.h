// The bytes the CSV reader stops at, found a block of 64 at a time: bit i of a mask is byte i of the block.
// SSE2 where the compiler has it (every x86-64), else eight bytes at a time in a 64-bit word; both give the
// same masks for every byte value.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace csvscan {

constexpr size_t kBlock = 64;

struct BlockMasks {
    // ',' and the row end.
    uint64_t separators = 0;
    // '"' and the row end.
    uint64_t quotesAndRowEnds = 0;
};

namespace detail {
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of each byte of the word that equals the byte of `pattern` (a byte repeated): exact for every
// byte value, with no borrow from one byte into the next.
inline uint64_t equalBytes(uint64_t word, uint64_t pattern) {
    const uint64_t x = word ^ pattern;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The eight high bits gathered into the low byte, byte 0 to bit 0.
inline uint64_t gatherHighBits(uint64_t highBits) {
    return ((highBits >> 7) * 0x0102040810204080ULL) >> 56;
}

inline uint64_t repeated(char c) {
    return 0x0101010101010101ULL * static_cast<unsigned char>(c);
}
} // namespace detail

// Eight bytes at a time; the word is read little end first whatever the machine's order.
inline BlockMasks portableMasks(const char* block, char rowEnd) {
    const uint64_t comma = detail::repeated(',');
    const uint64_t quote = detail::repeated('"');
    const uint64_t end = detail::repeated(rowEnd);
    BlockMasks masks;
    for (size_t i = 0; i < kBlock; i += 8) {
        uint64_t word = 0;
        for (size_t b = 0; b < 8; ++b)
            word |= static_cast<uint64_t>(static_cast<unsigned char>(block[i + b])) << (8 * b);
        const uint64_t ends = detail::equalBytes(word, end);
        masks.separators |= detail::gatherHighBits(detail::equalBytes(word, comma) | ends) << i;
        masks.quotesAndRowEnds |= detail::gatherHighBits(detail::equalBytes(word, quote) | ends) << i;
    }
    return masks;
}

inline BlockMasks masksOf(const char* block, char rowEnd) {
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i end = _mm_set1_epi8(rowEnd);
    BlockMasks masks;
#pragma GCC unroll 4
    for (size_t i = 0; i < kBlock; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
        const __m128i ends = _mm_cmpeq_epi8(bytes, end);
        const auto bits = [](__m128i m) {
            return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m)));
        };
        masks.separators |= bits(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), ends)) << i;
        masks.quotesAndRowEnds |= bits(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), ends)) << i;
    }
    return masks;
#else
    return portableMasks(block, rowEnd);
#endif
}

} // namespace csvscan
