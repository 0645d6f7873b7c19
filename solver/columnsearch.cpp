// solver/columnsearch.cpp: the column search inside one interval. The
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
// only ever compare with letters already bound), and every complete
// candidate is replayed through those rules (solver/replay.h), so the
// solutions are exactly the plain search's.
#include "solver/columnsearch.h"

#include <algorithm>
#include <bit>

#include "core/appstate.h"
#include "solver/columnengine.h"
#include "solver/maskstate.h"
#include "solver/replay.h"
#include "solver/search.h"

searchlimits columnlimits;

namespace columnengine {

void CountStep(engine& e) {
    if (e.sharedby != nullptr) {
        CountThreadStep(e);
    } else {
        PumpEvents();
        if (++e.nodes % columnlimits.stepsperprogress == 0) Checkpoint();
    }
    if (++e.intervalsteps > e.steplimit && e.bounded) throw intervaloverflow{false};
}

void CutFound(engine& e) {
    if (e.found.empty()) throw intervaloverflow{true};
    // The multiplicand that starts the buffer's higher half.
    std::vector<int64_t>& multiplicands = e.cutspare;
    multiplicands.clear();
    for (const candidate& c : e.found) multiplicands.push_back(c.multiplicand);
    const auto middle = multiplicands.begin() + static_cast<std::ptrdiff_t>(multiplicands.size() / 2);
    std::nth_element(multiplicands.begin(), middle, multiplicands.end());
    int64_t cut = *middle - 1;
    if (cut < e.t.multiplicandlow) {
        // The lower half is one multiplicand's: keep it whole, if it leaves room.
        cut = *middle;
        const bool freesroom =
            std::any_of(e.found.begin(), e.found.end(), [cut](const candidate& c) { return c.multiplicand > cut; });
        if (!freesroom) throw intervaloverflow{true};
    }
    // Kept in the order found, so that a walk can still take back its own.
    std::size_t kept = 0, keptbeforewalk = 0;
    for (std::size_t i = 0; i < e.found.size(); ++i) {
        if (e.found[i].multiplicand > cut) continue;
        if (i < e.walkmark) ++keptbeforewalk;
        e.found[kept++] = e.found[i];
    }
    e.found.resize(kept);
    e.walkmark = keptbeforewalk;
    e.foundcut = cut;
}

namespace {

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
constexpr digitsgivingtable digitsgiving;

// The digits x whose (c + x·d) mod 10 the cell admits: the digit that x
// puts in a column where the other terms leave c. A letter's cell is asked
// digit by digit; the others are a table look-up, small enough to inline.
[[gnu::noinline]] uint16_t DigitsAdmittedByLetter(int8_t cell, int d, int c, const letters& bound, int condition) {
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

int SettledDigit(const tables& t, const level& s, int k) {
    if (k >= t.multipliercells) return 0;
    return IsSingleDigit(s.digitsleft[k]) ? std::countr_zero(s.digitsleft[k]) : -1;
}

// Column j of the product's sum: the carry in, and every product of a
// multiplicand digit i below `upto` and the multiplier digit that puts it in
// column j, the multiplier's digits read from `multiplier`.
template <typename Digit>
int64_t ColumnSum(const engine& e, int j, int64_t carry, const Digit* multiplier, int upto) {
    const tables& t = e.t;
    const int last = std::min({j, t.multiplicandcells - 1, upto - 1});
    for (int i = std::max(0, j - (t.multipliercells - 1)); i <= last; ++i) {
        carry += e.multiplicanddigit[i] * multiplier[j - i];
    }
    return carry;
}

// The same with every multiplicand digit and the settled multiplier digits.
int64_t ColumnSum(const engine& e, int j, int64_t carry) {
    return ColumnSum(e, j, carry, e.multiplierdigit, maxcells);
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

// Product digit j for every multiplier the block's joint set still holds,
// while some multiplier digits below j are open: multipliers whose digit
// the product does not admit are dropped, and the open digits narrowed to
// what the multipliers left use.
bool ReadProductJointly(engine& e, level& s, int j) {
    const tables& t = e.t;
    jointlevel& joint = e.joints[j + 1];
    joint = e.joints[j];
    const int8_t cell = t.product.at[j];
    uint16_t used[maxcells] = {};
    bool any = false;
    for (int word = 0; word < 2; ++word) {
        for (uint64_t rest = joint.set[word]; rest != 0; rest &= rest - 1) {
            const int c = word * 64 + std::countr_zero(rest);
            const uint8_t* digit = e.jointdigit[c];
            bool fits = true;
            for (int k = 0; k < t.multipliercells && fits; ++k) fits = s.digitsleft[k] >> digit[k] & 1u;
            const int sum = static_cast<int>(ColumnSum(e, j, joint.carry[c], digit, maxcells));
            if (!fits || !Admits(cell, sum % 10, s.bound, t.condition)) {
                joint.set[word] &= ~(uint64_t{1} << (c - word * 64));
                continue;
            }
            joint.carry[c] = static_cast<uint8_t>(sum / 10);
            for (int k = 0; k < t.multipliercells; ++k) used[k] |= static_cast<uint16_t>(1u << digit[k]);
            any = true;
        }
    }
    if (!any) return false;
    for (int k = 0; k < t.multipliercells; ++k) s.digitsleft[k] &= used[k];
    return true;
}

// The multiplicands low + base·H, H in [hmin, hmax], whose multiple by
// `factor` shows the row's shown digits: false when there are none, else
// [hmin, hmax] narrowed to the span between the first and the last whose
// multiple could. Tested only once the multiples are spread narrowly enough
// for the digits inside the row to cut them.
bool FitsRowDigits(const pattern& row, int64_t factor, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax) {
    const bool digit = factor <= 9;
    const int64_t mmin = std::max(low + base * hmin, digit ? row.lowover[factor] : CeilDiv(row.low, factor));
    const int64_t mmax = std::min(low + base * hmax, digit ? row.highover[factor] : row.high / factor);
    if (mmin > mmax) return false;
    if (factor * (mmax - mmin) >= row.innerspan) return true;
    const int64_t least = LeastFitFrom(row, factor * mmin);
    if (least < 0 || least > factor * mmax) return false;
    const int64_t most = GreatestFitTo(row, factor * mmax);
    hmin = std::max(hmin, CeilDiv(CeilDiv(least, factor) - low, base));
    hmax = std::min(hmax, FloorDiv(most / factor - low, base));
    return hmin <= hmax;
}

// For each digit d in `digits`, the multiplicands whose multiple by
// settled + d·step shows the row's digits (a multiple of 0 says nothing).
// Digits with none are dropped, and [hmin, hmax] becomes the span of what
// the others left; false when no digit is left.
bool FitEachDigit(const pattern& row, uint16_t& digits, int64_t settled, int64_t step, int64_t low, int64_t base,
                  int64_t& hmin, int64_t& hmax) {
    int64_t hullmin = INT64_MAX, hullmax = INT64_MIN;
    for (uint16_t rest = digits; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        const int d = std::countr_zero(rest);
        const int64_t factor = settled + d * step;
        int64_t from = hmin, to = hmax;
        if (factor > 0 && !FitsRowDigits(row, factor, low, base, from, to)) {
            digits &= static_cast<uint16_t>(~(1u << d));
            continue;
        }
        hullmin = std::min(hullmin, from);
        hullmax = std::max(hullmax, to);
    }
    if (digits == 0) return false;
    hmin = hullmin;
    hmax = hullmax;
    return true;
}

// The multiplier's settled digits as a number (0 at the digits still open),
// and how many are open; `open` is the last one found open.
int OpenMultiplierDigits(const tables& t, const level& s, int64_t& settled, int& open) {
    int count = 0;
    settled = 0;
    for (int k = t.multipliercells - 1; k >= 0; --k) {
        settled *= 10;
        if (IsSingleDigit(s.digitsleft[k])) {
            settled += std::countr_zero(s.digitsleft[k]);
        } else {
            open = k;
            ++count;
        }
    }
    return count;
}

// The product's inner digits can be tested once at most one multiplier
// digit is open.
bool ProductDigitsTestable(const tables& t, const level& s) {
    int64_t settled;
    int open;
    return OpenMultiplierDigits(t, s, settled, open) <= 1;
}

// The product's shown digits against the multiplicands left, once at most
// one multiplier digit is open: for each digit it may take, the multiplier
// is known; digits whose product cannot show them are dropped.
bool ProductDigitsMeet(const tables& t, level& s, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax) {
    int64_t settled;
    int open = -1;
    const int count = OpenMultiplierDigits(t, s, settled, open);
    if (count == 0) return settled == 0 || FitsRowDigits(t.product, settled, low, base, hmin, hmax);
    if (count > 1) return true;
    return FitEachDigit(t.product, s.digitsleft[open], settled, app.tenpowers[open], low, base, hmin, hmax);
}

// The rows' shown digits below their hidden ones, against the multiplicands
// left: the product's once at most one multiplier digit is open, and each
// partial row's for each digit d it may still take (digits that miss are
// dropped). With `everyrow` false only the rows whose digits narrowed since
// their last test are tested: the others would cut nothing new.
bool RowDigitsMeet(const tables& t, level& s, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax,
                   bool everyrow = true) {
    // A row whose inner digits all lie in the columns decided so far has had
    // them checked there: what is left of it is its range.
    const bool productchecked = s.productknown && t.product.innerspan <= base;
    if (t.product.innerspan > 0 && !productchecked && !ProductDigitsMeet(t, s, low, base, hmin, hmax)) return false;
    if (!t.partials) return true;
    for (int k = 0; k < t.multipliercells; ++k) {
        const pattern& row = t.partial[k];
        const uint16_t mask = s.digitsleft[k];
        if (row.innerspan <= base || (mask & 1u)) continue;
        if (!everyrow && mask == s.digitstestedfor[k]) continue;
        if (HighestDigit(mask) * base * (hmax - hmin) >= row.innerspan) continue;
        if (!FitEachDigit(row, s.digitsleft[k], 0, 1, low, base, hmin, hmax)) return false;
        s.digitstestedfor[k] = s.digitsleft[k];
    }
    return true;
}

// Has some partial row lost digits since its inner digits were last tested?
bool RowsNarrowed(const tables& t, const level& s) {
    if (!t.partials) return false;
    for (int k = 0; k < t.multipliercells; ++k) {
        if (s.digitsleft[k] != s.digitstestedfor[k] && t.partial[k].innerspan > 0) return true;
    }
    return false;
}

// The product's range and the partial rows' ranges, narrowing [hmin, hmax].
bool HullsMeet(const tables& t, level& s, int j, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax) {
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
        int64_t hullmin = INT64_MAX, hullmax = INT64_MIN;
        for (uint16_t rest = whole ? mask & t.cuttingdigits[k] : mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            const int64_t from = std::max(hmin, t.fitlowquotient[j][k][d] + (t.fitlowremainder[j][k][d] > low ? 1 : 0));
            const int64_t to = std::min(hmax, t.fithighquotient[j][k][d] - (t.fithighremainder[j][k][d] < low ? 1 : 0));
            if (from > to) {
                mask &= static_cast<uint16_t>(~(1u << d));
                continue;
            }
            hullmin = std::min(hullmin, from);
            hullmax = std::max(hullmax, to);
        }
        if (mask == 0) return false;
        s.digitsleft[k] = mask;
        if (whole) continue;
        hmin = hullmin;
        hmax = hullmax;
    }
    return true;
}

// The rows' digits are all tested again only when they may cut more than
// last time: the multiplicands left spread over a quarter of the width they
// spread over then, or the product's test became possible since. In
// between, the range they left is kept in the level, and only a row whose
// digits narrowed is tested again (RowsNarrowed).
bool RowDigitsDue(const tables& t, const level& s, int64_t width) {
    if (s.digitstestedover == 0 || width * 4 <= s.digitstestedover) return true;
    return !s.productdigitstested && t.product.innerspan > 0 && ProductDigitsTestable(t, s);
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
    if (!HullsMeet(t, s, j, low, base, hmin, hmax)) return false;
    if (RowDigitsDue(t, s, base * (hmax - hmin + 1))) {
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

// The children of a column: multiplicand digit x, and where the search
// branches on the multiplier, multiplier digit y (one child per pair, y = 0
// otherwise).
bool BranchesOnMultiplier(const tables& t, int j) { return t.branchmultiplier && j < t.multipliercells; }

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

namespace {

// The multiplicand digits x that column j's product digit admits, where
// that digit depends on x alone: the multiplier digits through column j
// are settled and the product digits below are checked. Saves setting up
// the children that the product would cut at once.
uint16_t ProductAdmits(const engine& e, int j) {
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
uint16_t RangeAdmits(const engine& e, int j) {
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
uint16_t PartialRowsAdmit(const engine& e, int j) {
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

}  // namespace

uint16_t ChildDigits(const engine& e, int j) {
    const tables& t = e.t;
    if (j >= t.multiplicandcells) return 1;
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
    if (FinishFixedColumns(e, j) || FinishByJumps(e, j)) return;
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

// Do the product's cells from column `from` up admit the digits of the
// multiplicand times the multiplier, through the last column a digit of it
// or of the product row could stand in? The columns below `from` are
// checked already.
bool ProductFitsFrom(const engine& e, const level& s, int from, int64_t multiplicand, int64_t multiplier) {
    const tables& t = e.t;
    int64_t product;
    if (__builtin_mul_overflow(multiplicand, multiplier, &product)) return false;
    int last = std::max(from, t.multiplicandcells + t.multipliercells - 2);
    while (last < maxcells && product >= app.tenpowers[last + 1]) ++last;
    // Most products miss a shown digit: those are read first, one by one.
    const uint32_t columns = ((2u << last) - 1) & ~((1u << from) - 1);
    if (!ShowsDigitsIn(t.product, static_cast<uint64_t>(product), columns)) return false;
    int digits[maxcells + 1];
    ReadLowDigits(product, last + 1, digits);
    for (int j = from; j <= last; ++j) {
        if (!Admits(t.product.at[j], digits[j], s.bound, t.condition)) return false;
    }
    return true;
}

// A pair whose product fits: replayed through the plain search's own rules,
// and kept with its key in the plain finding order when they accept it.
void KeepIfPlainAccepts(engine& e, int64_t multiplicand, int64_t multiplier) {
    const tables& t = e.t;
    if (multiplicand > e.foundcut) return;
    const maskscope saved;
    if (PlainAcceptsMultiplier(multiplicand, multiplier)) {
        int digits[maxcells];
        ReadLowDigits(multiplier, t.multipliercells, digits);
        int64_t key = 0;
        for (int depth = 0; depth < t.multipliercells; ++depth) key = key * 10 + digits[app.multiplierorder[depth]];
        if (e.bounded && e.found.size() >= columnlimits.mostbuffered) {
            CutFound(e);
            if (multiplicand > e.foundcut) return;
        }
        e.found.push_back({multiplicand, key, multiplier});
    }
}

// A complete multiplicand's multipliers, walked from the units digit up.
// The multipliers whose product with it lies in the product's range are
// [low, high]; the digits above each digit k can add from leastabove[k] to
// mostabove[k]. Taken from the units up, a multiplier's digits otherwise
// meet the product's range only at the last one: its leading digit would
// be tried in full, although the range leaves it one or two.
struct multiplierwalk {
    uint64_t multiplicand = 0;
    int units = 0;  // its units digit
    int64_t low = 0, high = INT64_MAX;
    int64_t leastabove[maxcells] = {}, mostabove[maxcells] = {};
    // The digits the leading multiplier digit may take when the columns
    // below leave r in its product column (M·below / 10^k ending in r),
    // within the reach whatever the digits below: a digit below it that
    // leaves it none is dropped at once. Looked at only where the product's
    // cell there can cut.
    bool leadingcuts = false;
    uint16_t leading[10] = {};
};

void FillLeading(const tables& t, const level& s, multiplierwalk& walk) {
    const int top = t.multipliercells - 1;
    const int64_t place = app.tenpowers[top];
    uint16_t reach = 0;
    for (uint16_t rest = s.digitsleft[top]; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        const int d = std::countr_zero(rest);
        if (d * place <= walk.high && d * place + place - 1 >= walk.low) reach |= static_cast<uint16_t>(1u << d);
    }
    for (int r = 0; r <= 9; ++r) {
        walk.leading[r] = reach ? reach & DigitsAdmittedBy(t.product.at[top], walk.units, r, s.bound, t.condition) : 0;
    }
}

multiplierwalk WalkOf(const tables& t, const level& s, int64_t multiplicand) {
    multiplierwalk walk;
    walk.multiplicand = static_cast<uint64_t>(multiplicand);
    walk.units = static_cast<int>(multiplicand % 10);
    if (t.product.length > 0 && multiplicand > 0) {
        walk.low = CeilDiv(t.product.low, multiplicand);
        walk.high = t.product.high / multiplicand;
    }
    for (int k = t.multipliercells - 2; k >= 0; --k) {
        const int64_t place = app.tenpowers[k + 1];
        walk.leastabove[k] = walk.leastabove[k + 1] + LowestDigit(s.digitsleft[k + 1]) * place;
        walk.mostabove[k] = walk.mostabove[k + 1] + HighestDigit(s.digitsleft[k + 1]) * place;
    }
    const int top = t.multipliercells - 1;
    walk.leadingcuts = top > 0 && (t.product.at[top] != cellstar || t.condition >= 0);
    if (walk.leadingcuts) FillLeading(t, s, walk);
    return walk;
}

// The digits d that multiplier digit k may take for a complete
// multiplicand M, the digits below k making `below`: those whose product
// digit in column k fits, and that leave some multiplier in the product's
// reach. `over` is M·below / 10^k: column k of M·(below + d·10^k) is
// (over + M·d) mod 10, whatever the digits above, and the next column's
// `over` is (over + M·d) / 10. Each digit's goes to `overs`; returns how
// many digits.
int LowDigitOptions(const tables& t, const level& s, const multiplierwalk& walk, int k, int64_t below, uint64_t over,
                    int* digits, uint64_t* overs) {
    const int64_t place = app.tenpowers[k];
    const uint16_t admitted =
        DigitsAdmittedBy(t.product.at[k], walk.units, static_cast<int>(over % 10), s.bound, t.condition);
    int count = 0;
    for (uint16_t left = s.digitsleft[k] & admitted; left != 0; left &= static_cast<uint16_t>(left - 1)) {
        const int d = std::countr_zero(left);
        const int64_t multiplier = below + d * place;
        if (multiplier + walk.leastabove[k] > walk.high) break;  // so is every higher digit
        if (multiplier + walk.mostabove[k] < walk.low) continue;
        // Below 10·M, which fits: the multiplicand has at most 18 digits.
        const uint64_t sum = over + walk.multiplicand * static_cast<uint64_t>(d);
        if (walk.leadingcuts && k + 2 == t.multipliercells && walk.leading[sum / 10 % 10] == 0) continue;
        digits[count] = d;
        overs[count++] = sum / 10;
    }
    return count;
}

// (a·b) mod m, without overflow.
uint64_t MultiplyMod(uint64_t a, uint64_t b, uint64_t m) {
    uint64_t product;
    if (!__builtin_mul_overflow(a, b, &product)) return product % m;
    return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % m);
}

// The high parts for the complete multiplicand: every combination of the
// digits from the split up that the sets leave and that some low part can
// take into the product's reach, with its multiple's residue.
void BuildHighParts(engine& e, const level& s, const multiplierwalk& walk) {
    const tables& t = e.t;
    const tables::splitwindow& w = t.windows[e.splitat];
    int64_t leastlow = 0, mostlow = 0;
    for (int k = 0; k < e.splitat; ++k) {
        leastlow += LowestDigit(s.digitsleft[k]) * app.tenpowers[k];
        mostlow += HighestDigit(s.digitsleft[k]) * app.tenpowers[k];
    }
    std::size_t count = 1;
    for (int k = e.splitat; k < t.multipliercells; ++k) count *= static_cast<std::size_t>(DigitCount(s.digitsleft[k]));
    std::vector<engine::highpart>& parts = e.highparts;
    if (parts.size() < count) parts.resize(count);
    engine::highpart* part = parts.data();
    part[0] = {0, 0};
    std::size_t made = 1;
    uint64_t step = walk.multiplicand % w.modulus;
    for (int k = 0; k < t.multipliercells; ++k, step = step * 10 % w.modulus) {
        if (k < e.splitat) continue;
        // Each digit but the first appends a copy of the parts so far; the
        // first adds to them in place.
        const std::size_t before = made;
        const uint16_t digits = s.digitsleft[k];
        const int first = std::countr_zero(digits);
        uint64_t add = 0;
        for (int d = 0; d <= 9; ++d, add = add + step >= w.modulus ? add + step - w.modulus : add + step) {
            if (d == first || !(digits >> d & 1u)) continue;
            for (std::size_t i = 0; i < before; ++i) {
                const uint64_t residue = part[i].residue + add;
                part[made++] = {residue >= w.modulus ? residue - w.modulus : residue, part[i].value + d * app.tenpowers[k]};
            }
        }
        if (first > 0) {
            const uint64_t firstadd = MultiplyMod(step, static_cast<uint64_t>(first), w.modulus);
            for (std::size_t i = 0; i < before; ++i) {
                const uint64_t residue = part[i].residue + firstadd;
                part[i] = {residue >= w.modulus ? residue - w.modulus : residue, part[i].value + first * app.tenpowers[k]};
            }
        }
    }
    // Parts no low part takes into the product's reach go.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < made; ++i) {
        if (part[i].value + leastlow <= walk.high && part[i].value + mostlow >= walk.low) part[kept++] = part[i];
    }
    e.highpartcount = kept;
    e.highpartqueries = 0;
}

// A low part `below` of the multiplier joined with the high parts whose
// product with the multiplicand shows the window's digits. Their residues
// must lie in one stretch mod the window's modulus: the list is scanned
// for the first low parts, and sorted to be searched once more come.
void JoinHighParts(engine& e, const level& s, const multiplierwalk& walk, int64_t below) {
    const tables& t = e.t;
    const tables::splitwindow& w = t.windows[e.splitat];
    CountStep(e);
    if (e.highpartcount < 0) BuildHighParts(e, s, walk);
    const engine::highpart* first = e.highparts.data();
    const engine::highpart* last = first + e.highpartcount;
    const uint64_t lowresidue = MultiplyMod(walk.multiplicand, static_cast<uint64_t>(below), w.modulus);
    const uint64_t start = (w.start + w.modulus - lowresidue) % w.modulus;
    const auto multiplicand = static_cast<int64_t>(walk.multiplicand);
    auto tryhigh = [&](const engine::highpart& h) {
        const int64_t multiplier = below + h.value;
        if (multiplier < walk.low || multiplier > walk.high) return;
        CountStep(e);
        if (ProductFitsFrom(e, s, e.splitat, multiplicand, multiplier)) KeepIfPlainAccepts(e, multiplicand, multiplier);
    };
    if (++e.highpartqueries < 3) {
        for (const engine::highpart* h = first; h != last; ++h) {
            uint64_t residue = h->residue + (w.modulus - start);
            if (residue >= w.modulus) residue -= w.modulus;
            if (residue < w.width) tryhigh(*h);
        }
        return;
    }
    if (e.highpartqueries == 3) std::sort(e.highparts.data(), e.highparts.data() + e.highpartcount);
    auto visit = [&](uint64_t from, uint64_t to) {
        const engine::highpart* at = std::lower_bound(first, last, engine::highpart{from, 0});
        for (; at != last && at->residue < to; ++at) tryhigh(*at);
    };
    const uint64_t end = start + w.width;
    visit(start, std::min(end, w.modulus));
    if (end > w.modulus) visit(0, end - w.modulus);
}

// Where to split the complete multiplicand's multipliers, by an estimate
// of each way's work; -1 where the walk without a split is cheapest. The
// walk's nodes at a level are counted as the digits below it and the
// product's digits there leave them (a fraction: the chance that one gets
// through); the high parts are listed only once a low part gets through.
int ChooseSplit(const tables& t, const level& s) {
    const int top = t.multipliercells - 1;
    float highs[maxcells + 1];
    highs[top + 1] = 1;
    for (int k = top; k >= 0; --k) highs[k] = highs[k + 1] * static_cast<float>(DigitCount(s.digitsleft[k]));
    float nodes = 1, walked = 0;  // the walk's nodes at level `split`, and below it
    int best = -1;
    float bestcost = 0;
    for (int split = 0; split <= top; ++split) {
        const tables::splitwindow& w = t.windows[split];
        if (w.low >= 0 && highs[split] <= 4096) {
            const float h = highs[split];
            const float query = nodes <= 2 ? 5 * h : 20 + 4 * static_cast<float>(std::bit_width(static_cast<unsigned>(h)));
            const float cost = walked * 140 + std::min(nodes, 1.0f) * h * 12 + nodes * (40 + query) +
                               nodes * h * w.selectivity * 100;
            if (best < 0 || cost < bestcost) bestcost = cost, best = split;
        }
        walked += nodes;
        // A product column below which every digit is settled the columns
        // have checked already.
        nodes *= static_cast<float>(DigitCount(s.digitsleft[split]));
        if (IsShownDigit(t.product.at[split]) && nodes > 1) nodes *= 0.1f;
    }
    return best >= 0 && bestcost < walked * 140 + nodes * 100 ? best : -1;
}

// Every multiplier the masks leave, for a complete multiplicand: its digits
// from the units up, each checked against the product digit it settles, and
// what is left replayed through the plain search's own rules.
void TryMultipliers(engine& e, const level& s, const multiplierwalk& walk, int k, int64_t multiplier, uint64_t over) {
    const tables& t = e.t;
    const auto multiplicand = static_cast<int64_t>(walk.multiplicand);
    if (k == t.multipliercells) {
        CountStep(e);
        if (ProductFitsFrom(e, s, t.multipliercells, multiplicand, multiplier)) KeepIfPlainAccepts(e, multiplicand, multiplier);
        return;
    }
    if (k == e.splitat) {
        JoinHighParts(e, s, walk, multiplier);
        return;
    }
    int digits[10];
    uint64_t overs[10];
    const int count = LowDigitOptions(t, s, walk, k, multiplier, over, digits, overs);
    for (int i = 0; i < count; ++i) {
        TryMultipliers(e, s, walk, k + 1, multiplier + digits[i] * app.tenpowers[k], overs[i]);
    }
}

// The least and greatest value that multiplier digits 0..k-1 can make.
struct lowspan {
    int64_t least[maxcells + 1], most[maxcells + 1];
};

lowspan LowSpan(const tables& t, const level& s) {
    lowspan span;
    span.least[0] = span.most[0] = 0;
    for (int k = 0; k < t.multipliercells; ++k) {
        span.least[k + 1] = span.least[k] + LowestDigit(s.digitsleft[k]) * app.tenpowers[k];
        span.most[k + 1] = span.most[k] + HighestDigit(s.digitsleft[k]) * app.tenpowers[k];
    }
    return span;
}

// Does some value in [least, most] show the row's shown digits? Within the
// row's range, a span as wide as its inner span always holds one, which
// saves the search for the nearest fitting value.
bool SomeValueFits(const pattern& row, int64_t least, int64_t most) {
    const int64_t from = std::max(least, row.low), to = std::min(most, row.high);
    if (from > to) return false;
    if (row.innerspan == 0 || to - from >= row.innerspan - 1) return true;
    if (from == to) return ShowsDigits(row, from);
    const int64_t fit = LeastFitFrom(row, from);
    return fit >= 0 && fit <= to;
}

// The digits d that multiplier digit k may take below the higher digits
// `prefix`: those that keep some multiple of the multiplicand over the
// multipliers left showing the product's digits. Returns how many.
int HighDigitOptions(const engine& e, const level& s, int64_t multiplicand, int k, int64_t prefix, const lowspan& span,
                     int* digits) {
    int count = 0;
    for (uint16_t rest = s.digitsleft[k]; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        const int d = std::countr_zero(rest);
        const int64_t multiplier = prefix + d * app.tenpowers[k];
        int64_t least, most;
        if (__builtin_mul_overflow(multiplicand, multiplier + span.least[k], &least)) continue;
        if (__builtin_mul_overflow(multiplicand, multiplier + span.most[k], &most)) most = INT64_MAX;
        if (SomeValueFits(e.t.product, least, most)) digits[count++] = d;
    }
    return count;
}

// The same from the highest digit down, for a product that shows more of
// its digits at the top than in the columns the units-first order tests:
// a prefix is kept only while the multiplicand's multiples over its span of
// multipliers reach a value that shows the product's digits, so the shown
// high digits cut it long before its low digits are chosen.
void TryMultipliersFromTop(engine& e, const level& s, int64_t multiplicand, int k, int64_t prefix,
                           const lowspan& span) {
    int digits[10];
    const int count = HighDigitOptions(e, s, multiplicand, k, prefix, span, digits);
    for (int i = 0; i < count; ++i) {
        const int64_t multiplier = prefix + digits[i] * app.tenpowers[k];
        if (k > 0) {
            TryMultipliersFromTop(e, s, multiplicand, k - 1, multiplier, span);
            continue;
        }
        CountStep(e);
        if (ProductFitsFrom(e, s, 0, multiplicand, multiplier)) KeepIfPlainAccepts(e, multiplicand, multiplier);
    }
}

// Every multiplier for a complete multiplicand, in whichever order the
// product's shown digits cut sooner; the interval's sort puts them in
// finding order afterwards.
void TryEveryMultiplier(engine& e, const level& s, int64_t multiplicand) {
    const tables& t = e.t;
    e.highpartcount = -1;
    // The top-down walk cuts on the product's high digits better than
    // a split does where they are what it shows.
    if (t.multipliersfromtop) {
        e.splitat = -1;
    } else if (!std::equal(s.digitsleft, s.digitsleft + t.multipliercells, e.splitfor)) {
        std::copy(s.digitsleft, s.digitsleft + t.multipliercells, e.splitfor);
        e.splitat = ChooseSplit(t, s);
    }
    if (t.multipliersfromtop) {
        TryMultipliersFromTop(e, s, multiplicand, t.multipliercells - 1, 0, LowSpan(t, s));
    } else {
        TryMultipliers(e, s, WalkOf(t, s, multiplicand), 0, 0, 0);
    }
}

}  // namespace

double MultipliersOnRandomPath(engine& e, const std::function<int(int)>& below) {
    const tables& t = e.t;
    const level& s = e.levels[t.columns];
    int digits[10];
    double leaves = 1;
    if (t.multipliersfromtop) {
        const lowspan span = LowSpan(t, s);
        int64_t prefix = 0;
        for (int k = t.multipliercells - 1; k >= 0; --k) {
            const int count = HighDigitOptions(e, s, s.lowdigits, k, prefix, span, digits);
            if (count == 0) return 0;
            leaves *= count;
            prefix += digits[below(count)] * app.tenpowers[k];
        }
        return leaves;
    }
    const multiplierwalk walk = WalkOf(t, s, s.lowdigits);
    int64_t multiplier = 0;
    uint64_t over = 0, overs[10];
    for (int k = 0; k < t.multipliercells; ++k) {
        const int count = LowDigitOptions(t, s, walk, k, multiplier, over, digits, overs);
        if (count == 0) return 0;
        leaves *= count;
        const int pick = below(count);
        multiplier += digits[pick] * app.tenpowers[k];
        over = overs[pick];
    }
    return leaves;
}

// A complete multiplicand: replayed through the plain search's rules, then
// its multipliers tried. A multiplier the columns settled (else -1) is
// replayed at once: the replay checks the product's digits that the
// columns did not.
void FinishComplete(engine& e, const level& s, int64_t multiplicand, int64_t multiplier) {
    CountStep(e);
    if (multiplicand > e.foundcut) return;
    const maskscope saved;
    if (PlainAcceptsMultiplicand(multiplicand)) {
        if (multiplier < 0) {
            TryEveryMultiplier(e, s, multiplicand);
        } else {
            CountStep(e);
            KeepIfPlainAccepts(e, multiplicand, multiplier);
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
    return true;
}

}  // namespace

}  // namespace columnengine

namespace columnengine {

void FindSplitWindows(tables& t) {
    const pattern& product = t.product;
    for (int split = 0; split < t.multipliercells; ++split) {
        tables::splitwindow& w = t.windows[split];
        w = {};
        // The longest run of shown digits from column `split` up, the
        // lowest of equal length; its residues need 64 bits.
        for (int i = split; i < product.length && i < 16; ++i) {
            if (!IsShownDigit(product.at[i])) continue;
            int j = i;
            while (j + 1 < product.length && j + 1 < 16 && IsShownDigit(product.at[j + 1])) ++j;
            if (w.low < 0 || j - i > w.top - w.low) w.low = i, w.top = j;
            i = j;
        }
        if (w.low < 0) continue;
        w.modulus = static_cast<uint64_t>(app.tenpowers[w.top + 1]);
        w.width = static_cast<uint64_t>(app.tenpowers[w.low]);
        uint64_t run = 0;
        for (int i = w.top; i >= w.low; --i) run = run * 10 + static_cast<uint64_t>(product.at[i]);
        w.start = run * w.width;
        w.selectivity = static_cast<float>(static_cast<double>(w.width) / static_cast<double>(w.modulus));
    }
}

}  // namespace columnengine
