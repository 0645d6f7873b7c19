// solver/enginechoice.cpp: which engine runs a search.
#include "solver/enginechoice.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/appstate.h"
#include "solver/columnsearch.h"
#include "solver/match.h"
#include "solver/searchrules.h"
#include "solver/columns/cells.h"

using namespace searchtables;

double PlainSearchWork() {
    const puzzledata& pz = app.puzzle;
    factorcells t;  // only the factors' cells: the whole tables are 100 KB to clear
    t.multiplicandcells = std::clamp(pz.rows[multiplicandrow].length, 1, maxcells);
    t.multipliercells = std::clamp(pz.rows[multiplierrow].length, 1, maxcells);
    t.condition = pz.conditiondigit;
    ReadMultiplicand(t);
    ReadMultiplier(t);
    double work = 1;
    bool seen[maxmasks] = {};
    int lettersseen = 0;
    for (int p = 0; p < t.multiplicandcells; ++p) {
        const int8_t c = t.multiplicandcell[t.multiplicandcells - 1 - p];
        if (c >= firstletter) {
            if (seen[c - firstletter]) continue;
            seen[c - firstletter] = true;
            work *= std::max(1, std::popcount(t.multiplicanddigits[t.multiplicandcells - 1 - p]) - lettersseen++);
        } else {
            work *= std::popcount(t.multiplicanddigits[t.multiplicandcells - 1 - p]);
        }
    }
    if (!pz.haspartials) {
        for (int k = 0; k < t.multipliercells; ++k) work *= std::max(1, std::popcount(t.multiplierdigits[k]));
    }
    return work;
}

namespace {

// The multipliers the plain search walks for a multiplicand: for each
// multiplier digit, the digits whose partial product fits its row's range
// and shown digits, multiplied together. The walk tries every such
// combination before it looks at the product.
double MultiplierCombinations(const puzzledata& pz, const std::vector<pattern>& rows, int64_t multiplicand) {
    const puzzlerow& multiplier = pz.rows[multiplierrow];
    double combinations = 1;
    for (int k = 0; k < multiplier.length; ++k) {
        if (multiplier.cells[multiplier.length - 1 - k] != '*') continue;  // one digit, or a letter's
        const digitrange range = MultiplierDigitRange(pz, multiplicand, k);
        int fits = 0;
        for (int i = range.low; i <= range.high; ++i) {
            int64_t value;
            if (i == pz.conditiondigit || __builtin_mul_overflow(multiplicand, int64_t{i}, &value)) continue;
            if (ShowsDigits(rows[k], value)) ++fits;
        }
        combinations *= fits;
    }
    return combinations;
}

// The plain search's multiplier combinations per multiplicand, averaged
// over multiplicands drawn at random (the same every run) from its hidden
// cells' digits. A multiplicand outside the range the partial rows allow
// costs its own step only.
double MultiplierCombinationsPerMultiplicand() {
    const puzzledata& pz = app.puzzle;
    const puzzlerow& row = pz.rows[multiplicandrow];
    std::vector<pattern> rows(static_cast<std::size_t>(pz.rows[multiplierrow].length));
    for (std::size_t k = 0; k < rows.size(); ++k) ReadPattern(pz.partial(static_cast<int>(k)), rows[k]);
    constexpr int samples = 16;  // rough, and heeded only where it is twice the columns' estimate
    uint64_t state = 0x9E3779B97F4A7C15u;
    double total = 0;
    for (int n = 0; n < samples; ++n) {
        int64_t multiplicand = 0;
        for (int p = 0; p < row.length; ++p) {
            const char c = row.cells[p];
            int digit = IsDigitCell(c) ? c - '0' : 0;
            if (c == '*') {
                const digitrange range = MultiplicandCellRange(pz, p);
                state = state * 6364136223846793005u + 1442695040888963407u;
                digit = range.high < range.low ? 0 : range.low + static_cast<int>((state >> 33) % (range.high - range.low + 1));
            }
            multiplicand = multiplicand * 10 + digit;
        }
        if (MultiplicandAcceptable(pz, multiplicand)) total += MultiplierCombinations(pz, rows, multiplicand);
    }
    return total / samples;
}

// What a unit of the plain search's work and a step of the column search
// cost, in nanoseconds, as measured on the speed benchmark's puzzles: a
// multiplicand with its partial rows to match, a multiplicand and multiplier
// pair of a three-line puzzle, a column step.
constexpr double plainmultiplicandcost = 500;
constexpr double plainpaircost = 50;
constexpr double columnstepcost = 150;
// One multiplier tried by the plain search's walk, its partial rows matched
// digit by digit on the way: 20-30 ns on puzzles that leave it 30 to 800
// per multiplicand.
constexpr double plaincombinationcost = 25;

// A plain walk that ends within a millisecond at the costs above is taken
// without estimating: the estimate itself would cost a good part of that.
// Longer walks are weighed against the column search's estimate, which
// often finds a many-solution puzzle of six or seven cells to be several
// times faster by columns.
constexpr double plainwithoutestimate = 1e6;  // ns
// Beyond a hundred million units the plain walk takes five seconds or more
// at the costs above, and the column search is taken without estimating.
constexpr double columnswithoutestimate = 1e8;

// A long column search runs on every core where no row holds a letter; the
// plain search runs on one. Measured on many-solution puzzles with 15
// cores, the threads end it three to four times sooner: the window's
// thread records every solution, in order, and bounds the rest.
constexpr int mostthreadsheeded = 4;

double ColumnSpeedUp(const columnplan& plan) {
    if (plan.steps < static_cast<double>(app.columnlimits.threadedsteps)) return 1;
    matchplanscope letters;
    return std::min(ColumnSearchThreads(), mostthreadsheeded);
}

double PlainCost(double work) { return work * (app.puzzle.haspartials ? plainmultiplicandcost : plainpaircost); }

}  // namespace

// Short walks stay with the plain search without further ado; very long ones
// go to the column search. Between the two, the column search's steps are
// estimated (a few hundred random paths: well under a millisecond next to a
// walk this long) and the cheaper engine runs: an every-digit-hidden puzzle
// with millions of solutions is the plain search's, since the column search
// pays more per solution than the plain search's walk costs.
searchchoice ChooseSearch() {
    const double work = PlainSearchWork();
    const double plaincost = PlainCost(work);
    if (plaincost <= plainwithoutestimate) return {searchengine::plain, std::nullopt};
    if (work > columnswithoutestimate) return {searchengine::columns, std::nullopt};
    // Where the estimate is unsure it decides nothing: the race (which plans
    // the column search in its own turns) bounds what either engine costs.
    if (EstimateUnsure()) return {searchengine::columns, std::nullopt};
    const columnplan plan = PlanColumnSearch();
    const double columncost = plan.steps * columnstepcost;
    if (plaincost > columncost) return {searchengine::columns, plan};
    // Each multiplicand's multiplier walk is counted in its cost, which
    // holds where the partial rows pin the multiplier down; rows that show
    // little leave it hundreds of combinations to try. Sampled only where
    // the plain search looks cheaper, and heeded only where its walk is
    // clearly the longer: both estimates are rough.
    // Letters bind as the walk goes, which a sample cannot follow. The
    // user waits for the column search's threads, not for its CPU time.
    if (app.puzzle.haspartials && app.puzzle.maskcount == 0 &&
        work * MultiplierCombinationsPerMultiplicand() * plaincombinationcost > 2 * columncost / ColumnSpeedUp(plan)) {
        return {searchengine::columns, plan};
    }
    return {searchengine::plain, plan};
}

bool EstimateUnsure() {
    const puzzledata& pz = app.puzzle;
    const bool condition = pz.conditiondigit >= 0 && pz.conditiondigit <= 9;
    return pz.maskcount > 0 || condition || pz.rows[multiplierrow].length > pz.rows[multiplicandrow].length;
}

searchengine ChooseSearchEngine() { return ChooseSearch().engine; }

racestart RaceStart(const searchchoice& choice) {
    if (EstimateUnsure()) return {5, 4 * unsurefirstturn, 2, 4};
    // Where the column search was taken without an estimate (its plain walk
    // is long beyond doubt), a second.
    const double estimate = choice.plan ? 2 * choice.plan->steps * columnstepcost / 1e6 : 1000;
    const uint32_t length = static_cast<uint32_t>(std::clamp(estimate, 10.0, 1000.0));
    return {length, length, 2, 4};
}
