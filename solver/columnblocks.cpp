// solver/columnblocks.cpp: the column search's outer loops. The
// multiplicand's leading cells are walked in the plain search's order; each
// value they take is a block, searched in ascending intervals of
// multiplicands whose solutions are sorted into the plain finding order and
// recorded as each interval ends.
#include <algorithm>
#include <memory>

#include "core/appstate.h"
#include "solver/columnengine.h"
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
    if (!t.partials) return;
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
    WriteBoundLetters(rewritten, bound);
    if (SameCells(rewritten, row)) return false;
    row = rewritten;
    return true;
}

}  // namespace

preparedengine PrepareEngine() {
    preparedengine prepared;
    prepared.e = std::make_unique<engine>();
    BuildTables(prepared.e->t);
    // Digit k stands at place m - 1 - depth of the key, depth its place in
    // the multiplier order.
    const int m = prepared.e->t.multipliercells;
    for (int depth = 0; depth < m; ++depth) prepared.e->orderweight[app.multiplierorder[depth]] = app.tenpowers[m - 1 - depth];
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
    BuildHighParts(t);

    // A letter the block binds is a shown digit in every row that holds it:
    // the rows' ranges and inner digits narrow with it.
    uint16_t nofit[maxcells] = {};
    RewriteLetters(whole.product, t.product, bound);
    t.multipliersfromtop = ProductShowsMoreAtTop(t);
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
    e.jumpcolumns = JumpColumns(t, start);
    return true;
}

namespace {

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
        e.widths = {most, 0};
    } else if (first > from) {
        e.widths = {first - from, dense};
    } else {
        e.widths = {dense, 0};
    }
}

}  // namespace

intervalend SearchBoundedInterval(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound,
                                  int64_t from, int64_t& to) {
    e.intervalsteps = 0;
    e.listed = false;
    e.t.multiplicandlow = from;
    e.t.multiplicandhigh = to;
    e.foundcut = to;
    e.bounded = true;
    struct uncut {
        engine& e;
        ~uncut() {
            e.foundcut = INT64_MAX;
            e.bounded = false;
        }
    } reset{e};
    try {
        if (PrepareBlock(e, whole, blockcells, bound)) SearchColumn(e, 0);
    } catch (const intervaloverflow& overflow) {
        if (overflow.toomany) WidthsAfterOverflow(e, from, to);
        e.found.clear();
        return overflow.toomany ? intervalend::toomany : intervalend::toolong;
    }
    to = e.foundcut;
    SortIntoFindingOrder(e.found, e.listed, app.tenpowers[e.t.multipliercells], e.sorting);
    return intervalend::done;
}

bool IntervalRoomy(const engine& e) {
    return e.intervalsteps * 4 <= columnlimits.moststeps && e.found.size() * 4 <= columnlimits.mostbuffered;
}

void AdaptWidths(intervalwidths& widths, intervalend end, int64_t from, int64_t asked, int64_t to, bool roomy) {
    if (end == intervalend::toolong) {
        widths = {std::max<int64_t>(1, (to - from + 1) / 8), 0};
    } else if (end == intervalend::done) {
        if (to < asked) {
            // It held half a buffer's worth: the next one as wide.
            widths = {to - from + 1, 0};
        } else if (widths.nextwidth > 0) {
            widths = {widths.nextwidth, 0};
        } else if (roomy && widths.width < INT64_MAX / 4) {
            widths.width *= 2;
        }
    }
}

void BlockSpan(const tables& whole, const int8_t* blockcells, const letters& bound, int64_t& low, int64_t& high) {
    low = high = 0;
    for (int j = whole.multiplicandcells - 1; j >= 0; --j) {
        uint16_t allowed = whole.multiplicanddigits[j];
        int8_t c = blockcells[j];
        if (c >= firstletter) c = bound.digit[c - firstletter];
        if (IsShownDigit(c)) allowed &= static_cast<uint16_t>(1u << c);
        if (allowed == 0) {
            low = 1, high = 0;
            return;
        }
        AppendDigitSpan(allowed, low, high);
    }
    low = std::max(low, whole.multiplicandlow);
    high = std::min(high, whole.multiplicandhigh);
}

void RecordCandidates(const std::vector<candidate>& found) {
    // Candidates found on another thread are read from its cache or from
    // memory: asked for well ahead, they arrive by the time they are read.
    constexpr std::size_t ahead = 64;
    const std::size_t n = found.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ahead < n) __builtin_prefetch(&found[i + ahead]);
        RecordSolution(found[i].multiplicand, found[i].multiplier);
    }
}

intervalend SearchInterval(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound, int64_t from,
                           int64_t& to) {
    const maskstate saved;
    if (from == to) {
        e.intervalsteps = 0;
        if (PlainAcceptsMultiplicand(from)) SearchMultipliersPlain(from);
        saved.Restore();
        return intervalend::done;
    }
    const intervalend end = SearchBoundedInterval(e, whole, blockcells, bound, from, to);
    if (end != intervalend::done) {
        saved.Restore();
        return end;
    }
    RecordCandidates(e.found);
    return end;
}

namespace {

// Searches the block whose leading cells are fixed as `blockcells` says, in
// ascending intervals of multiplicands. Each finished interval holds the
// next solutions of the plain finding order and is recorded at once, so an
// Abort keeps exactly the plain search's first solutions. Intervals grow
// while they stay well inside the bounds and shrink sharply when they
// outgrow them, so that little work is thrown away before they fit.
// Returns the first multiplicand left for the threads, once the search has
// grown long enough for them (ThreadsWanted); INT64_MAX when done.
int64_t SearchBlock(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound) {
    int64_t low, high;
    BlockSpan(whole, blockcells, bound, low, high);
    e.widths.nextwidth = 0;
    for (int64_t from = low; from <= high;) {
        if (ThreadsWanted(e)) return from;
        const int64_t asked = high - from <= e.widths.width - 1 ? high : from + e.widths.width - 1;
        int64_t to = asked;
        const intervalend end = SearchInterval(e, whole, blockcells, bound, from, to);
        AdaptWidths(e.widths, end, from, asked, to, IntervalRoomy(e));
        e.found.clear();
        if (end == intervalend::done) from = to + 1;
    }
    return INT64_MAX;
}

// Walks the blocks as deep as the plan says, in ascending order, and
// searches each: on this thread, and once the search grows long, on
// several.
void SearchBlocks(const preparedengine& prepared, const columnplan& plan) {
    engine* e = prepared.e.get();
    e->t.branchmultiplier = plan.branchmultiplier;
    SetStepLimit(*e);
    const tables& whole = *prepared.whole;

    letters bound = BoundLetters();
    int8_t cells[maxcells];
    std::copy(std::begin(whole.multiplicandcell), std::end(whole.multiplicandcell), cells);
    struct searcher {
        const preparedengine& prepared;
        int8_t* cells;
        letters& bound;
        threadedsearchptr threads;
        int64_t blocks = 0;
        bool Leaf() {
            if (blocks++ % 16 == 0) Checkpoint();
            int64_t from = INT64_MIN;
            if (!threads) {
                from = SearchBlock(*prepared.e, *prepared.whole, cells, bound);
                if (from == INT64_MAX) return true;
                threads = StartThreads(prepared);
            }
            SearchBlockOnThreads(*threads, cells, bound, from);
            return true;
        }
        void Enter(int) { PumpEvents(); }
    } visit{prepared, cells, bound, nullptr};
    WalkPrefixes(whole, cells, bound, 0, plan.blockdepth, visit);
    if (visit.threads) FinishThreads(*visit.threads);
}

}  // namespace

}  // namespace columnengine

using namespace columnengine;

void SearchByColumns() {
    const preparedengine prepared = PrepareEngine();
    SearchBlocks(prepared, PlanBlocks(prepared));
}

void SearchByColumns(const columnplan& plan) { SearchBlocks(PrepareEngine(), plan); }
