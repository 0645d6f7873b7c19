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
    const uint64_t first = (start + m - a) % m;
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
