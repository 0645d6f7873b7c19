// solver/columns/estimate.cpp: how much work the column search would take on
// the prepared puzzle, by sampling random paths through it, and the block
// depth that makes it least.
#include <algorithm>
#include <iterator>
#include <memory>

#include "core/appstate.h"
#include "solver/checkpoint.h"
#include "solver/columns/engine.h"
#include "solver/columnsearch.h"

namespace columnengine {

namespace {

// Blocks counted at most, to weigh a depth: past that a deeper one is not worth its set-up.
constexpr int64_t mostblocks = 4096;

int64_t CountPrefixes(const tables& whole, const letters& start, int depth) {
    int8_t cells[maxcells];
    std::copy(std::begin(whole.multiplicandcell), std::end(whole.multiplicandcell), cells);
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

constexpr int plainprobes = 64;  // random paths to an estimate
constexpr double shortsearch = 20000;  // steps: a few milliseconds (set so a one-solution 10 x 8 puzzle plans in 0.25 ms)
// Probing stops early once every 8 probes and the paths so far say the
// search is this short: the probes left would cost more than the search,
// and nothing below shortsearch changes a choice.
constexpr int probegroup = 8;
constexpr double tinysearch = shortsearch / 16;
constexpr double stepsperblock = 64;  // what starting a block costs, in search steps
// Weighing columns that choose the multiplier's digits against the others:
// a wrong pick costs seconds, so both are estimated again with more paths
// (a few heavy subtrees decide these searches, and few paths find them).
// That costs tens of milliseconds, so only a search of seconds is weighed.
// The branching estimate is the less reliable, its heavy subtrees being
// rarer still: it is taken only when it promises clearly less work.
constexpr int weighingprobes = 512;
constexpr double weighingsearch = 1e6;  // steps
// Set on 12 x 6 puzzles: 512 paths and a third took a 3.9 s one to 0.6 s, where 64 paths and
// an eighth sent a 1.1 s one to branching columns at 5 s.
constexpr double branchingmargin = 3;
// The estimate as the search runs (WorkAsRun) takes its walks from fit to
// fit for real, so its paths cost more: fewer are taken, and only for a
// search long enough that they are a small part of it (tens of
// milliseconds against seconds). It is weighed only where the estimate over
// whole blocks finds branching at most `asrunmargin` times as dear, and it
// must promise a wider margin, being the noisier.
constexpr int asrunprobes = 256;
constexpr double asrunsearch = 1e7;  // steps and children
constexpr double asrunmargin = 2;
constexpr double asrunbranchingmargin = 4;
// The three above set on a 12 x 2 puzzle whose rows show nothing below column 5: 75 s to 5 s.
constexpr double mostintervals = 1 << 20;  // a block cut finer is weighed as cut this fine
// A walk from fit to fit, on one path: unbounded, one that replayed a solution-heavy puzzle's
// candidates made planning take 4.7 s for a 0.5 s search.
constexpr uint64_t mostprobesteps = 1024;

// The column search's estimated work: its steps, and the children its
// steps set up (a column that chooses multiplier digits too sets up many
// more children to a step).
struct searchwork {
    double steps = 0;
    double children = 0;
    double Total() const { return steps + children; }
};

// How the search is estimated: over its blocks whole, or as it runs, its
// blocks cut into `intervals` intervals each (a random one walked on each
// path), the columns above fixed digits not walked, and the walks from fit
// to fit taken where the search takes them, their steps counted as they go.
struct estimatemode {
    bool asrun = false;
    int64_t intervals = 1;
};

// Narrows the engine's multiplicand range to a random one of the block's
// `intervals` intervals; false where it is empty.
bool NarrowToRandomInterval(engine& e, const tables& whole, const int8_t* cells, const letters& bound,
                            int64_t intervals, randomdigits& random) {
    int64_t low, high;
    BlockSpan(whole, cells, bound, low, high);
    if (low > high) return false;
    const uint64_t n = static_cast<uint64_t>(intervals);
    const uint64_t pick = static_cast<uint64_t>(random.Below(static_cast<int>(intervals)));
    const unsigned __int128 span = static_cast<unsigned __int128>(high - low) + 1;
    e.t.multiplicandlow = low + static_cast<int64_t>(span * pick / n);
    e.t.multiplicandhigh = low + static_cast<int64_t>(span * (pick + 1) / n) - 1;
    return e.t.multiplicandlow <= e.t.multiplicandhigh;
}

// Walks the subtree of column j from fit to fit where the search would:
// true, with its steps, where it did. A walk that finds many candidates
// replays each: it is stopped at `mostprobesteps` and counted as that many.
bool JumpsFinish(engine& e, int j, double& steps) {
    // The walk runs as a bounded interval would, and leaves the engine's
    // step count, limits and buffer as they were.
    struct probe {
        engine& e;
        uint32_t nodes;
        bool bounded;
        uint64_t steplimit;
        int64_t foundcut;
        explicit probe(engine& e)
            : e(e), nodes(e.nodes), bounded(e.bounded), steplimit(e.steplimit), foundcut(e.foundcut) {
            e.probing = e.bounded = true;
            e.intervalsteps = 0;
            e.steplimit = mostprobesteps;
        }
        ~probe() {
            e.probing = false;
            e.bounded = bounded;
            e.nodes = nodes;
            e.steplimit = steplimit;
            e.foundcut = foundcut;
            e.found.clear();
        }
    } walking(e);
    bool jumped = true;
    try {
        jumped = FinishByJumps(e, j);
    } catch (const intervaloverflow&) {
    }
    steps = static_cast<double>(e.intervalsteps);
    return jumped;
}

// Estimates the work of the column search with blocks of `depth` leading
// cells, by Knuth's method: random walks from the root to a leaf, each
// weighing the steps it meets by the branching it passed.
searchwork EstimateWork(engine& e, const tables& whole, const letters& start, int depth, randomdigits& random,
                        int probes, estimatemode mode = {}) {
    double total = 0, children = 0;
    auto average = [&](int paths) { return searchwork{total / paths, children / paths}; };
    for (int probe = 0; probe < probes; ++probe) {
        // A plan made inside a race's turn ends with the turn: where
        // letters stand in many rows a probe is slow. The clock is read
        // every few probes: most plans take well under a millisecond.
        if (app.race.on && probe % 8 == 0) PassRaceBudget();
        // Not as the search runs: most intervals of a block may hold
        // nothing, so the first paths say little.
        if (!mode.asrun && probe > 0 && probe % probegroup == 0 && total / probe < tinysearch) return average(probe);
        int8_t cells[maxcells];
        std::copy(std::begin(whole.multiplicandcell), std::end(whole.multiplicandcell), cells);
        letters bound = start;
        double weight = 1;
        for (int p = 0; p < depth && weight > 0; ++p) {
            const int j = whole.multiplicandcells - 1 - p;
            const int8_t c = whole.multiplicandcell[j];
            if (IsShownDigit(c) || (c >= firstletter && bound.digit[c - firstletter] >= 0)) {
                if (!PrefixFeasible(whole, cells, bound, p + 1)) weight = 0;
                continue;
            }
            int options[10], count = 0;
            for (int x = 0; x <= 9; ++x) {
                if (!(whole.multiplicanddigits[j] >> x & 1u)) continue;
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
        if (mode.intervals > 1) {
            if (!NarrowToRandomInterval(e, whole, cells, bound, mode.intervals, random)) continue;
            weight *= static_cast<double>(mode.intervals);
        }
        const bool prepared = PrepareBlock(e, whole, cells, bound);
        e.t.multiplicandlow = whole.multiplicandlow;
        e.t.multiplicandhigh = whole.multiplicandhigh;
        if (!prepared) continue;
        bool complete = true, fixed = false;
        for (int j = 0; j < e.t.columns; ++j) {
            const bool fixesabove = mode.asrun && !fixed && DigitsAboveFixed(e, j);
            double jumpsteps;
            if (mode.asrun && !fixed && JumpsFinish(e, j, jumpsteps)) {
                total += weight * jumpsteps;
                complete = false;
                break;
            }
            int options[100], count = 0;
            const uint16_t multipliers = ChildMultipliers(e, j);
            for (uint16_t xs = ChildDigits(e, j); xs != 0; xs &= static_cast<uint16_t>(xs - 1)) {
                for (uint16_t ys = multipliers; ys != 0; ys &= static_cast<uint16_t>(ys - 1)) {
                    const int x = std::countr_zero(xs), y = std::countr_zero(ys);
                    children += weight;
                    if (MakeChild(e, j, x, y)) options[count++] = x * 10 + y;
                }
            }
            if (count == 0) {
                complete = false;
                break;
            }
            weight *= count;
            // Above fixed digits each child is completed at once, no column
            // steps taken.
            if (!fixed) total += weight;
            fixed = fixed || fixesabove;
            const int pick = options[random.Below(count)];
            MakeChild(e, j, pick / 10, pick % 10);
        }
        // Each multiplier a complete multiplicand tries is a step too: many,
        // where the partial rows leave most multiplier digits open.
        if (complete) total += weight * MultipliersOnRandomPath(e, [&](int n) { return random.Below(n); });
    }
    return average(probes);
}

// How many leading cells make a block: at least through the first hidden
// cell, and deeper when the estimate says the column search gets cheaper,
// which is when the rows' ranges, not the low digits, do the cutting: each
// block then starts with a narrow range and its columns are cut early.
searchwork BlockDepth(engine& e, const tables& whole, const letters& start, int& best, int probes = plainprobes) {
    int depth = whole.multiplicandcells;
    for (int p = 0; p < whole.multiplicandcells; ++p) {
        const int8_t c = whole.multiplicandcell[whole.multiplicandcells - 1 - p];
        if (!IsShownDigit(c)) {
            depth = p + 1;
            break;
        }
    }
    randomdigits random;
    best = depth;
    searchwork least = EstimateWork(e, whole, start, depth, random, probes);
    // A search this short costs less than trying deeper blocks would.
    if (least.steps < shortsearch) return least;
    for (int deeper = depth + 1; deeper <= std::min(whole.multiplicandcells, depth + 4); ++deeper) {
        if (CountPrefixes(whole, start, deeper) > mostblocks) break;
        const searchwork work = EstimateWork(e, whole, start, deeper, random, probes);
        if (work.steps < least.steps) best = deeper, least = work;
    }
    return least;
}

// The work of the search with blocks of `depth` cells as it runs, where
// the estimate over whole blocks found `steps`: a block is searched in
// intervals of about half an interval's most steps, each walking the low
// columns again. Its walks from fit to fit are taken for real, which makes
// each path dearer: fewer are taken.
searchwork WorkAsRun(engine& e, const tables& whole, int depth, double steps) {
    const double blocks = static_cast<double>(CountPrefixes(whole, BoundLetters(), depth));
    const double stepsperinterval = static_cast<double>(app.columnlimits.moststeps) / 2;
    const double intervals = std::clamp(steps / stepsperinterval / blocks, 1.0, mostintervals);
    randomdigits random;
    return EstimateWork(e, whole, BoundLetters(), depth, random, asrunprobes, {true, static_cast<int64_t>(intervals)});
}

// With partial rows the columns leave the multiplier's digits to the rows,
// which pin a digit once they show enough of its row; where the rows show
// little, choosing the digits in the columns lets the product cut instead.
// Worth weighing only where some digit of the columns is open.
bool MayBranchOnMultiplier(const tables& whole) {
    if (!whole.partials) return false;
    for (int k = 0; k < std::min(whole.multipliercells, whole.columns); ++k) {
        if (!IsSingleDigit(whole.multiplierdigits[k])) return true;
    }
    return false;
}

}  // namespace

columnplan PlanBlocks(const preparedengine& prepared) {
    engine& e = *prepared.e;
    const tables& whole = *prepared.whole;
    columnplan plan;
    plan.branchmultiplier = e.t.branchmultiplier = whole.branchmultiplier;
    searchwork work = BlockDepth(e, whole, BoundLetters(), plan.blockdepth);
    plan.steps = work.steps;
    if (work.steps >= weighingsearch && (whole.parts & partbranching) && MayBranchOnMultiplier(whole)) {
        work = BlockDepth(e, whole, BoundLetters(), plan.blockdepth, weighingprobes);
        plan.steps = work.steps;
        columnplan branching;
        branching.branchmultiplier = e.t.branchmultiplier = true;
        const searchwork branchingwork = BlockDepth(e, whole, BoundLetters(), branching.blockdepth, weighingprobes);
        branching.steps = branchingwork.steps;
        // Over whole blocks the estimate misses how the search runs: its
        // intervals walk the low columns again and again, and its walks from
        // fit to fit finish what the columns would branch on. Where it keeps
        // the columns from choosing the digits in a long search but finds
        // choosing them at most twice as dear, both are estimated again as
        // the search runs, and that estimate, the closer but the noisier,
        // may choose them.
        bool branch = branchingwork.Total() * branchingmargin < work.Total();
        if (!branch && work.Total() >= asrunsearch && branchingwork.Total() < asrunmargin * work.Total()) {
            const double branchingrun = WorkAsRun(e, whole, branching.blockdepth, branchingwork.steps).Total();
            e.t.branchmultiplier = false;
            const double plainrun = WorkAsRun(e, whole, plan.blockdepth, work.steps).Total();
            branch = branchingrun * asrunbranchingmargin < plainrun;
        }
        if (branch) plan = branching;
    }
    e.t.branchmultiplier = plan.branchmultiplier;
    return plan;
}

}  // namespace columnengine

using namespace columnengine;

columnplan PlanColumnSearch() { return PlanBlocks(PrepareEngine()); }
