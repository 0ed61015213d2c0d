#include "ScanLineFill.h"

#include <algorithm>
#include <climits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read as little-endian words");

// The boundary and fill tests, one pixel at a time or four at once.
class ScanLineFill::Tester {
public:
    Tester(uint32_t boundary, int tolerance, uint32_t fill) : _boundary(boundary), _fill(fill) {
        const int alpha = static_cast<int>(boundary >> 24), t = std::min(tolerance, 255);
        // A negative tolerance leaves no alpha in range: nothing is boundary.
        _lowest = tolerance < 0 ? 256 : std::max(0, alpha - t);
        _highest = tolerance < 0 ? -1 : std::min(255, alpha + t);
#ifdef __SSE2__
        _vBoundary = _mm_set1_epi32(static_cast<int>(boundary));
        _vFill = _mm_set1_epi32(static_cast<int>(fill));
        _vColourMask = _mm_set1_epi32(0x00FFFFFF);
        _vLowest = _mm_set1_epi32(_lowest);
        _vHighest = _mm_set1_epi32(_highest);
#endif
    }

    bool boundary(uint32_t pixel) const {
        const int alpha = static_cast<int>(pixel >> 24);
        return ((pixel ^ _boundary) & 0x00FFFFFFu) == 0 && alpha >= _lowest && alpha <= _highest;
    }
    bool valid(uint32_t pixel) const {
        return pixel != _fill && !boundary(pixel);
    }

    // The first index of [from, to] whose pixel is boundary (or valid); to + 1 when none is.
    int nextBoundary(const uint32_t* row, int from, int to) const {
        // Narrow passages end at the next pixel: looked at alone, it costs no load from another cache line.
        if (from <= to && boundary(row[from]))
            return from;
        int x = from;
#ifdef __SSE2__
        for (; x + 3 <= to; x += 4)
            if (const int lanes = boundaryLanes(load(row + x)))
                return x + __builtin_ctz(static_cast<unsigned>(lanes));
#endif
        for (; x <= to; ++x)
            if (boundary(row[x]))
                return x;
        return to + 1;
    }
    int nextValid(const uint32_t* row, int from, int to) const {
        int x = from;
#ifdef __SSE2__
        for (; x + 3 <= to; x += 4) {
            const __m128i pixels = load(row + x);
            const int invalid = boundaryLanes(pixels) | lanes(_mm_cmpeq_epi32(pixels, _vFill));
            if (invalid != 0xF)
                return x + __builtin_ctz(static_cast<unsigned>(~invalid & 0xF));
        }
#endif
        for (; x <= to; ++x)
            if (valid(row[x]))
                return x;
        return to + 1;
    }
    // The last index of [from, to] whose pixel is boundary; from - 1 when none is.
    int previousBoundary(const uint32_t* row, int from, int to) const {
        if (from <= to && boundary(row[to]))
            return to;
        int x = to;
#ifdef __SSE2__
        for (; x - 3 >= from; x -= 4)
            if (const int lanes = boundaryLanes(load(row + x - 3)))
                return x - 3 + (31 - __builtin_clz(static_cast<unsigned>(lanes)));
#endif
        for (; x >= from; --x)
            if (boundary(row[x]))
                return x;
        return from - 1;
    }

private:
#ifdef __SSE2__
    static __m128i load(const uint32_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static int lanes(__m128i mask) {
        return _mm_movemask_ps(_mm_castsi128_ps(mask));
    }
    int boundaryLanes(__m128i pixels) const {
        const __m128i sameColour = _mm_cmpeq_epi32(
            _mm_and_si128(_mm_xor_si128(pixels, _vBoundary), _vColourMask), _mm_setzero_si128());
        const __m128i alpha = _mm_srli_epi32(pixels, 24);
        const __m128i outside =
            _mm_or_si128(_mm_cmpgt_epi32(alpha, _vHighest), _mm_cmplt_epi32(alpha, _vLowest));
        return lanes(_mm_andnot_si128(outside, sameColour));
    }
    __m128i _vBoundary, _vFill, _vColourMask, _vLowest, _vHighest;
#endif
    uint32_t _boundary, _fill;
    int _lowest, _highest;
};

size_t ScanLineFill::fill(int x, int y, uint32_t fill, uint32_t boundary) {
    if (!_pixels || x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    const Tester test(boundary, _tolerance, fill);
    if (test.boundary(_pixels[static_cast<size_t>(y) * _width + x]))
        return 0;
    _count = 0;
    _stack.clear();
    // The first seed has no parent span (an empty one), so both rows next to it are searched whole; it may
    // already hold the fill colour and still spread.
    fillSpan({x, x, y, 1, 0, 1}, fill, test);
    while (!_stack.empty()) {
        const Seed seed = _stack.back();
        _stack.pop_back();
        // The run was fillable when pushed; filled since, it lay in a span whose neighbours were searched.
        if (_pixels[static_cast<size_t>(seed.y) * _width + seed.left] == fill)
            continue;
        fillSpan(seed, fill, test);
    }
    return _count;
}

void ScanLineFill::fillSpan(const Seed& seed, uint32_t fill, const Tester& test) {
    uint32_t* row = _pixels + static_cast<size_t>(seed.y) * _width;
    // Narrow passages walk from row to row, a page apart: the row after next is asked for early.
    const int later = seed.y + 2 * seed.direction;
    if (later >= 0 && later < _height)
        __builtin_prefetch(row + 2 * static_cast<ptrdiff_t>(seed.direction) * _width + seed.left);
    // The span runs over every pixel that is not boundary, whatever its colour.
    const int left = test.previousBoundary(row, 0, seed.left - 1) + 1;
    const int right = test.nextBoundary(row, seed.right + 1, _width - 1) - 1;
    std::fill(row + left, row + right + 1, fill);
    _count += static_cast<size_t>(right - left + 1);
    const Seed span{left, right, seed.y, 0, 0, seed.direction};
    // Onwards: the whole span. Back towards the parent: only beyond the parent's span, which is filled.
    const int ahead = seed.y + seed.direction, behind = seed.y - seed.direction;
    if (ahead >= 0 && ahead < _height)
        searchRow(ahead, left, right, span, seed.direction, test);
    if (behind >= 0 && behind < _height) {
        // Most spans lie within their parent's: nothing to search behind.
        if (left < seed.parentLeft)
            searchRow(behind, left, std::min(right, seed.parentLeft - 1), span, -seed.direction, test);
        if (right > seed.parentRight)
            searchRow(behind, std::max(left, seed.parentRight + 1), right, span, -seed.direction, test);
    }
}

void ScanLineFill::searchRow(int y, int left, int right, const Seed& parent, int direction,
                             const Tester& test) {
    const uint32_t* row = _pixels + static_cast<size_t>(y) * _width;
    int x = left;
    while (x <= right) {
        x = test.nextValid(row, x, right);
        if (x > right)
            return;
        // The run goes on over every pixel that is not boundary: its fill will cover them all.
        const int end = test.nextBoundary(row, x + 1, right) - 1;
        _stack.push_back({x, end, y, parent.left, parent.right, direction});
        x = end + 2;
    }
}
