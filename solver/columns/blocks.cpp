// solver/columns/blocks.cpp: the column search's blocks. The
// multiplicand's leading cells are walked in the plain search's order; each
// value they take is a block. Here the engine is prepared once for the
// puzzle and narrowed to each block, and a block's multiplicands are found.
#include <algorithm>
#include <memory>

#include "core/appstate.h"
#include "solver/columns/engine.h"
#include "solver/columns/findingorder.h"
#include "solver/columnsearch.h"
#include "solver/maskstate.h"
#include "solver/replay.h"
#include "solver/search.h"
#include "solver/solutions.h"

namespace columnengine {

namespace {

// Which ranges can cut the block at all: its multiplicands run from the
// lowest to the highest digits its cells allow. Digits whose row range
// misses the block are dropped at once; a range that holds the whole block
// can never cut and is not tested in the columns.
bool MarkBlockRanges(tables& t, level& start) {
    int64_t low = 0, high = 0;
    for (int j = t.multiplicandcells - 1; j >= 0; --j) {
        AppendDigitSpan(t.multiplicanddigits[j], low, high);
    }
    t.ownrangecuts = t.multiplicandlow > low || t.multiplicandhigh < high;
    low = std::max(low, t.multiplicandlow);
    high = std::min(high, t.multiplicandhigh);
    if (low > high) return false;

    int64_t rmin, rmax;
    MultiplierSpan(start.digitsleft, t.multipliercells, rmin, rmax);
    // The product's range of multiplicands is tested in the columns unless
    // it holds the whole block for every multiplier the masks may narrow to:
    // the product's range divided by any multiplier in [rmin, rmax].
    const bool holdsblock = rmin > 0 && CeilDiv(t.product.low, rmin) <= low && t.product.high / rmax >= high;
    t.productrangecuts = rmax > 0 && t.product.length > 0 && !holdsblock;
    for (int k = 0; k < t.multipliercells && t.partials; ++k) {
        t.cuttingdigits[k] = 0;
        if (start.digitsleft[k] & 1u) continue;
        for (int d = 1; d <= 9; ++d) {
            if (!(start.digitsleft[k] >> d & 1u)) continue;
            if (t.fithigh[k][d] < low || t.fitlow[k][d] > high) {
                start.digitsleft[k] &= static_cast<uint16_t>(~(1u << d));
            } else if (t.fitlow[k][d] > low || t.fithigh[k][d] < high) {
                t.cuttingdigits[k] |= static_cast<uint16_t>(1u << d);
            }
        }
        if (start.digitsleft[k] == 0) return false;
    }
    return true;
}

// With at most two multiplier digits open and a product that shows digits
// in the multiplicand's columns, the product's low digits are read for
// every multiplier the open digits allow (at most a hundred), which
// narrows those digits long before the partial rows settle them.
void SetUpJointProduct(engine& e, level& start) {
    const tables& t = e.t;
    e.joint = false;
    if (!t.partials || !(t.parts & partjoint)) return;
    int open[2], count = 0;
    for (int k = 0; k < t.multipliercells; ++k) {
        if (IsSingleDigit(start.digitsleft[k])) continue;
        if (count == 2) return;
        open[count++] = k;
    }
    bool shows = t.condition >= 0;
    for (int j = 0; j < t.columns && !shows; ++j) shows = t.product.at[j] != cellstar;
    if (count == 0 || !shows) return;
    e.joint = true;
    e.ran |= partjoint;
    jointlevel& joint = e.joints[0];
    joint.set[0] = joint.set[1] = 0;
    for (int c = 0; c < (count == 2 ? 100 : 10); ++c) {
        uint8_t* digit = e.jointdigit[c];
        for (int k = 0; k < t.multipliercells; ++k) digit[k] = static_cast<uint8_t>(LowestDigit(start.digitsleft[k]));
        digit[open[0]] = static_cast<uint8_t>(c % 10);
        if (count == 2) digit[open[1]] = static_cast<uint8_t>(c / 10);
        bool allowed = true;
        for (int i = 0; i < count; ++i) allowed = allowed && (start.digitsleft[open[i]] >> digit[open[i]] & 1u);
        if (allowed) joint.set[c / 64] |= uint64_t{1} << (c % 64);
        e.jointvalue[c] = 0;
        for (int k = t.multipliercells - 1; k >= 0; --k) e.jointvalue[c] = e.jointvalue[c] * 10 + digit[k];
    }
}

// Does the product show more digits in its top cells, which the multiplier's
// high digits decide, than in its low ones, which its low digits decide?
bool ProductShowsMoreAtTop(const tables& t) {
    const pattern& product = t.product;
    if (product.length <= t.multipliercells) return false;
    int low = 0, high = 0;
    for (int j = 0; j < t.multipliercells; ++j) {
        low += IsShownDigit(product.at[j]);
        high += IsShownDigit(product.at[product.length - 1 - j]);
    }
    return high > low;
}

// `row` as the block reads it: `whole` with the letters the block binds
// written as their digits. Neighbouring blocks mostly bind the same
// letters, so the row is left alone (its remembered fits with it) when it
// reads as before; true when it changed.
bool RewriteLetters(const pattern& whole, pattern& row, const letters& bound) {
    if (!HasLetter(whole)) return false;
    pattern rewritten = whole;
    FillBoundLetters(rewritten, bound);
    if (SameCells(rewritten, row)) return false;
    row = rewritten;
    return true;
}

}  // namespace

preparedengine PrepareEngine() {
    preparedengine prepared;
    prepared.e = std::make_unique<engine>();
    BuildTables(prepared.e->t);
    SetOrderWeights(*prepared.e);
    prepared.e->t.parts = app.columnlimits.parts;
    prepared.whole = std::make_unique<const tables>(prepared.e->t);
    return prepared;
}

// Sets the engine up for the block whose leading cells `blockcells` fixes;
// false when the block is empty from the start.
bool PrepareBlock(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound) {
    tables& t = e.t;
    t.multiplicandletters = 0;
    for (int j = 0; j < t.multiplicandcells; ++j) {
        t.multiplicandcell[j] = blockcells[j];
        t.multiplicanddigits[j] = whole.multiplicanddigits[j];
        const int8_t c = blockcells[j];
        if (c >= firstletter && bound.digit[c - firstletter] >= 0) {
            t.multiplicandcell[j] = bound.digit[c - firstletter];
            if (!(t.multiplicanddigits[j] >> t.multiplicandcell[j] & 1u)) return false;
        }
        if (IsShownDigit(t.multiplicandcell[j])) t.multiplicanddigits[j] &= static_cast<uint16_t>(1u << t.multiplicandcell[j]);
        if (t.multiplicanddigits[j] == 0) return false;
        if (t.multiplicandcell[j] >= firstletter) t.multiplicandletters |= 1u << j;
    }
    BoundHighParts(t);

    // A letter the block binds is a shown digit in every row that holds it:
    // the rows' ranges and inner digits narrow with it.
    uint16_t nofit[maxcells] = {};
    RewriteLetters(whole.product, t.product, bound);
    t.multipliersfromtop = (t.parts & partfromtop) && ProductShowsMoreAtTop(t);
    for (int k = 0; k < t.multipliercells && t.partials; ++k) {
        if (!HasLetter(whole.partial[k])) continue;
        // Reading a row's fits takes hundreds of divisions: only a row that
        // reads differently from the last block's is read again.
        if (RewriteLetters(whole.partial[k], t.partial[k], bound)) ReadRowFits(t, k);
        for (int d = 1; d <= 9; ++d) {
            if (t.fitlow[k][d] > t.fithigh[k][d]) nofit[k] |= static_cast<uint16_t>(1u << d);
        }
    }

    level& start = e.levels[0];
    start = level{};
    start.bound = bound;
    start.multiplicandlow = t.multiplicandlow;
    start.multiplicandhigh = t.multiplicandhigh;
    for (int k = 0; k < t.multipliercells; ++k) {
        start.digitsleft[k] = static_cast<uint16_t>(t.multiplierdigits[k] & ~nofit[k]);
        const int8_t c = t.multipliercell[k];
        if (c >= firstletter) {
            const int d = bound.digit[c - firstletter];
            if (d >= 0) {
                start.digitsleft[k] &= static_cast<uint16_t>(1u << d);
            } else {
                for (int u = 0; u <= 9; ++u) {
                    if (bound.used[u]) start.digitsleft[k] &= static_cast<uint16_t>(~(1u << u));
                }
            }
        }
        if (start.digitsleft[k] == 0) return false;
    }
    if (!MarkBlockRanges(t, start)) return false;
    SetUpJointProduct(e, start);
    ++e.blocks;
    e.jumpcolumns = t.parts & partjumps ? JumpColumns(t, start) : 0;
    return true;
}

void BlockSpan(const tables& whole, const int8_t* blockcells, const letters& bound, int64_t& low, int64_t& high) {
    PrefixSpan(whole, blockcells, bound, whole.multiplicandcells, low, high);
}

}  // namespace columnengine
