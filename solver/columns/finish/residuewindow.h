// solver/columns/finish/residuewindow.h: arithmetic on residues mod m for the tests of
// the product's runs of shown digits: the residues r with (a + r) mod m
// inside a window [start, start + width) (one stretch, or two where the
// window, moved back by a, wraps past m), whether a run of values reaches
// a window, and remainders taken without a division.
#pragma once

#include <cstdint>

// a + b and a - b mod m, for a, b < m.
inline uint64_t AddMod(uint64_t a, uint64_t b, uint64_t m) {
    const uint64_t sum = a + b;
    return sum >= m ? sum - m : sum;
}
inline uint64_t SubtractMod(uint64_t a, uint64_t b, uint64_t m) { return a >= b ? a - b : a + (m - b); }

// Does residue r (< m) lie in the window [start, start + width) of residues
// mod m, which may wrap past m? Where r is a value's residue mod 10^(top+1)
// and the window a run of shown digits, that value shows the run.
inline bool InWindow(uint64_t r, uint64_t start, uint64_t width, uint64_t m) { return SubtractMod(r, start, m) < width; }

struct residuestretches {
    int count = 0;
    uint64_t from[2] = {}, to[2] = {};  // [from, to)
};

// For a < m, start < m and 0 < width <= m.
inline residuestretches ResiduesLandingIn(uint64_t a, uint64_t start, uint64_t width, uint64_t m) {
    residuestretches s;
    const uint64_t first = SubtractMod(start, a, m);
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
    return InWindow(r, start, width, m) || SubtractMod(start, r, m) <= span;
}

// x mod m without a division: `reciprocal` is UINT64_MAX / m. The quotient
// x·reciprocal / 2^64 falls short of x / m by less than 1, so it is the
// true quotient or one less, and one subtraction mends the remainder.
inline uint64_t ModByReciprocal(uint64_t x, uint64_t m, uint64_t reciprocal) {
    const auto quotient = static_cast<uint64_t>(static_cast<unsigned __int128>(x) * reciprocal >> 64);
    const uint64_t remainder = x - quotient * m;
    return remainder >= m ? remainder - m : remainder;
}

// (a·b) mod m, without overflow.
inline uint64_t MultiplyMod(uint64_t a, uint64_t b, uint64_t m, uint64_t reciprocal) {
    uint64_t product;
    if (!__builtin_mul_overflow(a, b, &product)) return ModByReciprocal(product, m, reciprocal);
    return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % m);
}
