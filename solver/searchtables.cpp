// solver/searchtables.cpp: reading the prepared puzzle into the tables of
// the faster engines, the checkpoint they share, and the test that cuts a
// multiplicand prefix.
#include "solver/searchtables.h"

#include "core/appstate.h"
#include "solver/search.h"
#include "solver/searchrules.h"

namespace searchtables {

namespace {


}  // namespace

// A copy, so a prefix can be tested without writing to app.puzzle. A free letter keeps -1, and a
// released digit also holds -1 in digitused, so only an exact 1 counts as used.
letters BoundLetters() {
    letters bound{};
    for (int i = 0; i < maxmasks; ++i) bound.digit[i] = static_cast<int8_t>(app.puzzle.letterdigit[i]);
    for (int d = 0; d < 10; ++d) bound.used[d] = app.puzzle.digitused[d] == 1;
    return bound;
}

// Needs t.n and t.condition set. The row is read from the left, so that a letter's first sighting
// is its leftmost cell, while the tables count from the units: with n = 3, p = 0 fills j = 2.
void ReadMultiplicand(tables& t) {
    const puzzledata& pz = app.puzzle;
    const puzzlerow& row = pz.rows[multiplicandrow];
    bool seen[maxmasks] = {};
    for (int p = 0; p < t.n; ++p) {
        const int j = t.n - 1 - p;
        const int8_t c = CellCode(row.cells[p]);
        const auto [low, high] = MultiplicandCellRange(pz, p);
        t.mcell[j] = c;
        if (c >= 0 && c <= 9) {
            t.mallowed[j] = static_cast<uint16_t>(1u << c);
        } else if (c == cellstar) {
            t.mallowed[j] = DigitRange(low, high) & ~DigitRange(t.condition, t.condition);
        } else {
            // Only a letter's leftmost cell is held to its range; the plain
            // search takes the bound digit at the others.
            const bool leftmost = !seen[c - firstletter];
            seen[c - firstletter] = true;
            t.mallowed[j] = leftmost ? DigitRange(low, high) : alldigits;
        }
    }
}

void ReadMultiplier(tables& t) {
    const puzzledata& pz = app.puzzle;
    const puzzlerow& row = pz.rows[multiplierrow];
    for (int k = 0; k < t.m; ++k) {
        const int p = t.m - 1 - k;
        const int8_t c = CellCode(row.cells[p]);
        const auto [low, high] = MultiplierCellRange(pz, p);
        t.rcell[k] = c;
        // A shown digit stands even outside the range. A letter is held to the range in each of
        // its cells, unlike in the multiplicand, because the plain search passes boundinrange as
        // true for the multiplier.
        if (c >= 0 && c <= 9) {
            t.rallowed[k] = static_cast<uint16_t>(1u << c);
        } else {
            t.rallowed[k] = DigitRange(low, high);
            if (c == cellstar) t.rallowed[k] &= ~DigitRange(t.condition, t.condition);
        }
    }
}

// The multiplicands whose product with d fits row k: its shown leading
// digits and length, and for a hidden multiplier digit the row's range that
// the plain search divides by the multiplicand.
void ReadFits(tables& t) {
    const puzzledata& pz = app.puzzle;
    for (int k = 0; k < t.m; ++k) {
        const pattern& row = t.partial[k];
        const bool hidden = !(t.rcell[k] >= 0 && t.rcell[k] <= 9);
        int64_t low = row.low, high = row.high;
        // The plain search takes a shown multiplier digit without asking its range, so narrowing
        // by minvalue and maxvalue there could cut solutions it records.
        if (hidden) {
            low = std::max(low, pz.partial(k).minvalue);
            high = std::min(high, pz.partial(k).maxvalue);
        }
        for (int d = 1; d <= 9; ++d) {
            // For a row from 100 to 999 and d = 7, the multiplicands 15 to 142 fit. The floor of 1
            // keeps out 0, which MultiplicandAcceptable refuses.
            t.fitlow[k][d] = std::max<int64_t>(CeilDiv(low, d), 1);
            t.fithigh[k][d] = FloorDiv(high, d);
            // This can empty the mask, even a shown digit's, and PrefixFeasible then refuses every
            // prefix. Digit 0 is not tried here and keeps its bit.
            if (t.fitlow[k][d] > t.fithigh[k][d]) t.rallowed[k] &= static_cast<uint16_t>(~(1u << d));
        }
    }
}

void BuildTables(tables& t) {
    const puzzledata& pz = app.puzzle;
    t.n = std::clamp(pz.rows[multiplicandrow].length, 1, maxcells);
    t.m = std::clamp(pz.rows[multiplierrow].length, 1, maxcells);
    t.partials = pz.haspartials;
    t.columns = t.partials ? t.n : std::max(t.n, t.m);
    t.condition = pz.conditiondigit;
    // The order matters: ReadFits reads the patterns and clears bits in the masks that
    // ReadMultiplier fills.
    ReadPattern(pz.rows[productrow], t.product);
    ReadMultiplicand(t);
    ReadMultiplier(t);
    if (t.partials) {
        for (int k = 0; k < t.m; ++k) ReadPattern(pz.partial(k), t.partial[k]);
        ReadFits(t);
    }
    t.mlow = 1;
    t.mhigh = app.tenpowers[t.n] - 1;
    if (t.partials) {
        t.mlow = std::max(t.mlow, pz.rows[multiplicandrow].minvalue);
        t.mhigh = std::min(t.mhigh, pz.rows[multiplicandrow].maxvalue);
    }
    // A multiplicand has to divide a shown product, so it cannot exceed it.
    if (pz.productvalue > 0) t.mhigh = std::min(t.mhigh, pz.productvalue);

    for (int j = 0; j < t.columns; ++j) {
        // In columns past the multiplicand's top digit the base stays at 10^n, as the low part is
        // then the whole multiplicand.
        t.base[j] = app.tenpowers[std::min(j + 1, t.n)];
        if (!t.partials) continue;
        for (int k = 0; k < t.m; ++k) {
            for (int d = 1; d <= 9; ++d) {
                // Splits each bound at column j. A low bound of 143 at base 10 gives 14 and 3: a
                // multiplicand reaches it when its high part is above 14, or is 14 with a low part
                // of at least 3.
                t.qlow[j][k][d] = t.fitlow[k][d] / t.base[j];
                t.rlow[j][k][d] = t.fitlow[k][d] % t.base[j];
                t.qhigh[j][k][d] = t.fithigh[k][d] / t.base[j];
                t.rhigh[j][k][d] = t.fithigh[k][d] % t.base[j];
            }
        }
    }
}

// The block's bounds on the multiplicand's open high part after each column.
void BuildHighParts(tables& t) {
    for (int j = 0; j < t.columns; ++j) {
        int64_t low = 0, high = 0;
        // From the multiplicand's top column on, no cell is open above j and both bounds stay 0.
        for (int i = t.n - 1; i > j; --i) {
            low = low * 10 + LowestDigit(t.mallowed[i]);
            high = high * 10 + HighestDigit(t.mallowed[i]);
        }
        t.hlow[j] = low;
        t.hhigh[j] = high;
    }
}

void Checkpoint() {
    if (app.checkpointdepth >= 0) {
        PassCheckpoint(true);
    } else {
        PassAbortPlace();
    }
}

// Multiplicands whose leading p cells hold `cells` (letters as bound): can
// one of them meet its own range, the product's and every partial row's?
bool PrefixFeasible(const tables& whole, const int8_t* cells, const letters& bound, int p) {
    const int n = whole.n;
    int64_t low = 0, high = 0;
    for (int i = 0; i < n; ++i) {
        const int j = n - 1 - i;
        uint16_t allowed = whole.mallowed[j];
        if (i < p) {
            int8_t c = cells[j];
            // A letter still free gives -1, which leaves the cell's mask as it was.
            if (c >= firstletter) c = bound.digit[c - firstletter];
            if (c >= 0 && c <= 9) allowed &= static_cast<uint16_t>(1u << c);
        }
        if (allowed == 0) return false;
        low = low * 10 + LowestDigit(allowed);
        high = high * 10 + HighestDigit(allowed);
    }
    low = std::max(low, whole.mlow);
    high = std::min(high, whole.mhigh);
    if (low > high) return false;

    int64_t rmin = 0, rmax = 0;
    for (int k = whole.m - 1; k >= 0; --k) {
        if (whole.rallowed[k] == 0) return false;
        rmin = rmin * 10 + LowestDigit(whole.rallowed[k]);
        rmax = rmax * 10 + HighestDigit(whole.rallowed[k]);
    }
    // With a product from 10000 to 99999 and multipliers from 20 to 99, the multiplicand lies from
    // 102 to 4999. A multiplier that may be 0 gives no upper bound, and the tests on rmin and rmax
    // also keep the divisions from dividing by zero.
    if (rmax > 0 && whole.product.length > 0) {
        low = std::max(low, CeilDiv(whole.product.low, rmax));
        if (rmin > 0) high = std::min(high, whole.product.high / rmin);
        if (low > high) return false;
    }
    if (!whole.partials) return true;
    for (int k = 0; k < whole.m; ++k) {
        const uint16_t mask = whole.rallowed[k];
        // Digit 0 gives a partial product of 0 for every multiplicand and has no entry in the
        // fits, so a row that may take it narrows nothing.
        if (mask & 1u) continue;
        int64_t hullmin = INT64_MAX, hullmax = INT64_MIN;
        for (uint16_t rest = mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            const int64_t from = std::max(low, whole.fitlow[k][d]);
            const int64_t to = std::min(high, whole.fithigh[k][d]);
            if (from > to) continue;
            // The hull spans gaps: fits of 100 to 150 and 300 to 350 give 100 to 350, though 200
            // fits neither digit. A true result therefore means only that the prefix is not ruled
            // out.
            hullmin = std::min(hullmin, from);
            hullmax = std::max(hullmax, to);
        }
        // Holds when no digit's fit met the interval, as the hull then keeps its inverted starting
        // values. Otherwise the narrowed interval carries over to the next row.
        if (hullmin > hullmax) return false;
        low = hullmin;
        high = hullmax;
    }
    return true;
}

}  // namespace searchtables
