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
#include "solver/boxsplit.h"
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

    // The carries that can still be completed, read from the top down: bit c
    // of rowceiling[d][k][i] is set when a carry of c into place i of
    // partial row k leaves digits for every place above it that its cells,
    // the multiplicand's cells and the letters bound allow. Likewise the
    // product's column carries, as a span: [productfloor, productceiling]
    // for the sum of the rows' digits (with partial rows), or the
    // multiplicand times a one-digit multiplier's carries, held in row slot
    // 0 (without them). Tables after column j sit at depth j + 1;
    // rowtable[d][k] and producttable[d] name the depth whose table holds,
    // since a table stays true until a letter is bound.
    bool ceilings = false;
    uint16_t rowceiling[mostcolumns + 1][maxcells][mostcolumns + 1] = {};
    int8_t rowtable[mostcolumns + 1][maxcells] = {};
    uint8_t productfloor[mostcolumns + 1][mostcolumns + 1] = {};
    uint8_t productceiling[mostcolumns + 1][mostcolumns + 1] = {};
    int8_t producttable[mostcolumns + 1] = {};
    // The rows' digits decided (place i of row k), and the carry of the
    // rows' digit sums into each product column.
    int8_t rowdigit[maxcells][mostcolumns + 1] = {};
    int rowsumcarry[mostcolumns + 1] = {};
    // The highest place each letter stands in among the multiplicand's
    // cells, each row's (the product's, without partial rows, as row 0), and
    // the highest product column whose sum reads it; -1 where it stands in
    // none.
    int8_t multiplicandtop[maxmasks], rowtop[maxcells][maxmasks], producttop[maxmasks];

    std::vector<candidate> found;
    std::size_t mostfound = 0;
    // Searches the box the key digits fix; false when it found too many
    // pairs. Done, its pairs are in `found` in the plain finding order.
    bool SearchBox();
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
    bool RowDigit(int k, int i, int digit, letters& l) {
        rowdigit[k][i] = static_cast<int8_t>(digit);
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

    // The digits a cell may still hold under the letters l: a free letter
    // any digit no letter holds, a `*` any but the condition digit.
    uint16_t CellDigits(int8_t cell, const letters& l, uint16_t freedigits) const {
        if (IsShownDigit(cell)) return static_cast<uint16_t>(1u << cell);
        if (cell == cellbeyond) return 1u;
        if (cell == cellstar) return t.condition >= 0 ? static_cast<uint16_t>(alldigits & ~(1u << t.condition)) : alldigits;
        const int held = l.digit[cell - firstletter];
        return held >= 0 ? static_cast<uint16_t>(1u << held) : freedigits;
    }
    static uint16_t FreeDigits(const letters& l) {
        uint16_t used = 0;
        for (int d = 0; d <= 9; ++d) used = static_cast<uint16_t>(used | (l.used[d] ? 1u << d : 0u));
        return static_cast<uint16_t>(alldigits & ~used);
    }
    static constexpr uint16_t alldigits = 0x3FF;

    // The carry sets of the row `cells` (standing k columns left) read as
    // the multiplicand times b, for places `top` down to `from`, the places
    // above holding already: a carry c into place i can be completed when
    // some multiplicand digit there gives a digit the cell admits and a
    // carry the place above can complete. A free letter is read as any
    // digit, so that binding one changes only the places it stands in.
    void FillRowCeiling(uint16_t* ceiling, const rowcells& cells, int k, int b, bool leadingnotzero, int from, int top,
                        const letters& l) const {
        const uint16_t freedigits = FreeDigits(l);
        ceiling[columns] = 1u;
        for (int i = top; i >= from; --i) {
            const uint16_t xs = i < t.multiplicandcells
                                    ? static_cast<uint16_t>(multiplicanddigits[i] & CellDigits(t.multiplicandcell[i], l, freedigits))
                                    : uint16_t{1};
            uint16_t digits = i + k < columns ? CellDigits(cells.at[i], l, freedigits) : alldigits;
            if (leadingnotzero && i == cells.length - 1) digits = static_cast<uint16_t>(digits & ~1u);
            // The sums a·b + c the place can take: a digit the cell admits,
            // and a carry out the place above completes.
            unsigned __int128 sums = 0;
            for (uint16_t out = ceiling[i + 1]; out != 0; out &= static_cast<uint16_t>(out - 1)) {
                sums |= static_cast<unsigned __int128>(digits) << (10 * std::countr_zero(out));
            }
            uint16_t in = 0;
            for (uint16_t rest = xs; rest != 0 && sums != 0; rest &= static_cast<uint16_t>(rest - 1)) {
                in = static_cast<uint16_t>(in | static_cast<uint16_t>(sums >> (std::countr_zero(rest) * b)));
            }
            ceiling[i] = static_cast<uint16_t>(in & alldigits);
        }
    }

    // The product's carry spans for columns `top` down to `from`, the
    // columns above holding already, the rows' digits read as their cells
    // allow them.
    void FillProductCeiling(uint8_t* floor, uint8_t* ceiling, int from, int top, const letters& l) const {
        constexpr int mostcarry = 31;
        const uint16_t freedigits = FreeDigits(l);
        floor[columns] = ceiling[columns] = 0;
        for (int c = top; c >= from; --c) {
            int low = 0, high = 0;
            const int last = std::min(c, t.multipliercells - 1);
            for (int k = 0; k <= last; ++k) {
                const int i = c - k;
                uint16_t digits = CellDigits(partial[k].at[i], l, freedigits);
                if (i == partial[k].length - 1 && !(multiplierdigits[k] & 1u)) digits = static_cast<uint16_t>(digits & ~1u);
                low += digits == 0 ? 99 : LowestDigit(digits);
                high += digits == 0 ? 0 : HighestDigit(digits);
            }
            uint16_t shown = CellDigits(product.at[c], l, freedigits);
            if (c == product.length - 1 && product.length > 1) shown = static_cast<uint16_t>(shown & ~1u);
            const int above = floor[c + 1], abovetop = ceiling[c + 1];
            int in = 1, intop = 0;
            if (shown != 0 && above <= abovetop && low <= high) {
                in = std::max(0, 10 * above + LowestDigit(shown) - high);
                intop = std::min(mostcarry, 10 * abovetop + HighestDigit(shown) - low);
                // A narrow span of sums meets only some digits: the span's
                // ends move in to carries that reach a digit the cell admits.
                if (high - low < 9) {
                    const auto reaches = [&](int carry) {
                        for (int v = low + carry; v <= high + carry; ++v) {
                            if ((shown >> (v % 10) & 1u) && v / 10 >= above && v / 10 <= abovetop) return true;
                        }
                        return false;
                    };
                    while (in <= intop && !reaches(in)) ++in;
                    while (intop >= in && !reaches(intop)) --intop;
                }
            }
            floor[c] = static_cast<uint8_t>(in);
            ceiling[c] = static_cast<uint8_t>(std::max(intop, in - 1));
        }
    }

    // The letters bound in l and not in `before`, one bit each.
    // With a letter bound, the digits a free letter may take shrink too:
    // then every letter still free counts as well.
    static uint16_t NewlyBound(const letters& l, const letters& before) {
        uint16_t fresh = 0, open = 0;
        for (int i = 0; i < maxmasks; ++i) {
            fresh = static_cast<uint16_t>(fresh | (l.digit[i] != before.digit[i] ? 1u << i : 0u));
            open = static_cast<uint16_t>(open | (l.digit[i] < 0 ? 1u << i : 0u));
        }
        return fresh == 0 ? 0 : static_cast<uint16_t>(fresh | open);
    }
    // The highest place or column among `tops` (one per letter) of the letters in `fresh`.
    static int HighestOf(const int8_t* tops, uint16_t fresh) {
        int top = -1;
        for (; fresh != 0; fresh &= static_cast<uint16_t>(fresh - 1)) top = std::max<int>(top, tops[std::countr_zero(fresh)]);
        return top;
    }

    // Row k's table after column j: the parent's where no letter bound here
    // stands above, else the parent's with the places from the highest
    // such cell down filled again; a row begun here is filled whole.
    bool RowCarryCompletes(int j, int k, const rowcells& cells, bool leadingnotzero, uint16_t fresh, const letters& l,
                           int carry) {
        const int d = j + 1;
        if (k == j) {
            FillRowCeiling(rowceiling[d][k], cells, k, b[k], leadingnotzero, d, columns - 1, l);
            rowtable[d][k] = static_cast<int8_t>(d);
            return rowceiling[d][k][d] >> carry & 1u;
        }
        // Binding letters only narrows the table: a carry the parent's
        // table cuts stays cut.
        const uint16_t* was = rowceiling[rowtable[j][k]][k];
        if (!(was[d] >> carry & 1u)) return false;
        const int top = fresh == 0 ? -1 : std::max(HighestOf(multiplicandtop, fresh), HighestOf(rowtop[k], fresh));
        if (top < d) {
            rowtable[d][k] = rowtable[j][k];
            return true;
        }
        std::copy(was + top + 1, was + columns + 1, rowceiling[d][k] + top + 1);
        FillRowCeiling(rowceiling[d][k], cells, k, b[k], leadingnotzero, d, top, l);
        rowtable[d][k] = static_cast<int8_t>(d);
        return rowceiling[d][k][d] >> carry & 1u;
    }

    // After column j under the letters l: can every row's carry and the
    // product's still be completed above?
    bool CarriesComplete(int j, const letters& l, int productnext) {
        const int d = j + 1;
        const uint16_t fresh = NewlyBound(l, bound[j]);
        const int m = t.multipliercells;
        if (!partials) return m != 1 || RowCarryCompletes(j, 0, product, product.length > 1, fresh, l, productnext);
        const int rows = std::min(j, m - 1);
        for (int k = 0; k <= rows; ++k) {
            if (!RowCarryCompletes(j, k, partial[k], b[k] != 0, fresh, l, rowcarry[d][k])) return false;
        }
        int sum = rowsumcarry[j];
        for (int k = 0; k <= rows; ++k) sum += rowdigit[k][j - k];
        rowsumcarry[d] = sum / 10;
        const int top = fresh == 0 ? -1 : HighestOf(producttop, fresh);
        const int was = producttable[j];
        if (rowsumcarry[d] < productfloor[was][d] || rowsumcarry[d] > productceiling[was][d]) return false;
        if (top < d) {
            producttable[d] = producttable[j];
        } else {
            const int p = producttable[j];
            std::copy(productfloor[p] + top + 1, productfloor[p] + columns + 1, productfloor[d] + top + 1);
            std::copy(productceiling[p] + top + 1, productceiling[p] + columns + 1, productceiling[d] + top + 1);
            FillProductCeiling(productfloor[d], productceiling[d], d, top, l);
            producttable[d] = static_cast<int8_t>(d);
        }
        const int p = producttable[d];
        return rowsumcarry[d] >= productfloor[p][d] && rowsumcarry[d] <= productceiling[p][d];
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
                if (ceilings && !CarriesComplete(j, l, productnext)) continue;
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

void SetUp(search& s) {
    const puzzledata& pz = app.puzzle;
    boxsplit::ReadFactors(s);
    ReadRow(pz.rows[productrow], s.product);
    for (int k = 0; k < s.t.multipliercells; ++k) ReadRow(pz.partial(k), s.partial[k]);
    s.columns = std::max(s.product.length, s.t.multiplicandcells + s.t.multipliercells);
    s.power[0] = 1;
    for (int i = 1; i <= maxcells; ++i) s.power[i] = s.power[i - 1] * 10;
    RowRange(s.product, s.productlow, s.producthigh);
    for (int k = 0; k < s.t.multipliercells; ++k) RowRange(s.partial[k], s.rowlow[k], s.rowhigh[k]);
    s.ceilings = s.partials || s.t.multipliercells == 1;
    std::fill(std::begin(s.multiplicandtop), std::end(s.multiplicandtop), int8_t{-1});
    std::fill(&s.rowtop[0][0], &s.rowtop[0][0] + maxcells * maxmasks, int8_t{-1});
    std::fill(std::begin(s.producttop), std::end(s.producttop), int8_t{-1});
    for (int i = 0; i < s.t.multiplicandcells; ++i) {
        const int8_t c = s.t.multiplicandcell[i];
        if (c >= firstletter) s.multiplicandtop[c - firstletter] = static_cast<int8_t>(i);
    }
    for (int c = 0; c < s.columns; ++c) {
        const int8_t cell = s.product.at[c];
        if (cell >= firstletter) {
            s.producttop[cell - firstletter] = std::max<int8_t>(s.producttop[cell - firstletter], static_cast<int8_t>(c));
            if (!s.partials) s.rowtop[0][cell - firstletter] = std::max<int8_t>(s.rowtop[0][cell - firstletter], static_cast<int8_t>(c));
        }
    }
    if (s.partials) {
        for (int k = 0; k < s.t.multipliercells; ++k) {
            for (int i = 0; i + k < s.columns; ++i) {
                const int8_t cell = s.partial[k].at[i];
                if (cell < firstletter) continue;
                s.rowtop[k][cell - firstletter] = std::max<int8_t>(s.rowtop[k][cell - firstletter], static_cast<int8_t>(i));
                s.producttop[cell - firstletter] = std::max<int8_t>(s.producttop[cell - firstletter], static_cast<int8_t>(i + k));
            }
        }
    }
}

bool search::SearchBox() {
    search& s = *this;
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
    if (s.ceilings && s.partials) {
        s.FillProductCeiling(s.productfloor[0], s.productceiling[0], 0, s.columns - 1, s.bound[0]);
        s.producttable[0] = 0;
        s.rowsumcarry[0] = 0;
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

}  // namespace

void SearchUnitsFirst() {
    auto s = std::make_unique<search>();
    SetUp(*s);
    boxsplit::SearchSplit(*s, 0);
}
