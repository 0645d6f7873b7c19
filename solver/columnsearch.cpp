// solver/columnsearch.cpp: the column search. The multiplicand is decided
// from its units digit up. After column j its low j+1 digits are known, and
// with them the low j+1 digits of every partial product M·d: for each
// multiplier digit k the engine keeps the set of digits d whose partial
// product still fits partial row k, so the multiplier digits are narrowed
// without being branched on. The product's low digits are checked whenever
// the multiplier digits below them are settled (always, in a puzzle without
// partial rows, where the multiplier digits are branched on column by
// column). Each step also checks that some multiplicand with these low digits
// and the cells still open lies in the range that the rows' shown digits and
// lengths leave; that is what cuts long, mostly hidden multiplicands short.
//
// Every cut is a consequence of the plain search's rules (the letter checks
// only ever compare with letters already bound), and every complete
// candidate is replayed through those rules (solver/replay.h), so the
// solutions are exactly the plain search's.
#include "solver/columnsearch.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "core/appstate.h"
#include "solver/replay.h"
#include "solver/search.h"
#include "solver/searchtables.h"
#include "solver/solutions.h"

using namespace searchtables;

searchlimits columnlimits;

namespace {


// Raised inside an interval's search when it outgrows the bounds above:
// too many solutions to hold, or too many steps.
struct intervaloverflow {
    bool toomany;
};

// The state after a column.
struct level {
    int64_t mvalue = 0;            // the multiplicand's digits decided so far
    int64_t productcarry = 0;      // carry into the next product column
    bool productknown = true;      // product digits checked through this column
    uint16_t mask[maxcells] = {};  // digits each multiplier digit may still take
    uint8_t carry[10] = {};        // carry of (decided digits of M)·d into the next column
    letters l = {};
    // The multiplicands the ranges left at this column; the columns above
    // start from them, since masks only narrow and ranges only shrink.
    int64_t mlow = 0, mhigh = 0;
    bool narrowed = false;         // narrower than the block's own range
    int64_t digitstestedover = 0;  // how widely they spread when the rows' inner digits were last tested
    bool productdigitstested = false;  // the product's, with the multiplier settled
};

struct candidate {
    int64_t multiplicand;
    int64_t orderkey;  // the multiplier digits in `multiplierorder` sequence
    int64_t multiplier;
    bool operator<(const candidate& o) const {
        return multiplicand != o.multiplicand ? multiplicand < o.multiplicand : orderkey < o.orderkey;
    }
};

struct engine {
    tables t;
    level levels[maxcells + 1];
    int a[maxcells] = {};  // multiplicand digits by position from the right
    int b[maxcells] = {};  // multiplier digits, where settled
    std::vector<candidate> found;
    uint32_t nodes = 0;
    bool bounded = false;          // the interval in progress may be split
    uint64_t intervalsteps = 0;    // steps the interval in progress has taken
    int64_t width = INT64_MAX / 4; // the next interval's size, adapted as intervals end
    int64_t nextwidth = 0;         // the size of the one after, when an overflow set it
};

void Tick(engine& e) {
    PumpEvents();
    if (++e.nodes % columnlimits.stepsperprogress == 0) Checkpoint();
    if (++e.intervalsteps > columnlimits.moststeps && e.bounded) throw intervaloverflow{false};
}

// ---- One column -------------------------------------------------------

// Reads digit j of every partial product M·d; at the last column also its
// length and leading digit. False when some multiplier digit has no d left.
// Rows whose cell in this column says nothing (a `*`) are passed over.
bool ReadPartialColumn(const tables& t, level& s, int j, int x) {
    // Digit j of M·d, the same in every row, and the carry on.
    int digit[10];
    for (int d = 0; d <= 9; ++d) {
        const int sum = x * d + s.carry[d];
        digit[d] = sum % 10;
        s.carry[d] = static_cast<uint8_t>(sum / 10);
    }
    const bool last = j == t.n - 1;
    for (int k = 0; k < t.m; ++k) {
        const pattern& row = t.partial[k];
        if (!last && row.at[j] == cellstar) continue;
        uint16_t mask = s.mask[k];
        for (uint16_t rest = mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            bool fits = Admits(row.at[j], digit[d], s.l, t.condition);
            if (fits && last) {
                const int64_t value = s.mvalue * d;
                const int top = s.carry[d];  // the digit left of column j
                if (value == 0) {
                    fits = row.length <= 1;
                } else if (top > 0) {
                    fits = row.length == t.n + 1 && Admits(row.at[t.n], top, s.l, t.condition);
                } else {
                    int length = 0;
                    for (int64_t v = value; v > 0; v /= 10) ++length;
                    fits = length == row.length;
                }
            }
            if (!fits) mask &= static_cast<uint16_t>(~(1u << d));
        }
        if (mask == 0) return false;
        s.mask[k] = mask;
    }
    return true;
}

int SettledDigit(const tables& t, const level& s, int k) {
    if (k >= t.m) return 0;
    return std::has_single_bit(s.mask[k]) ? std::countr_zero(s.mask[k]) : -1;
}

// Product digit j from the multiplicand and multiplier digits up to j.
bool TakeProductDigit(engine& e, level& s, int j) {
    const tables& t = e.t;
    int64_t sum = s.productcarry;
    for (int i = std::max(0, j - (t.m - 1)); i <= std::min(j, t.n - 1); ++i) sum += e.a[i] * e.b[j - i];
    s.productcarry = sum / 10;
    return Take(t.product.at[j], static_cast<int>(sum % 10), s.l, t.condition);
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
        e.b[j] = digit;
        return TakeProductDigit(e, s, j);
    }
    for (int k = 0; k <= j; ++k) {
        const int digit = SettledDigit(t, s, k);
        if (digit < 0) return true;
        e.b[k] = digit;
    }
    s.productknown = true;
    s.productcarry = 0;
    for (int i = 0; i <= j; ++i) {
        if (!TakeProductDigit(e, s, i)) return false;
    }
    return true;
}

// The multiplicands low + base·H, H in [hmin, hmax], whose multiple by
// `factor` shows the row's shown digits: false when there are none, else
// [hmin, hmax] narrowed to the span between the first and the last whose
// multiple could. Tested only once the multiples are spread narrowly enough
// for the digits inside the row to cut them.
bool FitsRowDigits(const pattern& row, int64_t factor, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax) {
    const int64_t mmin = std::max(low + base * hmin, CeilDiv(row.low, factor));
    const int64_t mmax = std::min(low + base * hmax, row.high / factor);
    if (mmin > mmax) return false;
    if (factor * (mmax - mmin) >= row.innerspan) return true;
    const int64_t least = LeastFitFrom(row, factor * mmin);
    if (least < 0 || least > factor * mmax) return false;
    const int64_t most = GreatestFitTo(row, factor * mmax);
    hmin = std::max(hmin, CeilDiv(CeilDiv(least, factor) - low, base));
    hmax = std::min(hmax, FloorDiv(most / factor - low, base));
    return hmin <= hmax;
}

// The multiplier, once every one of its digits is settled; else 0.
int64_t SettledMultiplier(const tables& t, const level& s) {
    int64_t multiplier = 0;
    for (int k = t.m - 1; k >= 0; --k) {
        if (!std::has_single_bit(s.mask[k])) return 0;
        multiplier = multiplier * 10 + std::countr_zero(s.mask[k]);
    }
    return multiplier;
}

// The rows' shown digits below their hidden ones, against the multiplicands
// left: the product's once the multiplier is settled, and each partial
// row's for each digit d it may still take (digits that miss are dropped).
bool RowDigitsMeet(const tables& t, level& s, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax) {
    if (t.product.innerspan > 0) {
        const int64_t multiplier = SettledMultiplier(t, s);
        if (multiplier > 0 && !FitsRowDigits(t.product, multiplier, low, base, hmin, hmax)) return false;
    }
    if (!t.partials) return true;
    for (int k = 0; k < t.m; ++k) {
        const pattern& row = t.partial[k];
        uint16_t mask = s.mask[k];
        if (row.innerspan == 0 || (mask & 1u)) continue;
        if (HighestDigit(mask) * base * (hmax - hmin) >= row.innerspan) continue;
        int64_t hullmin = INT64_MAX, hullmax = INT64_MIN;
        for (uint16_t rest = mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            int64_t from = hmin, to = hmax;
            if (!FitsRowDigits(row, d, low, base, from, to)) {
                mask &= static_cast<uint16_t>(~(1u << d));
                continue;
            }
            hullmin = std::min(hullmin, from);
            hullmax = std::max(hullmax, to);
        }
        if (mask == 0) return false;
        s.mask[k] = mask;
        hmin = hullmin;
        hmax = hullmax;
    }
    return true;
}

bool HullsMeet(const tables& t, level& s, int j, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax);

// The rows' digits are tested again only when they may cut more than last
// time: the multiplicands left spread over a quarter of the width they
// spread over then, or the multiplier settled since. In between, the range
// they left is kept in the level.
bool RowDigitsDue(const tables& t, const level& s, int64_t width) {
    if (s.digitstestedover == 0 || width * 4 <= s.digitstestedover) return true;
    return !s.productdigitstested && t.product.innerspan > 0 && SettledMultiplier(t, s) > 0;
}

// Some multiplicand with these low digits must lie in every range: its own,
// the product's divided by the multiplier's range, and for each multiplier
// digit the union over its digits d of the range that lets M·d fit its row.
// Digits d whose range is missed are dropped.
// Ranges that hold the whole block are not tested again (tables::ranged).
bool RangesMeet(const tables& t, level& s, int j) {
    const int64_t low = s.mvalue, base = t.base[j];
    int64_t hmin = t.hlow[j], hmax = t.hhigh[j];
    if (t.rangedown || s.narrowed) {
        hmin = std::max(hmin, CeilDiv(s.mlow - low, base));
        hmax = std::min(hmax, FloorDiv(s.mhigh - low, base));
        if (hmin > hmax) return false;
    }
    if (!HullsMeet(t, s, j, low, base, hmin, hmax)) return false;
    if (RowDigitsDue(t, s, base * (hmax - hmin + 1))) {
        if (!RowDigitsMeet(t, s, low, base, hmin, hmax)) return false;
        s.digitstestedover = base * (hmax - hmin + 1);
        s.productdigitstested = SettledMultiplier(t, s) > 0;
    }
    // Keep what the ranges left for the columns above.
    if (low + base * hmin > s.mlow || low + base * hmax < s.mhigh) {
        s.mlow = std::max(s.mlow, low + base * hmin);
        s.mhigh = std::min(s.mhigh, low + base * hmax);
        s.narrowed = true;
    }
    return true;
}

// The product's range and the partial rows' ranges, narrowing [hmin, hmax].
bool HullsMeet(const tables& t, level& s, int j, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax) {

    int64_t rmin = 0, rmax = 0;
    for (int k = t.productranged ? t.m - 1 : -1; k >= 0; --k) {
        rmin = rmin * 10 + LowestDigit(s.mask[k]);
        rmax = rmax * 10 + HighestDigit(s.mask[k]);
    }
    if (rmax > 0 && t.product.length > 0) {
        hmin = std::max(hmin, CeilDiv(CeilDiv(t.product.low, rmax) - low, base));
        if (rmin > 0) hmax = std::min(hmax, FloorDiv(t.product.high / rmin - low, base));
        if (hmin > hmax) return false;
    }
    if (!t.partials) return true;

    for (int k = 0; k < t.m; ++k) {
        uint16_t mask = s.mask[k];
        if (mask & 1u) continue;  // a zero digit: no range to meet
        const bool whole = (mask & ~t.ranged[k]) != 0;  // some digit fits the whole block
        int64_t hullmin = INT64_MAX, hullmax = INT64_MIN;
        for (uint16_t rest = whole ? mask & t.ranged[k] : mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            const int64_t from = std::max(hmin, t.qlow[j][k][d] + (t.rlow[j][k][d] > low ? 1 : 0));
            const int64_t to = std::min(hmax, t.qhigh[j][k][d] - (t.rhigh[j][k][d] < low ? 1 : 0));
            if (from > to) {
                mask &= static_cast<uint16_t>(~(1u << d));
                continue;
            }
            hullmin = std::min(hullmin, from);
            hullmax = std::max(hullmax, to);
        }
        if (mask == 0) return false;
        s.mask[k] = mask;
        if (whole) continue;
        hmin = hullmin;
        hmax = hullmax;
    }
    return true;
}

// Multiplicand digit x in column j.
bool TakeMultiplicandDigit(const tables& t, level& s, int j, int x) {
    if (j >= t.n) return x == 0;
    if (!(t.mallowed[j] >> x & 1u)) return false;
    return Take(t.mcell[j], x, s.l, t.condition);
}

// ---- The search -------------------------------------------------------

void Finish(engine& e, const level& s);

// The children of a column: multiplicand digit x, and in a puzzle without
// partial rows multiplier digit y (one child per pair, y = 0 otherwise).
bool BranchesOnMultiplier(const tables& t, int j) { return !t.partials && j < t.m; }

bool IsChild(const engine& e, int j, int x, int y) {
    const tables& t = e.t;
    if (j >= t.n && x > 0) return false;
    if (BranchesOnMultiplier(t, j)) return e.levels[j].mask[j] >> y & 1u;
    return y == 0;
}

// Fills levels[j + 1] for the child (x, y); false when the child is cut.
bool MakeChild(engine& e, int j, int x, int y) {
    const tables& t = e.t;
    level& s = e.levels[j + 1];
    s = e.levels[j];
    if (!TakeMultiplicandDigit(t, s, j, x)) return false;
    e.a[j] = j < t.n ? x : 0;
    if (j < t.n) s.mvalue += x * app.tenpowers[j];
    if (BranchesOnMultiplier(t, j)) {
        if (!Take(t.rcell[j], y, s.l, t.condition)) return false;
        s.mask[j] = static_cast<uint16_t>(1u << y);
    }
    if (t.partials && !ReadPartialColumn(t, s, j, x)) return false;
    if (!ReadProductColumn(e, s, j)) return false;
    return RangesMeet(t, s, j);
}

// The multiplicand digits x that column j's product digit admits, where
// that digit depends on x alone: the multiplier digits through column j
// are settled and the product digits below are checked. Saves setting up
// the children that the product would cut at once.
uint16_t ProductAdmits(const engine& e, int j) {
    const tables& t = e.t;
    const level& s = e.levels[j];
    const int8_t cell = t.product.at[j];
    if (!s.productknown || BranchesOnMultiplier(t, j) || (cell == cellstar && t.condition < 0)) return alldigits;
    for (int k = 0; k <= std::min(j, t.m - 1); ++k) {
        if (SettledDigit(t, s, k) < 0) return alldigits;
    }
    int64_t rest = s.productcarry;
    for (int i = std::max(0, j - (t.m - 1)); i < std::min(j, t.n); ++i) rest += e.a[i] * SettledDigit(t, s, j - i);
    const int units = SettledDigit(t, s, 0);
    uint16_t digits = 0;
    for (int x = 0; x <= 9; ++x) {
        if (Admits(cell, static_cast<int>((rest + x * units) % 10), s.l, t.condition)) digits |= static_cast<uint16_t>(1u << x);
    }
    return digits;
}

void Column(engine& e, int j) {
    if (j == e.t.columns) {
        Finish(e, e.levels[j]);
        return;
    }
    Tick(e);
    // The children IsChild admits, without asking it a hundred times.
    const uint16_t multipliers = BranchesOnMultiplier(e.t, j) ? e.levels[j].mask[j] : uint16_t{1};
    const uint16_t digits = j >= e.t.n ? uint16_t{1} : static_cast<uint16_t>(e.t.mallowed[j] & ProductAdmits(e, j));
    for (uint16_t xs = digits; xs != 0; xs &= static_cast<uint16_t>(xs - 1)) {
        const int x = std::countr_zero(xs);
        for (uint16_t rest = multipliers; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            if (MakeChild(e, j, x, std::countr_zero(rest))) Column(e, j + 1);
        }
    }
}

// Every multiplier the masks leave, for a complete multiplicand: its digits
// from the units up, each checked against the product digit it settles, and
// what is left replayed through the plain search's own rules.
void TryMultipliers(engine& e, const level& s, int64_t multiplicand, int k, int64_t multiplier, int64_t carry) {
    const tables& t = e.t;
    if (k == t.m) {
        Tick(e);
        // The product's remaining digits, from the same column sums.
        for (int j = t.m; j <= maxcells; ++j) {
            int64_t sum = carry;
            for (int i = std::max(0, j - (t.m - 1)); i <= std::min(j, t.n - 1); ++i) sum += e.a[i] * e.b[j - i];
            if (!Admits(t.product.at[j], static_cast<int>(sum % 10), s.l, t.condition)) return;
            carry = sum / 10;
            if (carry == 0 && j >= t.n + t.m - 2) break;
        }
        int32_t letters[maxmasks], used[10];
        SaveMaskState(letters, used);
        if (PlainAcceptsMultiplier(multiplicand, multiplier)) {
            int64_t key = 0;
            for (int depth = 0; depth < t.m; ++depth) {
                key = key * 10 + multiplier / app.tenpowers[app.multiplierorder[depth]] % 10;
            }
            if (e.bounded && e.found.size() >= columnlimits.mostbuffered) throw intervaloverflow{true};
            e.found.push_back({multiplicand, key, multiplier});
        }
        RestoreMaskState(letters, used);
        return;
    }
    for (uint16_t rest = s.mask[k]; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        const int d = std::countr_zero(rest);
        e.b[k] = d;
        int64_t sum = carry;
        for (int i = 0; i <= std::min(k, t.n - 1); ++i) sum += e.a[i] * e.b[k - i];
        if (!Admits(t.product.at[k], static_cast<int>(sum % 10), s.l, t.condition)) continue;
        TryMultipliers(e, s, multiplicand, k + 1, multiplier + d * app.tenpowers[k], sum / 10);
    }
}

void Finish(engine& e, const level& s) {
    Tick(e);
    int32_t letters[maxmasks], used[10];
    SaveMaskState(letters, used);
    if (PlainAcceptsMultiplicand(s.mvalue)) TryMultipliers(e, s, s.mvalue, 0, 0, 0);
    RestoreMaskState(letters, used);
}

// ---- Blocks -----------------------------------------------------------

// Sorts the block's solutions into the plain finding order and records them.
void RecordBlock(engine& e) {
    std::sort(e.found.begin(), e.found.end());
    for (const candidate& c : e.found) RecordSolution(c.multiplicand, c.multiplier);
    e.found.clear();
}

// Which ranges can cut the block at all: its multiplicands run from the
// lowest to the highest digits its cells allow. Digits whose row range
// misses the block are dropped at once; a range that holds the whole block
// can never cut and is not tested in the columns.
bool MarkBlockRanges(tables& t, level& start) {
    int64_t low = 0, high = 0;
    for (int j = t.n - 1; j >= 0; --j) {
        low = low * 10 + LowestDigit(t.mallowed[j]);
        high = high * 10 + HighestDigit(t.mallowed[j]);
    }
    t.rangedown = t.mlow > low || t.mhigh < high;
    low = std::max(low, t.mlow);
    high = std::min(high, t.mhigh);
    if (low > high) return false;

    int64_t rmin = 0, rmax = 0;
    for (int k = t.m - 1; k >= 0; --k) {
        rmin = rmin * 10 + LowestDigit(start.mask[k]);
        rmax = rmax * 10 + HighestDigit(start.mask[k]);
    }
    // The product's range of multiplicands is tested in the columns unless
    // it holds the whole block for every multiplier the masks may narrow to:
    // the product's range divided by any multiplier in [rmin, rmax].
    const bool holdsblock = rmin > 0 && CeilDiv(t.product.low, rmin) <= low && t.product.high / rmax >= high;
    t.productranged = rmax > 0 && t.product.length > 0 && !holdsblock;
    for (int k = 0; k < t.m && t.partials; ++k) {
        t.ranged[k] = 0;
        if (start.mask[k] & 1u) continue;
        for (int d = 1; d <= 9; ++d) {
            if (!(start.mask[k] >> d & 1u)) continue;
            if (t.fithigh[k][d] < low || t.fitlow[k][d] > high) {
                start.mask[k] &= static_cast<uint16_t>(~(1u << d));
            } else if (t.fitlow[k][d] > low || t.fithigh[k][d] < high) {
                t.ranged[k] |= static_cast<uint16_t>(1u << d);
            }
        }
        if (start.mask[k] == 0) return false;
    }
    return true;
}

// Sets the engine up for the block whose leading cells `blockcells` fixes;
// false when the block is empty from the start.
bool PrepareBlock(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound) {
    tables& t = e.t;
    for (int j = 0; j < t.n; ++j) {
        t.mcell[j] = blockcells[j];
        t.mallowed[j] = whole.mallowed[j];
        const int8_t c = blockcells[j];
        if (c >= firstletter && bound.digit[c - firstletter] >= 0) {
            t.mcell[j] = bound.digit[c - firstletter];
            if (!(t.mallowed[j] >> t.mcell[j] & 1u)) return false;
        }
        if (t.mcell[j] >= 0 && t.mcell[j] <= 9) t.mallowed[j] &= static_cast<uint16_t>(1u << t.mcell[j]);
        if (t.mallowed[j] == 0) return false;
    }
    BuildHighParts(t);

    level& start = e.levels[0];
    start = level{};
    start.l = bound;
    start.mlow = t.mlow;
    start.mhigh = t.mhigh;
    for (int k = 0; k < t.m; ++k) {
        start.mask[k] = t.rallowed[k];
        const int8_t c = t.rcell[k];
        if (c >= firstletter) {
            const int d = bound.digit[c - firstletter];
            if (d >= 0) {
                start.mask[k] &= static_cast<uint16_t>(1u << d);
            } else {
                for (int u = 0; u <= 9; ++u) {
                    if (bound.used[u]) start.mask[k] &= static_cast<uint16_t>(~(1u << u));
                }
            }
        }
        if (start.mask[k] == 0) return false;
    }
    return MarkBlockRanges(t, start);
}

// The multiplicands the block's cells allow, within the whole range.
void BlockSpan(const tables& whole, const int8_t* blockcells, const letters& bound, int64_t& low, int64_t& high) {
    low = high = 0;
    for (int j = whole.n - 1; j >= 0; --j) {
        uint16_t allowed = whole.mallowed[j];
        int8_t c = blockcells[j];
        if (c >= firstletter) c = bound.digit[c - firstletter];
        if (c >= 0 && c <= 9) allowed &= static_cast<uint16_t>(1u << c);
        if (allowed == 0) {
            low = 1, high = 0;
            return;
        }
        low = low * 10 + LowestDigit(allowed);
        high = high * 10 + HighestDigit(allowed);
    }
    low = std::max(low, whole.mlow);
    high = std::min(high, whole.mhigh);
}

enum class intervalend { done, toomany, toolong };

// After an interval overflowed with solutions, the widths of the next two
// intervals: up to just below the least multiplicand found, then from there
// over a sixteenth of the buffer's worth of what was found. The search
// finds solutions scattered over the interval, so this lands on where they
// are, however far into the interval they start. Neither is wider than an
// eighth of the one that overflowed, so repeated overflows close in fast.
void WidthsAfterOverflow(engine& e, int64_t from, int64_t to) {
    const int64_t most = std::max<int64_t>(1, (to - from + 1) / 8);
    auto least = std::min_element(e.found.begin(), e.found.end());
    const std::size_t few = std::max<std::size_t>(1, e.found.size() / 16);
    auto nth = e.found.begin() + static_cast<std::ptrdiff_t>(few - 1);
    std::nth_element(e.found.begin(), nth, e.found.end());
    const int64_t first = least->multiplicand;
    const int64_t dense = std::clamp<int64_t>(nth->multiplicand - first + 1, 1, most);
    if (first - from > most) {
        e.width = most;
        e.nextwidth = 0;
    } else if (first > from) {
        e.width = first - from;
        e.nextwidth = dense;
    } else {
        e.width = dense;
        e.nextwidth = 0;
    }
}

// Searches the multiplicands [from, to] of the block; on an overflow nothing
// is recorded and the letters are as they were.
// A single multiplicand is never split: the plain search takes it.
intervalend SearchInterval(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound, int64_t from,
                    int64_t to) {
    e.intervalsteps = 0;
    int32_t letters[maxmasks], used[10];
    SaveMaskState(letters, used);
    if (from == to) {
        // One multiplicand: the plain search records its multipliers as it
        // finds them, however many there are.
        if (PlainAcceptsMultiplicand(from)) SearchMultipliersPlain(from);
        RestoreMaskState(letters, used);
        return intervalend::done;
    }
    e.t.mlow = from;
    e.t.mhigh = to;
    e.bounded = true;
    try {
        if (PrepareBlock(e, whole, blockcells, bound)) Column(e, 0);
    } catch (const intervaloverflow& overflow) {
        RestoreMaskState(letters, used);
        if (overflow.toomany) WidthsAfterOverflow(e, from, to);
        e.found.clear();
        e.bounded = false;
        return overflow.toomany ? intervalend::toomany : intervalend::toolong;
    }
    e.bounded = false;
    return intervalend::done;
}

// Searches the block whose leading cells are fixed as `blockcells` says, in
// ascending intervals of multiplicands. Each finished interval holds the
// next solutions of the plain finding order and is recorded at once, so an
// Abort keeps exactly the plain search's first solutions. Intervals grow
// while they stay well inside the bounds and shrink sharply when they
// outgrow them, so that little work is thrown away before they fit.
void SearchBlock(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound) {
    int64_t low, high;
    BlockSpan(whole, blockcells, bound, low, high);
    e.nextwidth = 0;
    for (int64_t from = low; from <= high;) {
        const int64_t to = high - from <= e.width - 1 ? high : from + e.width - 1;
        const intervalend end = SearchInterval(e, whole, blockcells, bound, from, to);
        if (end == intervalend::toolong) {
            e.width = std::max<int64_t>(1, (to - from + 1) / 8);
            e.nextwidth = 0;
        }
        if (end != intervalend::done) continue;
        const bool roomy =
            e.intervalsteps * 4 <= columnlimits.moststeps && e.found.size() * 4 <= columnlimits.mostbuffered;
        RecordBlock(e);
        if (e.nextwidth > 0) {
            e.width = e.nextwidth;
            e.nextwidth = 0;
        } else if (roomy && e.width < INT64_MAX / 4) {
            e.width *= 2;
        }
        from = to + 1;
    }
}

constexpr int64_t mostblocks = 4096;

int64_t CountPrefixes(const tables& whole, const letters& start, int depth) {
    int8_t cells[maxcells];
    std::copy(std::begin(whole.mcell), std::end(whole.mcell), cells);
    letters bound = start;
    struct counter {
        int64_t count = 0;
        bool Leaf() { return ++count <= mostblocks; }
        void Enter(int) {}
    } visit;
    WalkPrefixes(whole, cells, bound, 0, depth, visit);
    return visit.count;
}

// A fixed pseudo-random sequence (splitmix64): the estimates below, and so
// the engine's choices, are the same on every run.
struct randomdigits {
    uint64_t state = 0x2545F4914F6CDD1Dull;
    int Below(int n) {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<int>((z ^ (z >> 31)) % static_cast<uint64_t>(n));
    }
};

constexpr int probes = 64;
constexpr double shortsearch = 20000;  // steps: a few milliseconds
constexpr double stepsperblock = 64;  // what starting a block costs, in search steps

// Estimates the search steps of the column search with blocks of `depth`
// leading cells, by Knuth's method: random walks from the root to a leaf,
// each weighing the steps it meets by the branching it passed.
double EstimateSteps(engine& e, const tables& whole, const letters& start, int depth, randomdigits& random) {
    double total = 0;
    for (int probe = 0; probe < probes; ++probe) {
        int8_t cells[maxcells];
        std::copy(std::begin(whole.mcell), std::end(whole.mcell), cells);
        letters bound = start;
        double weight = 1;
        for (int p = 0; p < depth && weight > 0; ++p) {
            const int j = whole.n - 1 - p;
            const int8_t c = whole.mcell[j];
            if ((c >= 0 && c <= 9) || (c >= firstletter && bound.digit[c - firstletter] >= 0)) {
                if (!PrefixFeasible(whole, cells, bound, p + 1)) weight = 0;
                continue;
            }
            int options[10], count = 0;
            for (int x = 0; x <= 9; ++x) {
                if (!(whole.mallowed[j] >> x & 1u)) continue;
                letters trial = bound;
                if (!Take(c, x, trial, whole.condition)) continue;
                cells[j] = static_cast<int8_t>(x);
                if (PrefixFeasible(whole, cells, trial, p + 1)) options[count++] = x;
                cells[j] = c;
            }
            if (count == 0) {
                weight = 0;
                break;
            }
            weight *= count;
            const int x = options[random.Below(count)];
            Take(c, x, bound, whole.condition);
            cells[j] = static_cast<int8_t>(x);
        }
        if (weight == 0) continue;
        total += weight * stepsperblock;
        if (!PrepareBlock(e, whole, cells, bound)) continue;
        for (int j = 0; j < e.t.columns; ++j) {
            int options[100], count = 0;
            for (int x = 0; x <= 9; ++x) {
                for (int y = 0; y <= 9; ++y) {
                    if (IsChild(e, j, x, y) && MakeChild(e, j, x, y)) options[count++] = x * 10 + y;
                }
            }
            if (count == 0) break;
            weight *= count;
            total += weight;
            const int pick = options[random.Below(count)];
            MakeChild(e, j, pick / 10, pick % 10);
        }
    }
    return total / probes;
}

// How many leading cells make a block: at least through the first hidden
// cell, and deeper when the estimate says the column search gets cheaper,
// which is when the rows' ranges, not the low digits, do the cutting: each
// block then starts with a narrow range and its columns are cut early.
int BlockDepth(engine& e, const tables& whole, const letters& start, double* steps = nullptr) {
    int depth = whole.n;
    for (int p = 0; p < whole.n; ++p) {
        const int8_t c = whole.mcell[whole.n - 1 - p];
        if (!(c >= 0 && c <= 9)) {
            depth = p + 1;
            break;
        }
    }
    randomdigits random;
    int best = depth;
    double beststeps = EstimateSteps(e, whole, start, depth, random);
    // A search this short costs less than trying deeper blocks would.
    if (beststeps < shortsearch) {
        if (steps) *steps = beststeps;
        return best;
    }
    for (int deeper = depth + 1; deeper <= std::min(whole.n, depth + 4); ++deeper) {
        if (CountPrefixes(whole, start, deeper) > mostblocks) break;
        const double steps = EstimateSteps(e, whole, start, deeper, random);
        if (steps < beststeps) best = deeper, beststeps = steps;
    }
    if (steps) *steps = beststeps;
    return best;
}

}  // namespace

double EstimateColumnSteps() {
    auto e = std::make_unique<engine>();
    BuildTables(e->t);
    const tables whole = e->t;
    double steps = 0;
    BlockDepth(*e, whole, BoundLetters(), &steps);
    return steps;
}

void SearchByColumns() {
    auto e = std::make_unique<engine>();
    BuildTables(e->t);
    const tables whole = e->t;

    letters bound = BoundLetters();
    const int depth = BlockDepth(*e, whole, bound);
    int8_t cells[maxcells];
    std::copy(std::begin(whole.mcell), std::end(whole.mcell), cells);
    struct searcher {
        engine& e;
        const tables& whole;
        int8_t* cells;
        letters& bound;
        int64_t blocks = 0;
        bool Leaf() {
            if (blocks++ % 16 == 0) Checkpoint();
            SearchBlock(e, whole, cells, bound);
            return true;
        }
        void Enter(int) { PumpEvents(); }
    } visit{*e, whole, cells, bound};
    WalkPrefixes(whole, cells, bound, 0, depth, visit);
}
