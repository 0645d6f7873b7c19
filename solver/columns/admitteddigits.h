// solver/columns/admitteddigits.h: which digits of one factor a column admits, for
// the column search and its multiplier walks: with the other terms of the
// column leaving c, digit x times d puts (c + x·d) mod 10 in the cell.
#pragma once

#include <cstdint>

#include "solver/columns/tables.h"

namespace columnengine {

using namespace searchtables;

// digitsgiving[d][c][v]: the digits x with (x·d + c) mod 10 = v.
struct digitsgivingtable {
    uint16_t at[10][10][10] = {};
    constexpr digitsgivingtable() {
        for (int d = 0; d <= 9; ++d) {
            for (int c = 0; c <= 9; ++c) {
                for (int x = 0; x <= 9; ++x) at[d][c][(x * d + c) % 10] |= static_cast<uint16_t>(1u << x);
            }
        }
    }
};
inline constexpr digitsgivingtable digitsgiving;

// The digits x whose (c + x·d) mod 10 the cell admits: the digit that x
// puts in a column where the other terms leave c. A letter's cell is asked
// digit by digit; the others are a table look-up, small enough to inline.
[[gnu::noinline]] inline uint16_t DigitsAdmittedByLetter(int8_t cell, int d, int c, const letters& bound, int condition) {
    uint16_t digits = 0;
    for (int x = 0; x <= 9; ++x) {
        if (Admits(cell, (c + x * d) % 10, bound, condition)) digits |= static_cast<uint16_t>(1u << x);
    }
    return digits;
}

inline uint16_t DigitsAdmittedBy(int8_t cell, int d, int c, const letters& bound, int condition) {
    if (IsShownDigit(cell)) return digitsgiving.at[d][c][cell];
    if (cell == cellstar) return condition < 0 ? alldigits : alldigits & ~digitsgiving.at[d][c][condition];
    if (cell == cellbeyond) return digitsgiving.at[d][c][0];
    return DigitsAdmittedByLetter(cell, d, c, bound, condition);
}

}  // namespace columnengine
