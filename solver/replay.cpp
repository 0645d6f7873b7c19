// solver/replay.cpp: the plain search's decisions for one fixed pair, taken
// in the plain search's own order so that letter bindings, ranges and the
// condition behave exactly as they do there.
#include "solver/replay.h"

#include <algorithm>

#include "core/appstate.h"
#include "puzzle/digitbytes.h"
#include "solver/match.h"
#include "solver/search.h"
#include "solver/searchrules.h"

namespace {

// Partial row k's test of the multiple by `digit`, where the row holds no
// letter: its length, its range where the cell is hidden, and its shown
// digits.
bool LetterlessRowAccepts(const matchplan& plan, int64_t multiplicand, int k, int digit) {
    const int64_t partialvalue = multiplicand * digit;  // below 10^18 * 9 < 2^63
    if (partialvalue < plan.partialleast[k] || partialvalue > plan.partialmost[k]) return false;
    return ShowsPlannedDigits(plan, firstpartialrow + k, partialvalue);
}

// The partial rows' tests of the multiples by the multiplier's digits. The
// verdicts are kept from a multiplicand's second multiplier on: most
// multiplicands of a puzzle with few solutions come with one.
bool LetterlessRowsAccept(const matchplan& plan, int64_t multiplicand, const int* digits, int m,
                          rowverdicts* verdicts) {
    if (verdicts == nullptr || verdicts->multiplicand != multiplicand) {
        if (verdicts != nullptr) {
            verdicts->multiplicand = multiplicand;
            verdicts->kept = false;
        }
        for (int k = 0; k < m; ++k) {
            if (!LetterlessRowAccepts(plan, multiplicand, k, digits[k])) return false;
        }
        return true;
    }
    if (!verdicts->kept) {
        verdicts->kept = true;
        std::fill(verdicts->tested, verdicts->tested + m, uint16_t{0});
    }
    for (int k = 0; k < m; ++k) {
        const auto bit = static_cast<uint16_t>(1u << digits[k]);
        if (!(verdicts->tested[k] & bit)) {
            verdicts->tested[k] |= bit;
            if (LetterlessRowAccepts(plan, multiplicand, k, digits[k])) {
                verdicts->accepted[k] |= bit;
            } else {
                verdicts->accepted[k] &= static_cast<uint16_t>(~bit);
            }
        }
        if (!(verdicts->accepted[k] & bit)) return false;
    }
    return true;
}

// The multiplier's tests where no row but the multiplicand holds a letter
// (see matchplan): they bind nothing, so the order they are made in cannot
// matter. They write nothing but the caller's own verdicts, so that the
// column search's threads may make them side by side.
bool LetterlessAcceptsMultiplier(int64_t multiplicand, int64_t multiplier, const int* digits, int m,
                                 rowverdicts* verdicts) {
    const matchplan& plan = app.matches;
    for (int k = 0; k < m; ++k) {
        if (!(plan.multiplierdigits[k] >> digits[k] & 1u)) return false;
    }
    if (app.puzzle.haspartials && !LetterlessRowsAccept(plan, multiplicand, digits, m, verdicts)) return false;
    int64_t product;
    if (__builtin_mul_overflow(multiplicand, multiplier, &product)) return false;
    if (product < plan.productleast || product > plan.productmost) return false;
    return ShowsPlannedDigits(plan, productrow, product);
}

// The multiplicand's cells that do not take every digit (see matchplan):
// a few are read by a division each, more all at once as digit bytes.
bool RestrictedCellsHold(const matchplan& plan, int n, int64_t multiplicand) {
    auto holds = [&](int fromunits, int digit) { return plan.multiplicanddigits[n - 1 - fromunits] >> digit & 1u; };
    if (plan.restrictedcells <= matchplan::fewdigits) {
        for (int i = 0; i < plan.restrictedcells; ++i) {
            const int fromunits = plan.restrictedcell[i];
            if (!holds(fromunits, static_cast<int>(multiplicand / app.tenpowers[fromunits] % 10))) return false;
        }
        return true;
    }
    const digitbytes digits = DigitBytes(static_cast<uint64_t>(multiplicand));
    for (int i = 0; i < plan.restrictedcells; ++i) {
        if (!holds(plan.restrictedcell[i], DigitAt(digits, plan.restrictedcell[i]))) return false;
    }
    return true;
}

// The multiplicand's letters, bound by the cell rules from the left. Kept
// out of line: a multiplicand without letters pays only for the count test.
[[gnu::noinline]] bool LetterCellsTake(const matchplan& plan, const puzzlerow& row, int n, int64_t multiplicand) {
    for (int i = 0; i < plan.lettercells; ++i) {
        const int p = plan.lettercell[i];
        const int x = static_cast<int>(multiplicand / app.tenpowers[n - 1 - p] % 10);
        if (!TakeCellDigit(app.puzzle, row.cells[p], x, MultiplicandCellRange(app.puzzle, p), false)) return false;
    }
    return true;
}

}  // namespace

bool PlainAcceptsMultiplicand(int64_t multiplicand) {
    puzzledata& pz = app.puzzle;
    puzzlerow& row = pz.rows[multiplicandrow];
    const int n = row.length;
    if (multiplicand <= 0 || n < 1 || n > maxcells || multiplicand >= app.tenpowers[n]) return false;
    const matchplan& plan = app.matches;
    if (plan.multiplicandfixed) {
        if (multiplicand < plan.multiplicandleast || multiplicand > plan.multiplicandmost) return false;
        if (plan.restrictedcells > 0 && !RestrictedCellsHold(plan, n, multiplicand)) return false;
        if (plan.lettercells > 0 && !LetterCellsTake(plan, row, n, multiplicand)) return false;
    } else {
        int digits[maxcells];
        ReadLowDigits(multiplicand, n, digits);
        for (int p = 0; p < n; ++p) {
            if (!TakeCellDigit(pz, row.cells[p], digits[n - 1 - p], MultiplicandCellRange(pz, p), false)) return false;
        }
    }
    if (!plan.letterless) row.value = multiplicand;
    return MultiplicandAcceptable(pz, multiplicand);
}

bool PlainAcceptsMultiplier(int64_t multiplicand, int64_t multiplier, rowverdicts* verdicts, int* digits) {
    puzzledata& pz = app.puzzle;
    const puzzlerow& row = pz.rows[multiplierrow];
    const int m = row.length;
    if (multiplier < 0 || m < 1 || m > maxcells || multiplier >= app.tenpowers[m]) return false;
    ReadLowDigits(multiplier, m, digits);
    if (app.matches.multiplierletterless) return LetterlessAcceptsMultiplier(multiplicand, multiplier, digits, m, verdicts);
    for (int depth = 0; depth < m; ++depth) {
        const int k = app.multiplierorder[depth];
        const int t = m - 1 - k;
        const int x = digits[k];
        const int64_t partialvalue = multiplicand * x;  // below 10^18 * 9 < 2^63
        if (!TakeCellDigit(pz, row.cells[t], x, MultiplierDigitRangeHolding(pz, multiplicand, partialvalue, k), true)) return false;
        if (pz.haspartials) {
            if (MatchPartialRow(partialvalue, k) != 0) return false;
            pz.partial(k).value = partialvalue;
        }
    }
    pz.rows[multiplierrow].value = multiplier;
    int64_t product;
    if (__builtin_mul_overflow(multiplicand, multiplier, &product)) return false;
    if (MatchProduct(product) != 0) return false;
    pz.rows[productrow].value = product;
    return true;
}
