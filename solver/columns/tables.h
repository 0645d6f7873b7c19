// The tables the column search reads the puzzle from: every row as cells
// counted from the right (solver/columns/cells.h), the digits each
// multiplicand and multiplier cell may take as the plain search would give
// them, and for each
// multiplier digit d the range of multiplicands whose product with d fits
// its partial row. Also the walk over multiplicand prefixes in the plain
// search's order, cut where no multiplicand can meet those ranges.
#pragma once

#include <cstdint>

#include "puzzle/puzzledata.h"
#include "solver/columns/cells.h"
#include "solver/searchlimits.h"

namespace searchtables {

// Everything fixed for one search, and the parts fixed for one block.
struct tables : factorcells {
    int columns = 0;  // columns the search decides: the multiplicand's, or the product's low ones too
    bool partials = false;
    // Column j < multipliercells also chooses multiplier digit j: always
    // without partial rows, and with them where the plan says it cuts more.
    bool branchmultiplier = false;
    // A complete multiplicand tries its open multiplier digits from the
    // highest down: the block's product shows more digits at its top.
    bool multipliersfromtop = false;
    uint32_t parts = allparts;  // the column search's paths and rules on (app.columnlimits.parts)
    pattern product;
    pattern partial[maxcells];

    // M·d fits partial row k only for M in [fitlow, fithigh].
    int64_t fitlow[maxcells][10] = {};
    int64_t fithigh[maxcells][10] = {};
    int64_t multiplicandlow = 1, multiplicandhigh = 0;  // the multiplicand's own range
    // Bit j set: the block's multiplicand cell j holds a letter it leaves open.
    uint32_t multiplicandletters = 0;
    // For the block: does the own range cut into it, does the product's, and
    // the digits d whose range cuts into it (not holding all of it) per row.
    bool ownrangecuts = true;
    bool productrangecuts = true;
    uint16_t cuttingdigits[maxcells] = {};

    // After column j, M = (its low digits) + base[j]·H, where H, the open
    // high part, lies in [highpartlow[j], highparthigh[j]].
    int64_t base[maxcells] = {};
    int64_t highpartlow[maxcells] = {};
    int64_t highparthigh[maxcells] = {};
    // fitlow and fithigh split by base[j]: quotient and remainder, so that
    // the columns test the high part against them without dividing.
    int64_t fitlowquotient[maxcells][maxcells][10] = {};
    int64_t fitlowremainder[maxcells][maxcells][10] = {};
    int64_t fithighquotient[maxcells][maxcells][10] = {};
    int64_t fithighremainder[maxcells][maxcells][10] = {};
};

// The multiplicands low + base·H, H in [hmin, hmax], narrowed to those
// whose product with a multiplier in [rmin, rmax] can lie in the product
// row's range. False when none can.
inline bool MeetProductRange(const pattern& product, int64_t rmin, int64_t rmax, int64_t low, int64_t base,
                             int64_t& hmin, int64_t& hmax) {
    if (rmax <= 0 || product.length == 0) return true;
    hmin = std::max(hmin, CeilDiv(CeilDiv(product.low, rmax) - low, base));
    if (rmin > 0) hmax = std::min(hmax, FloorDiv(product.high / rmin - low, base));
    return hmin <= hmax;
}

// The letters bound in the puzzle model when the search starts.
letters BoundLetters();

void BuildTables(tables& t);
// The multiplicands whose product with each digit d fits partial row k, and
// the same split by every column's base. Returns the digits d that fit no
// multiplicand.
uint16_t ReadRowFits(tables& t, int k);
// The block's bounds on the multiplicand's open high part after each column.
void BoundHighParts(tables& t);

// Multiplicands whose leading p cells hold `cells` (letters as bound): can
// one of them meet its own range, the product's and every partial row's?
bool PrefixFeasible(const tables& whole, const int8_t* cells, const letters& bound, int p);
// The span of those multiplicands, [low, high] within the whole range (low
// above high where none is left); false, with [1, 0], where a cell takes no
// digit at all. With p = multiplicandcells, a block's multiplicands.
bool PrefixSpan(const tables& whole, const int8_t* cells, const letters& bound, int p, int64_t& low, int64_t& high);

// Walks the values of the leading `depth` cells in the plain search's order
// (ascending, letters bound as it binds them), skipping prefixes that no
// multiplicand can complete. `visit` returns false to stop the walk.
template <typename Visit>
bool WalkPrefixes(const tables& whole, int8_t* cells, letters& bound, int p, int depth, Visit& visit) {
    if (p > 0 && !PrefixFeasible(whole, cells, bound, p)) return true;
    if (p == depth) return visit.Leaf();
    visit.Enter(p);
    const int j = whole.multiplicandcells - 1 - p;
    const int8_t c = whole.multiplicandcell[j];
    if (IsShownDigit(c) || (c >= firstletter && bound.digit[c - firstletter] >= 0)) {
        return WalkPrefixes(whole, cells, bound, p + 1, depth, visit);
    }
    for (int x = 0; x <= 9; ++x) {
        if (!(whole.multiplicanddigits[j] >> x & 1u)) continue;
        const letters saved = bound;
        if (!Take(c, x, bound, whole.condition)) continue;
        cells[j] = static_cast<int8_t>(x);
        const bool go = WalkPrefixes(whole, cells, bound, p + 1, depth, visit);
        cells[j] = c;
        bound = saved;
        if (!go) return false;
    }
    return true;
}

}  // namespace searchtables
