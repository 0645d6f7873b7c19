// solver/columnestimate.cpp: how much work the column search would take on
// the prepared puzzle, by sampling random paths through it, and the block
// depth that makes it least.
#include <algorithm>
#include <iterator>
#include <memory>

#include "solver/columnengine.h"
#include "solver/columnsearch.h"

namespace columnengine {

namespace {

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
constexpr double shortsearch = 20000;  // steps: a few milliseconds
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
constexpr double branchingmargin = 3;

// The column search's estimated work: its steps, and the children its
// steps set up (a column that chooses multiplier digits too sets up many
// more children to a step).
struct searchwork {
    double steps = 0;
    double children = 0;
    double Total() const { return steps + children; }
};

// Estimates the work of the column search with blocks of `depth` leading
// cells, by Knuth's method: random walks from the root to a leaf, each
// weighing the steps it meets by the branching it passed.
searchwork EstimateWork(engine& e, const tables& whole, const letters& start, int depth, randomdigits& random,
                        int probes) {
    double total = 0, children = 0;
    auto average = [&](int paths) { return searchwork{total / paths, children / paths}; };
    for (int probe = 0; probe < probes; ++probe) {
        if (probe > 0 && probe % probegroup == 0 && total / probe < tinysearch) return average(probe);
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
        if (!PrepareBlock(e, whole, cells, bound)) continue;
        bool complete = true;
        for (int j = 0; j < e.t.columns; ++j) {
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
            total += weight;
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
    if (work.steps >= weighingsearch && MayBranchOnMultiplier(whole)) {
        work = BlockDepth(e, whole, BoundLetters(), plan.blockdepth, weighingprobes);
        plan.steps = work.steps;
        columnplan branching;
        branching.branchmultiplier = e.t.branchmultiplier = true;
        const searchwork branchingwork = BlockDepth(e, whole, BoundLetters(), branching.blockdepth, weighingprobes);
        branching.steps = branchingwork.steps;
        if (branchingwork.Total() * branchingmargin < work.Total()) plan = branching;
    }
    e.t.branchmultiplier = plan.branchmultiplier;
    return plan;
}

}  // namespace columnengine

using namespace columnengine;

columnplan PlanColumnSearch() { return PlanBlocks(PrepareEngine()); }
