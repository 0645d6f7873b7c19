// The plain search's rules for the digits a cell may take and for the
// multiplicands it goes on with. The plain search, its replay and the column
// search's tables all read them from here, so that every engine decides the
// same solutions.
#pragma once

#include <algorithm>
#include <cstdint>

#include "puzzle/puzzledata.h"

// The digits from `low` to `high`; empty when low is above high.
struct digitrange {
    int low;
    int high;
};

// Sets of digits, bit d for digit d, as the tables and the match plan hold
// the digits a cell takes.
constexpr uint16_t alldigits = 0x3FF;

// The range's digits as a set.
inline uint16_t DigitsIn(digitrange range) {
    uint16_t bits = 0;
    for (int d = std::max(range.low, 0); d <= std::min(range.high, 9); ++d) bits |= static_cast<uint16_t>(1u << d);
    return bits;
}

// A `*` cell's digits by the cell rule below: its range less the condition
// digit (-1: none).
inline uint16_t StarCellDigits(digitrange range, int condition) {
    return static_cast<uint16_t>(DigitsIn(range) & ~DigitsIn({condition, condition}));
}

// A hidden multiplicand cell p (from the left): its digit bounds when there
// are partial rows to derive them from, otherwise any digit but a leading 0.
inline digitrange MultiplicandCellRange(const puzzledata& pz, int p) {
    if (pz.haspartials) {
        const int32_t* bounds = pz.rows[multiplicandrow].cellbounds[p];
        return {bounds[1], bounds[0]};
    }
    return {p == 0 ? 1 : 0, 9};
}

// A hidden multiplier cell t (from the left), by the same rule.
inline digitrange MultiplierCellRange(const puzzledata& pz, int t) {
    if (pz.haspartials) {
        const int32_t* bounds = pz.rows[multiplierrow].cellbounds[t];
        return {bounds[1], bounds[0]};
    }
    return {t == 0 ? 1 : 0, 9};
}

// Multiplier digit k (counted from the right) for this multiplicand: the
// digits whose partial product lands inside partial row k's range, within
// the cell's own bounds. Computed in 64 bits and narrowed only after clamping
// to the cell's bounds.
inline digitrange MultiplierDigitRange(const puzzledata& pz, int64_t multiplicand, int k) {
    const digitrange cell = MultiplierCellRange(pz, pz.rows[multiplierrow].length - 1 - k);
    if (!pz.haspartials) return cell;
    const puzzlerow& partial = pz.partial(k);
    int64_t low = partial.minvalue / multiplicand + (partial.minvalue % multiplicand != 0 ? 1 : 0);
    int64_t high = partial.maxvalue / multiplicand;
    low = std::max<int64_t>(low, cell.low);
    high = std::min<int64_t>(high, cell.high);
    if (low > high) return {1, 0};
    return {static_cast<int>(low), static_cast<int>(high)};
}

// The same range as MultiplierDigitRange where it matters, for a digit x
// already chosen, whose partial product is `partialvalue`: x lies in it
// exactly when it lies in the cell's bounds and x·multiplicand in the
// partial row's range. Tested by that product, without dividing (the
// replay's hottest division).
inline digitrange MultiplierDigitRangeHolding(const puzzledata& pz, int64_t multiplicand, int64_t partialvalue, int k) {
    const digitrange cell = MultiplierCellRange(pz, pz.rows[multiplierrow].length - 1 - k);
    if (!pz.haspartials) return cell;
    const puzzlerow& partial = pz.partial(k);
    // Below zero the division rounds toward zero, not down: divided as it is.
    if (partial.minvalue < 0 || partial.maxvalue < 0) return MultiplierDigitRange(pz, multiplicand, k);
    if (partialvalue < partial.minvalue || partialvalue > partial.maxvalue) return {1, 0};
    return cell;
}

// The cell rule: the digits a factor's cell c takes in the plain search, in
// ascending order, within its range where it is hidden. A shown digit is
// taken as it stands; a bound letter takes its digit (held to the range only
// where `boundinrange`); a `*` takes every digit of the range but the
// condition digit; a free letter every digit of the range no other letter
// holds, bound to it while `take` runs.
template <typename Take>
inline void ForEachCellDigit(puzzledata& pz, char c, digitrange range, bool boundinrange, Take take) {
    if (IsDigitCell(c)) {
        take(c - '0');
    } else if (IsLetterCell(c) && pz.letterdigit[c - 'A'] >= 0) {
        const int d = pz.letterdigit[c - 'A'];
        if (!boundinrange || (d >= range.low && d <= range.high)) take(d);
    } else if (c == '*') {
        for (int i = range.low; i <= range.high; ++i) {
            if (i != pz.conditiondigit) take(i);
        }
    } else if (IsLetterCell(c)) {
        const int letter = c - 'A';
        for (int i = range.low; i <= range.high; ++i) {
            if (pz.digitused[i] == 1) continue;
            pz.letterdigit[letter] = i;
            pz.digitused[i] = 1;
            take(i);
            pz.letterdigit[letter] = -1;
            pz.digitused[i] = -1;
        }
    }
}

// The same rule for one digit x, as a replay asks it: does cell c take x?
// A free letter that takes it is bound to it (the caller puts the letter
// tables back); x is taken exactly where ForEachCellDigit would offer it.
inline bool TakeCellDigit(puzzledata& pz, char c, int x, digitrange range, bool boundinrange) {
    if (IsDigitCell(c)) return x == c - '0';
    if (IsLetterCell(c) && pz.letterdigit[c - 'A'] >= 0) {
        return x == pz.letterdigit[c - 'A'] && (!boundinrange || (x >= range.low && x <= range.high));
    }
    if (x < range.low || x > range.high) return false;
    if (c == '*') return x != pz.conditiondigit;
    if (!IsLetterCell(c) || pz.digitused[x] == 1) return false;
    pz.letterdigit[c - 'A'] = x;
    pz.digitused[x] = 1;
    return true;
}

// A complete multiplicand goes on to the multiplier only when it divides a
// fully shown product and lies in the range that the partial rows allow.
inline bool MultiplicandAcceptable(const puzzledata& pz, int64_t multiplicand) {
    if (multiplicand <= 0) return false;
    if (pz.productvalue > 0 && pz.productvalue % multiplicand != 0) return false;
    const puzzlerow& row = pz.rows[multiplicandrow];
    if (pz.haspartials && (multiplicand < row.minvalue || multiplicand > row.maxvalue)) return false;
    return true;
}
