// The hidden cells that both uniqueness analyses count over: the `*` cells of
// the rows a solution fills, read from the rows shared by the solution list.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/appstate.h"

// One examined row: where its value sits in a record and which of its cells
// are hidden (bit i = cell i, counted from the left).
struct hiddenrow {
    int row = 0;            // the row in the model and in the row tables
    bool partial = false;   // a partial-product row: skipped where its value is 0
    int length = 0;
    uint32_t hiddenmask = 0;
};

// The multiplicand, the multiplier, the product and, when the puzzle has
// partial products, every partial row of a multiplier digit. Rows without a
// hidden cell are left out: they count nothing.
std::vector<hiddenrow> HiddenRows();

// Calls visit(cell, digit) for each hidden cell of the row, with the digit
// that `value` puts there. Digits are taken from the right by division by 10,
// so no text is built per solution.
template <typename Visit>
inline void ForEachHiddenDigit(const hiddenrow& r, int64_t value, Visit&& visit) {
    uint32_t pending = r.hiddenmask;
    uint64_t rest = value > 0 ? static_cast<uint64_t>(value) : 0;  // values are never negative
    for (int cell = r.length - 1; cell >= 0 && pending != 0; --cell) {
        int digit = static_cast<int>(rest % 10);
        rest /= 10;
        if (pending & (1u << cell)) {
            visit(cell, digit);
            pending &= ~(1u << cell);
        }
    }
}
