// solver/columns/run.cpp: the column search's outer loops. The blocks are
// walked in the plain search's order and each is searched in ascending
// intervals, on this thread and, once the search grows long, on several.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/appstate.h"
#include "solver/checkpoint.h"
#include "solver/columns/engine.h"
#include "solver/columnsearch.h"

namespace columnengine {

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
    // The paths taken, told also when an Abort or a full list ends the search.
    e->ran = plan.branchmultiplier && e->t.partials ? uint32_t{partbranching} : 0;
    e->ran |= e->t.parts & columnrules;
    struct tellran {
        const engine& e;
        ~tellran() { app.columnpartsran = e.ran; }
    } tell{*e};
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
            // Many blocks may be empty: every 16th looks at Abort, a handful of steps apart.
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

using namespace columnengine;

void SearchByColumns() {
    const preparedengine prepared = PrepareEngine();
    SearchBlocks(prepared, PlanBlocks(prepared));
}

void SearchByColumns(const columnplan& plan) { SearchBlocks(PrepareEngine(), plan); }

std::string ColumnPartNames(uint32_t parts) {
    static const char* const names[] = {"fixedcolumns", "jumps",   "list",     "fromtop", "split",    "threads",
                                        "joint",        "hulls",   "rowdigits", "admits", "branching"};
    std::string text;
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
        if (!(parts >> i & 1u)) continue;
        if (!text.empty()) text += ' ';
        text += names[i];
    }
    return text.empty() ? "-" : text;
}
