// solver/residuewindow.h: the residues r with (a + r) mod m inside a
// window [start, start + width) of residues mod m: one stretch, or two
// where the window, moved back by a, wraps past m.
#pragma once

#include <cstdint>

struct residuestretches {
    int count = 0;
    uint64_t from[2] = {}, to[2] = {};  // [from, to)
};

// For a < m, start < m and 0 < width <= m.
inline residuestretches ResiduesLandingIn(uint64_t a, uint64_t start, uint64_t width, uint64_t m) {
    residuestretches s;
    const uint64_t first = start >= a ? start - a : start + (m - a);
    const uint64_t end = first + width;
    s.from[0] = first;
    s.to[0] = end < m ? end : m;
    s.count = 1;
    if (end > m) {
        s.from[1] = 0;
        s.to[1] = end - m;
        s.count = 2;
    }
    return s;
}

// Do the residues of the values v, v + 1, ..., v + span meet the window
// [start, start + width) of residues mod m, where r = v mod m? Either r
// lies in the window, or the window's start is at most `span` steps up from
// r. For r < m, start < m and 0 < width <= m; any span.
inline bool ReachesWindow(uint64_t r, uint64_t span, uint64_t start, uint64_t width, uint64_t m) {
    const uint64_t intowindow = r >= start ? r - start : r + (m - start);
    if (intowindow < width) return true;
    const uint64_t upto = start >= r ? start - r : start + (m - r);
    return upto <= span;
}

// x mod m without a division: `reciprocal` is UINT64_MAX / m. The quotient
// x·reciprocal / 2^64 falls short of x / m by less than 1, so it is the
// true quotient or one less, and one subtraction mends the remainder.
inline uint64_t ModByReciprocal(uint64_t x, uint64_t m, uint64_t reciprocal) {
    const auto quotient = static_cast<uint64_t>(static_cast<unsigned __int128>(x) * reciprocal >> 64);
    const uint64_t remainder = x - quotient * m;
    return remainder >= m ? remainder - m : remainder;
}
