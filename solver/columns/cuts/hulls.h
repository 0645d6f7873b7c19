// solver/columns/cuts/hulls.h: the rule of the rows' range hulls
// (app.columnlimits.parts: parthulls). It keeps this invariant: it cuts only
// children whose multiplicand range misses the product's range divided by the
// multiplier's, or misses for a multiplier digit d every range that lets M·d
// fit its partial row, that is only children that the plain rules would
// reject; digits it drops are those no multiplicand left can take.
// Inline: it runs in the column step's hot path.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "solver/columns/engine.h"

namespace columnengine {

// The product's range and the partial rows' ranges, narrowing [hmin, hmax].
inline bool HullsMeet(const tables& t, level& s, int j, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax) {
    if (t.productrangecuts) {
        int64_t rmin, rmax;
        MultiplierSpan(s.digitsleft, t.multipliercells, rmin, rmax);
        if (!MeetProductRange(t.product, rmin, rmax, low, base, hmin, hmax)) return false;
    }
    if (!t.partials) return true;

    for (int k = 0; k < t.multipliercells; ++k) {
        uint16_t mask = s.digitsleft[k];
        if (mask & 1u) continue;  // a zero digit: no range to meet
        const bool whole = (mask & ~t.cuttingdigits[k]) != 0;  // some digit fits the whole block
        rangehull hull;
        for (uint16_t rest = whole ? mask & t.cuttingdigits[k] : mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            const int64_t from = std::max(hmin, t.fitlowquotient[j][k][d] + (t.fitlowremainder[j][k][d] > low ? 1 : 0));
            const int64_t to = std::min(hmax, t.fithighquotient[j][k][d] - (t.fithighremainder[j][k][d] < low ? 1 : 0));
            if (from > to) {
                mask &= static_cast<uint16_t>(~(1u << d));
                continue;
            }
            hull.Add(from, to);
        }
        if (mask == 0) return false;
        s.digitsleft[k] = mask;
        if (whole) continue;
        hmin = hull.low;
        hmax = hull.high;
    }
    return true;
}

}  // namespace columnengine
