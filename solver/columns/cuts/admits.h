// solver/columns/cuts/admits.h: the digits a child's product, range and
// rows admit at once (app.columnlimits.parts: partadmits). It keeps this
// invariant: a multiplicand digit is left out of a column's children only
// where MakeChild would cut that child at once, so it cuts only children that
// the plain rules would reject and only saves setting them up.
// Inline: it runs in the column step's hot path.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/appstate.h"
#include "solver/columns/admitteddigits.h"
#include "solver/columns/engine.h"
#include "solver/columns/settleddigits.h"

namespace columnengine {

// The multiplicand digits x that column j's product digit admits, where
// that digit depends on x alone: the multiplier digits through column j
// are settled and the product digits below are checked. Saves setting up
// the children that the product would cut at once.
inline uint16_t ProductAdmits(const engine& e, int j) {
    const tables& t = e.t;
    const level& s = e.levels[j];
    const int8_t cell = t.product.at[j];
    if (!s.productknown || BranchesOnMultiplier(t, j) || (cell == cellstar && t.condition < 0)) return alldigits;
    int settled[maxcells] = {};
    for (int k = 0; k <= std::min(j, t.multipliercells - 1); ++k) {
        settled[k] = SettledDigit(t, s, k);
        if (settled[k] < 0) return alldigits;
    }
    // Everything in the column but multiplicand digit j itself.
    const int64_t rest = ColumnSum(e, j, s.productcarry, settled, j);
    return DigitsAdmittedBy(cell, settled[0], static_cast<int>(rest % 10), s.bound, t.condition);
}

// The multiplicand digits x that the range the columns below left allows
// in column j: some multiplicand in it must end in x and the low digits.
inline uint16_t RangeAdmits(const engine& e, int j) {
    const level& s = e.levels[j];
    const int64_t base = app.tenpowers[j];
    // The multiplicands in range with these low digits are low + base·q.
    const int64_t qlow = std::max<int64_t>(0, CeilDiv(s.multiplicandlow - s.lowdigits, base));
    const int64_t qhigh = FloorDiv(s.multiplicandhigh - s.lowdigits, base);
    if (qhigh - qlow >= 9) return alldigits;
    uint16_t digits = 0;
    for (int64_t q = qlow; q <= qhigh; ++q) digits |= static_cast<uint16_t>(1u << (q % 10));
    return digits;
}

// The multiplicand digits x that the partial rows' shown digits in column j
// allow: each such row needs some digit d it may take whose M·d shows
// its digit there.
inline uint16_t PartialRowsAdmit(const engine& e, int j) {
    const tables& t = e.t;
    const level& s = e.levels[j];
    uint16_t digits = alldigits;
    for (int k = 0; k < t.multipliercells; ++k) {
        const int8_t cell = t.partial[k].at[j];
        if (!IsShownDigit(cell)) continue;
        uint16_t rowdigits = 0;
        for (uint16_t rest = s.digitsleft[k]; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            rowdigits |= digitsgiving.at[d][s.partialcarry[d]][cell];
        }
        digits &= rowdigits;
    }
    return digits;
}

}  // namespace columnengine
