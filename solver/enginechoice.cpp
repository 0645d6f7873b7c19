// solver/enginechoice.cpp: which engine runs a search.
#include "solver/enginechoice.h"

#include <algorithm>
#include <bit>

#include "core/appstate.h"
#include "solver/columnsearch.h"
#include "solver/searchtables.h"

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

// What a unit of the plain search's work and a step of the column search
// cost, in nanoseconds, as measured on the speed benchmark's puzzles: a
// multiplicand with its partial rows to match, a multiplicand and multiplier
// pair of a three-line puzzle, a column step.
constexpr double plainmultiplicandcost = 500;
constexpr double plainpaircost = 50;
constexpr double columnstepcost = 150;

// A plain walk that ends within a millisecond at the costs above is taken
// without estimating: the estimate itself would cost a good part of that.
// Longer walks are weighed against the column search's estimate, which
// often finds a many-solution puzzle of six or seven cells to be several
// times faster by columns.
constexpr double plainwithoutestimate = 1e6;  // ns
// Beyond a hundred million units the plain walk takes five seconds or more
// at the costs above, and the column search is taken without estimating.
constexpr double columnswithoutestimate = 1e8;

}  // namespace

// Short walks stay with the plain search without further ado; very long ones
// go to the column search. Between the two, the column search's steps are
// estimated (a few hundred random paths: well under a millisecond next to a
// walk this long) and the cheaper engine runs: an every-digit-hidden puzzle
// with millions of solutions is the plain search's, since the column search
// pays more per solution than the plain search's walk costs.
searchchoice ChooseSearch() {
    const double work = PlainSearchWork();
    const double plaincost = work * (app.puzzle.haspartials ? plainmultiplicandcost : plainpaircost);
    if (plaincost <= plainwithoutestimate) return {searchengine::plain, std::nullopt};
    if (work > columnswithoutestimate) return {searchengine::columns, std::nullopt};
    const columnplan plan = PlanColumnSearch();
    return {plaincost <= plan.steps * columnstepcost ? searchengine::plain : searchengine::columns, plan};
}

searchengine ChooseSearchEngine() { return ChooseSearch().engine; }
