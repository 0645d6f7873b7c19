// solver/unitsfirst.cpp: the units-first search. Column j decides digit j of
// the multiplicand and digit j of the multiplier; every partial row's digit
// that these settle (the rows begun below at place j, the row begun here at
// places 0 to j) and the product's digit in that column follow with their
// carries, each held against its cell at once. The factors' spans, narrowed
// by the rows' and the product's ranges and by the low digits decided, cut
// paths whose high digits can no longer fit.
#include "solver/unitsfirst.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "core/appstate.h"
#include "solver/checkpoint.h"
#include "solver/columns/findingorder.h"
#include "solver/columns/tables.h"
#include "solver/columnsearch.h"
#include "solver/maskstate.h"
#include "solver/match.h"
#include "solver/replay.h"
#include "solver/search.h"
#include "solver/solutions.h"

namespace {

using namespace searchtables;

// The columns a product of two 18-digit factors can reach.
constexpr int mostcolumns = 2 * maxcells + 1;

// A row as the columns read it: its cells from the right, 0 beyond them.
struct rowcells {
    int length = 0;
    int8_t at[mostcolumns + 1] = {};
};

void ReadRow(const puzzlerow& row, rowcells& r) {
    r.length = std::clamp(row.length, 0, maxcells);
    std::fill(std::begin(r.at), std::end(r.at), cellbeyond);
    for (int j = 0; j < r.length; ++j) r.at[r.length - 1 - j] = CellCode(row.cells[j]);
}

struct boxfull {};  // a box found more pairs than it may hold

// The factors' spans are held in 64 bits: 18 digits at most. A row longer
// than that bounds nothing here.
using wide = int64_t;
constexpr int widestrow = 18;

// The least and greatest values a row's cells allow: its shown digits, 0 to
// 9 elsewhere, and no 0 in the leading cell of a row longer than one.
void RowRange(const rowcells& r, wide& low, wide& high) {
    low = high = 0;
    if (r.length > widestrow) return;
    for (int i = r.length - 1; i >= 0; --i) {
        const int8_t c = r.at[i];
        const bool shown = IsShownDigit(c);
        low = low * 10 + (shown ? c : (i == r.length - 1 && r.length > 1 ? 1 : 0));
        high = high * 10 + (shown ? c : 9);
    }
}

// The least value at or above `low` that leaves `remainder` when divided by
// `modulus`; the greatest at or below `high`.
wide RaiseTo(wide low, wide remainder, wide modulus) {
    const wide gap = (remainder - low) % modulus;
    return low + (gap < 0 ? gap + modulus : gap);
}
wide LowerTo(wide high, wide remainder, wide modulus) {
    const wide gap = (high - remainder) % modulus;
    return high - (gap < 0 ? gap + modulus : gap);
}
wide CeilQuotient(wide a, wide b) { return a <= 0 ? 0 : (a - 1) / b + 1; }

// The factors' ranges along a path: after column j both lie in these
// spans, and each shows the low digits decided so far.
struct spans {
    wide multiplicandlow, multiplicandhigh, multiplierlow, multiplierhigh;
    wide multiplicandbelow, multiplierbelow;  // the digits decided, as values
};

struct search {
    factorcells t;
    bool partials = false;
    int columns = 0;
    rowcells product;
    rowcells partial[maxcells];
    int64_t orderweight[maxcells] = {};
    // The digits each factor's cells may take in the box in progress.
    uint16_t multiplicanddigits[maxcells] = {}, multiplierdigits[maxcells] = {};

    // The state of the path: the digits decided, the carries into the next
    // column and the letters bound.
    int a[mostcolumns + 1] = {};  // the multiplicand's digits, 0 above its cells
    int b[mostcolumns + 1] = {};  // the multiplier's
    int rowcarry[mostcolumns + 1][maxcells] = {};
    int productcarry[mostcolumns + 1] = {};
    letters bound[mostcolumns + 1] = {};
    spans span[mostcolumns + 1] = {};

    // The product's and each partial row's range from their cells, and the
    // powers of ten as wide values.
    wide productlow = 0, producthigh = 0;
    wide rowlow[maxcells] = {}, rowhigh[maxcells] = {};
    wide power[maxcells + 1] = {};

    std::vector<candidate> found;
    std::size_t mostfound = 0;
    uint32_t nodes = 0;
    rowverdicts verdicts;

    void Step() {
        PumpEvents();
        if (++nodes % app.columnlimits.stepsperprogress == 0) Checkpoint();
    }

    // Is digit x right for `cell` under the letters l? Binds a free letter.
    bool Holds(int8_t cell, int x, letters& l) const { return Take(cell, x, l, t.condition); }

    // Partial row k's digit at place i from its right end: checked against
    // its cell where the row's column lies within the product's columns; a
    // row of a non-zero digit shows no 0 in its leading cell.
    bool RowDigit(int k, int i, int digit, letters& l) const {
        if (i + k >= columns) return true;
        if (!Holds(partial[k].at[i], digit, l)) return false;
        return !(i == partial[k].length - 1 && digit == 0 && b[k] != 0);
    }

    // Partial row j, begun by multiplier digit y: its places 0 to j all read
    // multiplicand digits decided already, so each is checked now rather
    // than in the product's column j + i. Leaves the carry into place j + 1.
    bool NewRow(int j, int y, letters& l) {
        int carry = 0;
        for (int i = 0; i <= j; ++i) {
            const int s = carry + a[i] * y;
            carry = s / 10;
            if (!RowDigit(j, i, s % 10, l)) return false;
        }
        rowcarry[j + 1][j] = carry;
        return true;
    }

    bool ProductAt(int j, letters& l, int& carry) const {
        int s = productcarry[j];
        const int top = std::min(j, t.multipliercells - 1);
        for (int k = 0; k <= top; ++k) s += a[j - k] * b[k];
        const int digit = s % 10;
        carry = s / 10;
        if (!Holds(product.at[j], digit, l)) return false;
        return !(j == product.length - 1 && digit == 0 && product.length > 1);
    }

    // The factors' spans after column j chose x and y: narrowed by the
    // partial row y begins (its range divided by y), by the low digits now
    // decided, and by the product's range divided by the other factor's
    // span. False when either span is empty.
    bool Narrow(int j, int x, int y) {
        const spans& was = span[j];
        spans& now = span[j + 1];
        now = was;
        if (j < t.multiplicandcells) now.multiplicandbelow += x * power[j];
        if (j < t.multipliercells) now.multiplierbelow += y * power[j];
        // Set when a span narrowed: only then can the product's range narrow
        // the other factor's.
        bool narrowed = false;
        if (partials && j < t.multipliercells && y != 0 && rowhigh[j] > 0) {
            now.multiplicandlow = std::max(now.multiplicandlow, CeilQuotient(rowlow[j], y));
            now.multiplicandhigh = std::min(now.multiplicandhigh, rowhigh[j] / y);
            narrowed = true;
        }
        // The low digits narrow a span only where it is narrower than the
        // numbers those digits repeat in; a wider span stays as it is, a
        // bound that still holds, and costs no division.
        const auto fit = [&](wide& low, wide& high, wide below, int cells) {
            if (j + 1 >= cells) {
                if (below < low || below > high) return false;
                narrowed = narrowed || low != high;
                low = high = below;
                return true;
            }
            if (high - low >= power[j + 1]) return true;
            low = RaiseTo(low, below, power[j + 1]);
            high = LowerTo(high, below, power[j + 1]);
            narrowed = true;
            return low <= high;
        };
        const auto fitmultiplicand = [&] {
            return fit(now.multiplicandlow, now.multiplicandhigh, now.multiplicandbelow, t.multiplicandcells);
        };
        const auto fitmultiplier = [&] {
            return fit(now.multiplierlow, now.multiplierhigh, now.multiplierbelow, t.multipliercells);
        };
        if (!fitmultiplicand() || !fitmultiplier()) return false;
        if (producthigh == 0 || !narrowed) return true;
        if (now.multiplicandhigh > 0) now.multiplierlow = std::max(now.multiplierlow, CeilQuotient(productlow, now.multiplicandhigh));
        if (now.multiplicandlow > 0) now.multiplierhigh = std::min(now.multiplierhigh, producthigh / now.multiplicandlow);
        if (!fitmultiplier()) return false;
        if (now.multiplierhigh > 0) now.multiplicandlow = std::max(now.multiplicandlow, CeilQuotient(productlow, now.multiplierhigh));
        if (now.multiplierlow > 0) now.multiplicandhigh = std::min(now.multiplicandhigh, producthigh / now.multiplierlow);
        return fitmultiplicand();
    }

    // Column j decides multiplicand digit j and multiplier digit j. Every
    // partial row's digit is checked as soon as the digits it reads are
    // decided: the rows begun below at place j once x is chosen, the row y
    // begins at all its places up to j once y is.
    void Column(int j) {
        Step();
        if (j == columns) {
            Complete();
            return;
        }
        const uint16_t xs = j < t.multiplicandcells ? multiplicanddigits[j] : 1u;
        const uint16_t ys = j < t.multipliercells ? multiplierdigits[j] : 1u;
        const int8_t xcell = j < t.multiplicandcells ? t.multiplicandcell[j] : int8_t{0};
        const int8_t ycell = j < t.multipliercells ? t.multipliercell[j] : int8_t{0};
        const int oldrows = partials ? std::min(j, t.multipliercells) : 0;
        const bool newrow = partials && j < t.multipliercells;
        const int* carry = rowcarry[j];
        int* next = rowcarry[j + 1];
        for (uint16_t restx = xs; restx != 0; restx &= static_cast<uint16_t>(restx - 1)) {
            const int x = std::countr_zero(restx);
            letters withx = bound[j];
            if (!Holds(xcell, x, withx)) continue;
            a[j] = x;
            bool fits = true;
            for (int k = 0; k < oldrows && fits; ++k) {
                const int s = carry[k] + x * b[k];
                next[k] = s / 10;
                fits = RowDigit(k, j, s % 10, withx);
            }
            if (!fits) continue;
            for (uint16_t resty = ys; resty != 0; resty &= static_cast<uint16_t>(resty - 1)) {
                const int y = std::countr_zero(resty);
                letters l = withx;
                if (j < t.multipliercells && !Holds(ycell, y, l)) continue;
                b[j] = y;
                // The product's digit first: it cuts most, and it reads no
                // row's carry.
                int productnext;
                if (!ProductAt(j, l, productnext)) continue;
                if (newrow && !NewRow(j, y, l)) continue;
                if (!Narrow(j, x, y)) continue;
                productcarry[j + 1] = productnext;
                bound[j + 1] = l;
                Column(j + 1);
            }
        }
        a[j] = b[j] = 0;
    }

    // Every column holds: the pair goes to the box's list.
    void Complete() {
        int64_t multiplicand = 0, multiplier = 0, key = 0;
        for (int j = t.multiplicandcells - 1; j >= 0; --j) multiplicand = multiplicand * 10 + a[j];
        for (int k = t.multipliercells - 1; k >= 0; --k) {
            multiplier = multiplier * 10 + b[k];
            key += b[k] * orderweight[k];
        }
        if (found.size() >= mostfound) throw boxfull{};
        found.push_back({multiplicand, key, multiplier});
    }
};

// The key's digit p: the multiplicand's cells from the left, then the
// multiplier's digits in the plain order.
uint16_t& KeyDigits(search& s, int p) {
    const int n = s.t.multiplicandcells;
    return p < n ? s.multiplicanddigits[n - 1 - p] : s.multiplierdigits[app.multiplierorder[p - n]];
}
int8_t KeyCell(const search& s, int p) {
    const int n = s.t.multiplicandcells;
    return p < n ? s.t.multiplicandcell[n - 1 - p] : s.t.multipliercell[app.multiplierorder[p - n]];
}

void SetUp(search& s) {
    const puzzledata& pz = app.puzzle;
    s.t.multiplicandcells = std::clamp(pz.rows[multiplicandrow].length, 1, maxcells);
    s.t.multipliercells = std::clamp(pz.rows[multiplierrow].length, 1, maxcells);
    s.t.condition = pz.conditiondigit;
    ReadMultiplicand(s.t);
    ReadMultiplier(s.t);
    s.partials = pz.haspartials;
    ReadRow(pz.rows[productrow], s.product);
    for (int k = 0; k < s.t.multipliercells; ++k) ReadRow(pz.partial(k), s.partial[k]);
    s.columns = std::max(s.product.length, s.t.multiplicandcells + s.t.multipliercells);
    const int m = s.t.multipliercells;
    for (int depth = 0; depth < m; ++depth) s.orderweight[app.multiplierorder[depth]] = app.tenpowers[m - 1 - depth];
    std::copy(s.t.multiplicanddigits, s.t.multiplicanddigits + maxcells, s.multiplicanddigits);
    std::copy(s.t.multiplierdigits, s.t.multiplierdigits + maxcells, s.multiplierdigits);
    s.bound[0] = BoundLetters();
    s.power[0] = 1;
    for (int i = 1; i <= maxcells; ++i) s.power[i] = s.power[i - 1] * 10;
    RowRange(s.product, s.productlow, s.producthigh);
    for (int k = 0; k < s.t.multipliercells; ++k) RowRange(s.partial[k], s.rowlow[k], s.rowhigh[k]);
    s.mostfound = app.columnlimits.mostbuffered;
}

// Searches the box the key digits in s fix; false when it found too many
// pairs. Done, its pairs are in s.found in the plain finding order.
bool SearchBox(search& s) {
    s.found.clear();
    spans& whole = s.span[0];
    whole = spans{};
    for (int c = s.t.multiplicandcells - 1; c >= 0; --c) {
        whole.multiplicandlow = whole.multiplicandlow * 10 + LowestDigit(s.multiplicanddigits[c]);
        whole.multiplicandhigh = whole.multiplicandhigh * 10 + HighestDigit(s.multiplicanddigits[c]);
    }
    for (int k = s.t.multipliercells - 1; k >= 0; --k) {
        whole.multiplierlow = whole.multiplierlow * 10 + LowestDigit(s.multiplierdigits[k]);
        whole.multiplierhigh = whole.multiplierhigh * 10 + HighestDigit(s.multiplierdigits[k]);
    }
    try {
        s.Column(0);
    } catch (const boxfull&) {
        s.found.clear();
        return false;
    }
    std::sort(s.found.begin(), s.found.end());
    return true;
}

// Replays the box's pairs through the plain search's rules and records
// those it accepts, in order.
void RecordBox(search& s) {
    for (const candidate& c : s.found) {
        const maskscope saved;
        int digits[maxcells];
        if (PlainAcceptsMultiplicand(c.multiplicand) &&
            PlainAcceptsMultiplier(c.multiplicand, c.multiplier, &s.verdicts, digits)) {
            RecordSolution(c.multiplicand, c.multiplier);
        }
    }
    s.found.clear();
}

// Could the key's first p digits, as the box fixes them, stand together:
// a letter one digit, different letters different digits, and no hidden
// cell holding the condition digit?
bool PrefixConsistent(const search& s, int p) {
    letters l = s.bound[0];
    for (int i = 0; i < p; ++i) {
        const uint16_t digits = KeyDigits(const_cast<search&>(s), i);
        if (!Take(KeyCell(s, i), LowestDigit(digits), l, s.t.condition)) return false;
    }
    return true;
}

// The box whose first p key digits are fixed: searched whole where it holds
// few enough pairs, else split at digit p, each digit in ascending order.
void SearchSplit(search& s, int p) {
    if (p > 0 && !PrefixConsistent(s, p)) return;
    if (SearchBox(s)) {
        RecordBox(s);
        return;
    }
    uint16_t& digits = KeyDigits(s, p);
    const uint16_t all = digits;
    for (uint16_t rest = all; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        digits = static_cast<uint16_t>(rest & -rest);
        SearchSplit(s, p + 1);
        PumpEvents();
    }
    digits = all;
}

}  // namespace

void SearchUnitsFirst() {
    auto s = std::make_unique<search>();
    SetUp(*s);
    SearchSplit(*s, 0);
}
