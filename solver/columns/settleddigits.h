// solver/columns/settleddigits.h: the multiplier digits the columns have
// settled and the product's column sums they give; shared by the column step
// (columns.cpp) and the cuts that read the product (cuts/admits.h).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "solver/columns/engine.h"

namespace columnengine {

inline int SettledDigit(const tables& t, const level& s, int k) {
    if (k >= t.multipliercells) return 0;
    return IsSingleDigit(s.digitsleft[k]) ? std::countr_zero(s.digitsleft[k]) : -1;
}

// Column j of the product's sum: the carry in, and every product of a
// multiplicand digit i below `upto` and the multiplier digit that puts it in
// column j, the multiplier's digits read from `multiplier`.
inline int64_t ColumnSum(const engine& e, int j, int64_t carry, const int* multiplier, int upto) {
    const tables& t = e.t;
    const int last = std::min({j, t.multiplicandcells - 1, upto - 1});
    for (int i = std::max(0, j - (t.multipliercells - 1)); i <= last; ++i) {
        carry += e.multiplicanddigit[i] * multiplier[j - i];
    }
    return carry;
}

// The same with every multiplicand digit and the settled multiplier digits.
inline int64_t ColumnSum(const engine& e, int j, int64_t carry) {
    return ColumnSum(e, j, carry, e.multiplierdigit, maxcells);
}

// The children of a column: multiplicand digit x, and where the search
// branches on the multiplier, multiplier digit y (one child per pair, y = 0
// otherwise).
inline bool BranchesOnMultiplier(const tables& t, int j) { return t.branchmultiplier && j < t.multipliercells; }

}  // namespace columnengine
