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

constexpr int probes = 64;
constexpr double shortsearch = 20000;  // steps: a few milliseconds
// Probing stops early once every 8 probes and the paths so far say the
// search is this short: the probes left would cost more than the search,
// and nothing below shortsearch changes a choice.
constexpr int probegroup = 8;
constexpr double tinysearch = shortsearch / 16;
constexpr double stepsperblock = 64;  // what starting a block costs, in search steps

// Estimates the search steps of the column search with blocks of `depth`
// leading cells, by Knuth's method: random walks from the root to a leaf,
// each weighing the steps it meets by the branching it passed.
double EstimateSteps(engine& e, const tables& whole, const letters& start, int depth, randomdigits& random) {
    double total = 0;
    for (int probe = 0; probe < probes; ++probe) {
        if (probe > 0 && probe % probegroup == 0 && total / probe < tinysearch) return total / probe;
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
            for (int x = 0; x <= 9; ++x) {
                for (int y = 0; y <= 9; ++y) {
                    if (IsChild(e, j, x, y) && MakeChild(e, j, x, y)) options[count++] = x * 10 + y;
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
    return total / probes;
}

}  // namespace

// How many leading cells make a block: at least through the first hidden
// cell, and deeper when the estimate says the column search gets cheaper,
// which is when the rows' ranges, not the low digits, do the cutting: each
// block then starts with a narrow range and its columns are cut early.
int BlockDepth(engine& e, const tables& whole, const letters& start, double* steps) {
    int depth = whole.multiplicandcells;
    for (int p = 0; p < whole.multiplicandcells; ++p) {
        const int8_t c = whole.multiplicandcell[whole.multiplicandcells - 1 - p];
        if (!IsShownDigit(c)) {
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
    for (int deeper = depth + 1; deeper <= std::min(whole.multiplicandcells, depth + 4); ++deeper) {
        if (CountPrefixes(whole, start, deeper) > mostblocks) break;
        const double steps = EstimateSteps(e, whole, start, deeper, random);
        if (steps < beststeps) best = deeper, beststeps = steps;
    }
    if (steps) *steps = beststeps;
    return best;
}

}  // namespace columnengine

using namespace columnengine;

columnplan PlanColumnSearch() {
    const preparedengine prepared = PrepareEngine();
    columnplan plan;
    plan.blockdepth = BlockDepth(*prepared.e, *prepared.whole, BoundLetters(), &plan.steps);
    return plan;
}
