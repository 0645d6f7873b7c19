// solver/columns/columns.cpp: the column search inside one interval. The
// multiplicand is decided from its units digit up. After column j its low
// j+1 digits are known, and with them the low j+1 digits of every partial
// product M·d: for each multiplier digit k the engine keeps the set of
// digits d whose partial product still fits partial row k, so the
// multiplier digits are narrowed without being branched on. The product's
// low digits are checked whenever the multiplier digits below them are
// settled (always, in a puzzle without partial rows, where the multiplier
// digits are branched on column by column). Each step also checks that some
// multiplicand with these low digits and the cells still open lies in the
// range that the rows' lengths and shown digits leave; that is what cuts
// long, mostly hidden multiplicands short.
//
// Every cut is a consequence of the plain search's rules (the letter checks
// only ever compare with letters already bound; the switchable rules live in
// cuts/, one header each), and every complete
// candidate is replayed through those rules (solver/replay.h), so the
// solutions are exactly the plain search's.
#include "solver/columnsearch.h"

#include <algorithm>
#include <bit>

#include "core/appstate.h"
#include "solver/checkpoint.h"
#include "solver/columns/admitteddigits.h"
#include "solver/columns/cuts/admits.h"
#include "solver/columns/cuts/hulls.h"
#include "solver/columns/cuts/rowdigits.h"
#include "solver/columns/engine.h"
#include "solver/columns/settleddigits.h"
#include "solver/maskstate.h"
#include "solver/replay.h"
#include "solver/search.h"

namespace columnengine {

void CountWalkNode(engine& e) {
    if (e.sharedby == nullptr && !e.probing && ++e.walknodes % 1024 == 0) PassRaceBudget();
}

void CountStep(engine& e) {
    if (e.sharedby != nullptr) {
        CountThreadStep(e);
    } else {
        PumpEvents();
        if (++e.nodes % app.columnlimits.stepsperprogress == 0 && !e.probing) {
            Checkpoint();
        } else if (e.nodes % 1024 == 0 && !e.probing) {
            // Steps that walk many multipliers each: a race's turn is
            // looked at more often than the checkpoint.
            PassRaceBudget();
        }
    }
    if (++e.intervalsteps > e.steplimit && e.bounded) throw intervaloverflow{false};
}

namespace {


// Reads digit j of every partial product M·d; at the last column also its
// length and leading digit. False when some multiplier digit has no d left.
// Rows whose cell in this column says nothing (a `*`) are passed over.
bool ReadPartialColumn(const tables& t, level& s, int j, int x) {
    // Digit j of M·d, the same in every row, and the carry on; only for the
    // digits some row may still take, since the others never come back.
    int digit[10];
    uint16_t live = 0;
    for (int k = 0; k < t.multipliercells; ++k) live |= s.digitsleft[k];
    for (uint16_t rest = live; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        const int d = std::countr_zero(rest);
        const int sum = x * d + s.partialcarry[d];
        digit[d] = sum % 10;
        s.partialcarry[d] = static_cast<uint8_t>(sum / 10);
    }
    const bool last = j == t.multiplicandcells - 1;
    for (int k = 0; k < t.multipliercells; ++k) {
        const pattern& row = t.partial[k];
        if (!last && row.at[j] == cellstar) continue;
        uint16_t mask = s.digitsleft[k];
        for (uint16_t rest = mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            bool fits = Admits(row.at[j], digit[d], s.bound, t.condition);
            if (fits && last) {
                const int64_t value = s.lowdigits * d;
                const int top = s.partialcarry[d];  // the digit left of column j
                if (value == 0) {
                    fits = row.length <= 1;
                } else if (top > 0) {
                    fits = row.length == t.multiplicandcells + 1 && Admits(row.at[t.multiplicandcells], top, s.bound, t.condition);
                } else {
                    int length = 0;
                    for (int64_t v = value; v > 0; v /= 10) ++length;
                    fits = length == row.length;
                }
            }
            if (!fits) mask &= static_cast<uint16_t>(~(1u << d));
        }
        if (mask == 0) return false;
        s.digitsleft[k] = mask;
    }
    return true;
}

// Product digit j from the multiplicand and multiplier digits up to j.
bool TakeProductDigit(engine& e, level& s, int j) {
    const tables& t = e.t;
    const int64_t sum = ColumnSum(e, j, s.productcarry);
    s.productcarry = sum / 10;
    return Take(t.product.at[j], static_cast<int>(sum % 10), s.bound, t.condition);
}

// Checks the product's digits through column j once every multiplier digit
// below them is settled; from scratch when they settled only now.
bool ReadProductColumn(engine& e, level& s, int j) {
    const tables& t = e.t;
    if (s.productknown) {
        const int digit = SettledDigit(t, s, j);
        if (digit < 0) {
            s.productknown = false;
            return true;
        }
        e.multiplierdigit[j] = digit;
        return TakeProductDigit(e, s, j);
    }
    for (int k = 0; k <= j; ++k) {
        const int digit = SettledDigit(t, s, k);
        if (digit < 0) return true;
        e.multiplierdigit[k] = digit;
    }
    s.productknown = true;
    s.productcarry = 0;
    for (int i = 0; i <= j; ++i) {
        if (!TakeProductDigit(e, s, i)) return false;
    }
    return true;
}

// Digit j of the product of the multiplicand's digits through column j,
// `low`, and a multiplier: the product's digits through column j are those
// of the whole multiplicand's product.
int LowProductDigit(int64_t low, int64_t multiplier, int j) {
    int64_t product;
    if (!__builtin_mul_overflow(low, multiplier, &product)) return static_cast<int>(product / app.tenpowers[j] % 10);
    const unsigned __int128 wide = static_cast<unsigned __int128>(low) * static_cast<uint64_t>(multiplier);
    return static_cast<int>(wide / static_cast<uint64_t>(app.tenpowers[j]) % 10);
}

// Product digit j for every multiplier the block's joint set still holds,
// while some multiplier digits below j are open: multipliers whose digit
// the product does not admit are dropped, and the open digits narrowed to
// what the multipliers left use. A product cell that takes any digit drops
// none; there the set is gone through only when the column narrowed the
// open digits.
bool ReadProductJointly(engine& e, level& s, int j) {
    const tables& t = e.t;
    jointlevel& joint = e.joints[j + 1];
    joint = e.joints[j];
    const int8_t cell = t.product.at[j];
    const bool cuts = cell != cellstar || t.condition >= 0;
    if (!cuts && std::equal(s.digitsleft, s.digitsleft + t.multipliercells, e.levels[j].digitsleft)) return true;
    uint16_t used[maxcells] = {};
    bool any = false;
    for (int word = 0; word < 2; ++word) {
        for (uint64_t rest = joint.set[word]; rest != 0; rest &= rest - 1) {
            const int c = word * 64 + std::countr_zero(rest);
            const uint8_t* digit = e.jointdigit[c];
            bool fits = true;
            for (int k = 0; k < t.multipliercells && fits; ++k) fits = s.digitsleft[k] >> digit[k] & 1u;
            if (!fits || (cuts && !Admits(cell, LowProductDigit(s.lowdigits, e.jointvalue[c], j), s.bound, t.condition))) {
                joint.set[word] &= ~(uint64_t{1} << (c - word * 64));
                continue;
            }
            for (int k = 0; k < t.multipliercells; ++k) used[k] |= static_cast<uint16_t>(1u << digit[k]);
            any = true;
        }
    }
    if (!any) return false;
    for (int k = 0; k < t.multipliercells; ++k) s.digitsleft[k] &= used[k];
    return true;
}

// Some multiplicand with these low digits must lie in every range: its own,
// the product's divided by the multiplier's range, and for each multiplier
// digit the union over its digits d of the range that lets M·d fit its row.
// Digits d whose range is missed are dropped.
// Ranges that hold the whole block are not tested again (tables::cuttingdigits).
bool RangesMeet(const tables& t, level& s, int j) {
    const int64_t low = s.lowdigits, base = t.base[j];
    int64_t hmin = t.highpartlow[j], hmax = t.highparthigh[j];
    // The level's range is the block's until a column narrows it.
    if (t.ownrangecuts || s.multiplicandlow > t.multiplicandlow || s.multiplicandhigh < t.multiplicandhigh) {
        hmin = std::max(hmin, CeilDiv(s.multiplicandlow - low, base));
        hmax = std::min(hmax, FloorDiv(s.multiplicandhigh - low, base));
        if (hmin > hmax) return false;
    }
    if ((t.parts & parthulls) && !HullsMeet(t, s, j, low, base, hmin, hmax)) return false;
    if (!(t.parts & partrowdigits)) {
    } else if (RowDigitsDue(t, s, base * (hmax - hmin + 1))) {
        if (!RowDigitsMeet(t, s, low, base, hmin, hmax)) return false;
        s.digitstestedover = base * (hmax - hmin + 1);
        s.productdigitstested = ProductDigitsTestable(t, s);
    } else if (RowsNarrowed(t, s) && !RowDigitsMeet(t, s, low, base, hmin, hmax, false)) {
        return false;
    }
    // Keep what the ranges left for the columns above.
    s.multiplicandlow = std::max(s.multiplicandlow, low + base * hmin);
    s.multiplicandhigh = std::min(s.multiplicandhigh, low + base * hmax);
    return true;
}

// Multiplicand digit x in column j.
bool TakeMultiplicandDigit(const tables& t, level& s, int j, int x) {
    if (j >= t.multiplicandcells) return x == 0;
    if (!(t.multiplicanddigits[j] >> x & 1u)) return false;
    return Take(t.multiplicandcell[j], x, s.bound, t.condition);
}

void FinishMultiplicand(engine& e, const level& s);
bool FinishFixedColumns(engine& e, int j);

}  // namespace

// Fills levels[j + 1] for the child (x, y); false when the child is cut.
bool MakeChild(engine& e, int j, int x, int y) {
    const tables& t = e.t;
    level& s = e.levels[j + 1];
    s = e.levels[j];
    if (!TakeMultiplicandDigit(t, s, j, x)) return false;
    e.multiplicanddigit[j] = j < t.multiplicandcells ? x : 0;
    if (j < t.multiplicandcells) s.lowdigits += x * app.tenpowers[j];
    if (BranchesOnMultiplier(t, j)) {
        if (!Take(t.multipliercell[j], y, s.bound, t.condition)) return false;
        s.digitsleft[j] = static_cast<uint16_t>(1u << y);
    }
    if (t.partials && !ReadPartialColumn(t, s, j, x)) return false;
    if (e.joint && !ReadProductJointly(e, s, j)) return false;
    if (!ReadProductColumn(e, s, j)) return false;
    return RangesMeet(t, s, j);
}

uint16_t ChildDigits(const engine& e, int j) {
    const tables& t = e.t;
    if (j >= t.multiplicandcells) return 1;
    if (!(t.parts & partadmits)) return t.multiplicanddigits[j];
    uint16_t digits = static_cast<uint16_t>(t.multiplicanddigits[j] & ProductAdmits(e, j) & RangeAdmits(e, j));
    if (t.partials && digits != 0) digits &= PartialRowsAdmit(e, j);
    return digits;
}

uint16_t ChildMultipliers(const engine& e, int j) {
    return BranchesOnMultiplier(e.t, j) ? e.levels[j].digitsleft[j] : uint16_t{1};
}

void SearchColumn(engine& e, int j) {
    if (j == e.t.columns) {
        FinishMultiplicand(e, e.levels[j]);
        return;
    }
    CountStep(e);
    if (((e.t.parts & partfixedcolumns) && FinishFixedColumns(e, j)) || FinishByJumps(e, j)) return;
    const uint16_t multipliers = ChildMultipliers(e, j);
    const uint16_t digits = ChildDigits(e, j);
    for (uint16_t xs = digits; xs != 0; xs &= static_cast<uint16_t>(xs - 1)) {
        const int x = std::countr_zero(xs);
        for (uint16_t rest = multipliers; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            if (MakeChild(e, j, x, std::countr_zero(rest))) SearchColumn(e, j + 1);
        }
    }
}


namespace {

// The multiplier when the columns settled every digit of it and checked
// the product through their own columns, else -1.
int64_t SettledMultiplier(engine& e, const level& s) {
    const tables& t = e.t;
    if (!s.productknown || t.columns < t.multipliercells) return -1;
    int64_t multiplier = 0;
    for (int k = t.multipliercells - 1; k >= 0; --k) {
        const int digit = SettledDigit(t, s, k);
        if (digit < 0) return -1;
        e.multiplierdigit[k] = digit;
        multiplier = multiplier * 10 + digit;
    }
    return multiplier;
}

void FinishMultiplicand(engine& e, const level& s) { FinishComplete(e, s, s.lowdigits, SettledMultiplier(e, s)); }

// Are the multiplicand's digits above column j the same for every
// multiplicand level j leaves? They are when the range left is so narrow
// that they are its high part: the block's leading cells fix them, or an
// interval of a solution-heavy puzzle, or a shown leading product digit.
// Then `upper` is the number they make.
bool FixedAbove(const tables& t, const level& s, int j, int64_t& upper) {
    upper = 0;
    if (j + 1 >= t.multiplicandcells) return true;
    const int64_t place = app.tenpowers[j + 1];
    if (s.multiplicandhigh - s.multiplicandlow >= place) return false;
    upper = s.multiplicandlow / place;
    return upper == s.multiplicandhigh / place;
}

// Drops from each multiplier digit's set the digits d whose partial
// product M·d its row cannot show, for a complete multiplicand M: what the
// columns above would have narrowed, and more. A set holding 0 is left as
// it is (a zero digit's row is not a multiple to compare). False when a set
// is left empty.
bool RowsShowMultiples(const tables& t, level& s, int64_t multiplicand) {
    if (!t.partials) return true;
    for (int k = 0; k < t.multipliercells; ++k) {
        uint16_t mask = s.digitsleft[k];
        if (mask & 1u) continue;
        for (uint16_t rest = mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            if (!ShowsDigits(t.partial[k], multiplicand * d)) mask &= static_cast<uint16_t>(~(1u << d));
        }
        if (mask == 0) return false;
        s.digitsleft[k] = mask;
    }
    return true;
}

// Column j's children when the digits above it are fixed: each digit x the
// column admits completes the multiplicand, which needs no more column
// steps, only its range and the replay. Solution-heavy puzzles spend most
// of their steps in those columns otherwise, and so do long multiplicands
// whose multiplier stays open to the last column: there the rows are held
// against the complete multiplicand at once, which narrows its multiplier
// digits as far as the columns above would.
bool FinishFixedColumns(engine& e, int j) {
    const tables& t = e.t;
    const level& s = e.levels[j];
    int64_t upper;
    if (!FixedAbove(t, s, j, upper)) return false;
    const int64_t multiplier = SettledMultiplier(e, s);
    if (multiplier < 0 && j >= t.multiplicandcells) return false;
    const int64_t high = j < t.multiplicandcells ? upper * app.tenpowers[j + 1] : 0;
    for (uint16_t xs = ChildDigits(e, j); xs != 0; xs &= static_cast<uint16_t>(xs - 1)) {
        int64_t multiplicand = s.lowdigits;
        if (j < t.multiplicandcells) multiplicand += std::countr_zero(xs) * app.tenpowers[j] + high;
        if (multiplicand < s.multiplicandlow || multiplicand > s.multiplicandhigh) continue;
        if (multiplier >= 0) {
            FinishComplete(e, s, multiplicand, multiplier);
            continue;
        }
        level& complete = e.levels[j + 1];
        complete = s;
        if (RowsShowMultiples(t, complete, multiplicand)) FinishComplete(e, complete, multiplicand, -1);
    }
    e.ran |= partfixedcolumns;
    return true;
}

}  // namespace

bool DigitsAboveFixed(const engine& e, int j) {
    int64_t upper;
    return j < e.t.multiplicandcells && FixedAbove(e.t, e.levels[j], j, upper);
}

}  // namespace columnengine
