// The column search's working records, shared by its parts in
// solver/columns/: the columns of one interval (columns.cpp), a complete
// multiplicand's multipliers (finish/), the blocks (blocks.cpp) and the
// intervals (intervals.cpp) the multiplicands are searched in, the outer
// loops over them (run.cpp), the intervals on several threads (workers.cpp)
// and the estimate of its work that picks the blocks' depth (estimate.cpp).
// Nothing outside solver/columns/ includes it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/appstate.h"
#include "solver/columnsearch.h"
#include "solver/columns/candidates.h"
#include "solver/replay.h"
#include "solver/columns/tables.h"

namespace columnengine {

using namespace searchtables;

// Raised inside an interval's search when it outgrows the bounds above:
// too many solutions to hold, or too many steps.
struct intervaloverflow {
    bool toomany;
};

// The state after a column.
struct level {
    int64_t lowdigits = 0;         // the multiplicand's digits decided so far
    int64_t productcarry = 0;      // carry into the next product column
    bool productknown = true;      // product digits checked through this column
    uint16_t digitsleft[maxcells] = {};  // digits each multiplier digit may still take
    uint8_t partialcarry[10] = {};       // carry of (decided digits of M)·d into the next column
    letters bound = {};
    // The multiplicands the ranges left at this column; the columns above
    // start from them, since masks only narrow and ranges only shrink.
    int64_t multiplicandlow = 0, multiplicandhigh = 0;
    int64_t digitstestedover = 0;  // how widely they spread when the rows' inner digits were last tested
    bool productdigitstested = false;  // the product's, with at most one multiplier digit open
    uint16_t digitstestedfor[maxcells] = {};  // each partial row's digits when its inner digits were last tested
    int8_t jumpsfrom = 0;  // the column from which a walk from fit to fit is tried again after one gave up
};

// Beside a level, while the block leaves at most two multiplier digits open
// (engine::joint): the multipliers the product's low digits still allow
// (engine::jointdigit). Kept apart so that the levels of other blocks stay
// small to copy.
struct jointlevel {
    uint64_t set[2] = {};
};

// The size of the next interval, adapted as intervals end, and of the one
// after, when an overflow set it.
struct intervalwidths {
    int64_t width = INT64_MAX / 4;
    int64_t nextwidth = 0;
};

struct threadedsearch;

struct engine {
    tables t;
    // A candidate's key is the sum of its multiplier's digits k times
    // orderweight[k]: the digits read in `multiplierorder` sequence
    // (solver/columns/findingorder.h).
    int64_t orderweight[maxcells] = {};
    level levels[maxcells + 1];
    int multiplicanddigit[maxcells] = {};  // by position from the right
    int multiplierdigit[maxcells] = {};    // where settled
    std::vector<candidate> found;
    sortspace sorting;
    // The interval's multiplicands above this one are let go: when the
    // buffer fills, its higher half goes, and the interval ends here.
    int64_t foundcut = INT64_MAX;
    std::size_t walkmark = 0;      // candidates found before the walk in progress
    std::vector<int64_t> cutspare; // for finding where the buffer's lower half ends
    uint32_t nodes = 0;
    uint32_t walknodes = 0;        // inner nodes of the multiplier walks (CountWalkNode)
    bool bounded = false;          // the interval in progress may be split
    uint64_t intervalsteps = 0;    // steps the interval in progress has taken
    uint64_t steplimit = UINT64_MAX; // the steps it may take (SetStepLimit)
    intervalwidths widths;
    // Set on the engines of the threads that search intervals side by side
    // (solver/columns/workers.cpp): their steps go there, not to the window.
    threadedsearch* sharedby = nullptr;
    // Set while the estimate walks part of the search for real, bounded by
    // the step limit: its steps pass no checkpoint.
    bool probing = false;
    uint32_t ran = 0;           // the paths taken (columnpart)
    // The block's multipliers when at most two of their digits are open:
    // multiplier c (0..99) has digit jointdigit[c][k] at position k, and
    // the value jointvalue[c].
    bool joint = false;
    uint8_t jointdigit[100][maxcells] = {};
    int64_t jointvalue[100] = {};
    jointlevel joints[maxcells + 1];
    // Bit j set: the block's multiplicands left after column j - 1 may be
    // walked by jumping from fit to fit (solver/columns/columns.cpp).
    uint32_t jumpcolumns = 0;
    // A complete multiplicand's multipliers may be split at digit s: the
    // digits below s walked from the units up, those from s up listed once
    // with their multiple's residue mod 10^(top + 1), and each low part
    // joined with the high parts whose product shows the run of digits
    // low..top, the longest the product shows from column s up (low -1:
    // none).
    // A run of the product's shown digits, columns low..top, as a test on
    // residues: a value shows it only where its residue mod `modulus`
    // (10^(top + 1)) lies in [start, start + width).
    struct shownrun {
        uint64_t modulus = 0, start = 0, width = 0;
        uint64_t reciprocal = 0;  // UINT64_MAX / modulus
    };
    struct splitwindow {
        int low = -1, top = -1;
        shownrun run;
        float selectivity = 1;  // the share of residues in the window
    };
    splitwindow windows[maxcells];  // found once per block (FindSplitWindows)
    // The high parts of the complete multiplicand's multipliers where they
    // are split (engine::windows), each with its multiple's residue, listed
    // when a low part first reaches them.
    struct highpart {
        uint64_t residue;
        int64_t value;
        bool operator<(const highpart& o) const { return residue < o.residue; }
    };
    std::vector<highpart> highparts;
    int splitat = -1;              // where the multiplicand's multipliers are split, if they are
    // The splits chosen so far in the block, by the digit counts of the
    // sets they were chosen for (a few dozen kinds recur).
    struct splitchoice {
        uint64_t counts = 0;
        uint32_t block = 0;
        int splitat = -1;
    };
    splitchoice splits[64];
    // Blocks set up so far: a split chosen, and the windows found, for an
    // earlier one do not hold.
    uint32_t blocks = 0, windowsfor = 0;
    std::ptrdiff_t highpartcount = -1;  // how many are listed; -1: none yet for this multiplicand
    int highpartqueries = 0;       // low parts joined with them so far; past a few, they are sorted
    // The product's longest runs of shown digits. Tested on residues first,
    // they rule most multipliers out without a division per digit, and in
    // the walk from the highest digit down without the search for the
    // nearest fitting value. Found once per block (FindShownRuns).
    static constexpr int mostshownruns = 3;
    shownrun shownruns[mostshownruns];
    int shownruncount = 0;
    // From this column up, the runs are all a product test has to read
    // besides the product's length: no other cell shows a digit or holds a
    // letter, and no condition digit is set (maxcells + 1: never).
    int runsalonefrom = 0;
    uint32_t shownrunsfor = 0;
    // The block's multipliers are listed in the plain finding order
    // (ListsInFindingOrder), and the interval in progress has listed some.
    bool listsinorder = false, listed = false;
    // The replay's verdicts on the partial rows of the multiplicand whose
    // multipliers are being replayed (solver/replay.h).
    rowverdicts verdicts;
};

// Does `value` show the row's shown digits in `columns` (bit i: the cell i
// places from the right)? Each digit is read by itself, so a value that
// misses an early one costs a division or two.
inline bool ShowsDigitsIn(const pattern& row, uint64_t value, uint32_t columns) {
    for (uint32_t rest = row.shown & columns; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if (static_cast<int>(value / static_cast<uint64_t>(app.tenpowers[i]) % 10) != row.at[i]) return false;
    }
    return true;
}

// ---- The columns (solver/columns/columns.cpp) ---------------------------------

// A search step: pumps window events, and every so many steps passes the
// checkpoint; an interval that runs too long is given up.
void CountStep(engine& e);
// An inner node of a multiplier walk: no step, but every so many of them
// look at the race's turn, since a walk whose digits the letters cut may
// run for seconds between two leaves.
void CountWalkNode(engine& e);
// The children of column j worth setting up: the multiplicand digits x its
// cell allows, less those that the product digit, the range left or the
// partial rows' digits rule out at once, and the multiplier digits y (bit 0
// alone where the column does not choose one).
uint16_t ChildDigits(const engine& e, int j);
uint16_t ChildMultipliers(const engine& e, int j);
// Are the multiplicand's digits above column j the same for every
// multiplicand level j leaves? Then the search completes each child of the
// column at once, without column steps above it.
bool DigitsAboveFixed(const engine& e, int j);
// Fills levels[j + 1] for the child (x, y); false when the child is cut.
bool MakeChild(engine& e, int j, int x, int y);
// Searches every child of column j and the columns above.
void SearchColumn(engine& e, int j);

// ---- A complete multiplicand's multipliers (solver/columns/finish/multiplierwalks.cpp) ---

// A complete multiplicand of level s: replayed through the plain search's
// rules, then its multipliers tried, or only `multiplier` where the columns
// settled it (else -1).
void FinishComplete(engine& e, const level& s, int64_t multiplicand, int64_t multiplier);
// The multipliers the search tries for the complete multiplicand of the
// last level, estimated by a random path through their digits in the order
// the search takes them (`below(n)` picks one of n options).
double MultipliersOnRandomPath(engine& e, const std::function<int(int)>& below);

// ---- A complete multiplicand's multipliers in order (solver/columns/finish/multiplierlist.cpp)

// Are the block's multipliers listed in the plain finding order
// (ListInFindingOrder) rather than walked? Where no row but the
// multiplicand holds a letter, no condition digit is set and the product
// shows at most one digit, once the block's runs of shown digits are found
// (engine::shownruns).
bool ListsInFindingOrder(const engine& e);
// The multipliers of the complete multiplicand of level s, accepted as the
// plain search's rules would, kept in the plain finding order.
void ListInFindingOrder(engine& e, const level& s, int64_t multiplicand);

// ---- The walk from fit to fit (solver/columns/finish/jumps.cpp) ---------------------

// The columns from which the block's multiplicands may be walked by
// jumping from fit to fit, for the block's starting level.
uint32_t JumpColumns(const tables& t, const level& start);
// The multiplicands level j leaves, walked from fit to fit for each
// multiplier left; false, with nothing done, where the columns do better.
bool FinishByJumps(engine& e, int j);

// ---- The blocks (solver/columns/blocks.cpp) --------------------------------

// An engine on the prepared puzzle, and beside it the whole puzzle's
// tables, a copy of which each block narrows; both over 100 KB, so they
// live on the heap.
struct preparedengine {
    std::unique_ptr<engine> e;
    std::unique_ptr<const tables> whole;
};
preparedengine PrepareEngine();

// Sets the engine up for the block whose leading cells `blockcells` fixes;
// false when the block is empty from the start.
bool PrepareBlock(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound);

// The multiplicands the block's cells allow, within the whole range.
void BlockSpan(const tables& whole, const int8_t* blockcells, const letters& bound, int64_t& low, int64_t& high);

// ---- The intervals (solver/columns/intervals.cpp) -------------------------

enum class intervalend { done, toomany, toolong };

// Searches the multiplicands [from, to] (from < to) of the block that
// `blockcells` fixes, the letters bound as `bound`; on an overflow nothing
// is kept, `e.widths` says how to split it, and the letter tables are as
// the search left them. Where the buffer filled and let its higher half go,
// the interval ends early: `to` comes back lower. Done, the candidates
// found are in e.found, in the plain finding order.
intervalend SearchBoundedInterval(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound,
                                  int64_t from, int64_t& to);
// Did the interval just searched stay well inside its bounds?
bool IntervalRoomy(const engine& e);
// The widths after an interval [from, asked] ended at `to`; an interval
// with too many solutions has set them already.
void AdaptWidths(intervalwidths& widths, intervalend end, int64_t from, int64_t asked, int64_t to, bool roomy);
// An interval on this thread: one multiplicand is searched by the plain
// search, which records its multipliers as it finds them, however many
// there are; more by columns, recorded once they end (and left in e.found).
// On an overflow nothing is recorded and the letters are as they were.
intervalend SearchInterval(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound, int64_t from,
                           int64_t& to);

// ---- Intervals on several threads (solver/columns/workers.cpp) --------------

// A search step on one of the threads: Abort and the progress bar are the
// calling thread's, which looks at what the steps left for it.
void CountThreadStep(engine& e);
// Sets the step limit of the engine's intervals: the usual one, or where
// threads may take over, the steps after which they pay.
void SetStepLimit(engine& e);
// Has the search on this thread grown long enough for threads to take over?
bool ThreadsWanted(const engine& e);
// The threads, each with its own copy of the prepared engine, and the line
// of intervals they search: the calling thread adds blocks, hands out their
// intervals in ascending order and records them in that order. Dropping it
// stops the threads and drops what is not recorded.
struct threadsstopper {
    void operator()(threadedsearch* search) const;
};
using threadedsearchptr = std::unique_ptr<threadedsearch, threadsstopper>;
threadedsearchptr StartThreads(const preparedengine& prepared);
// Adds the block `blockcells` fixes, from the multiplicand `from` on;
// returns once the threads want more work.
void SearchBlockOnThreads(threadedsearch& search, const int8_t* blockcells, const letters& bound, int64_t from);
// Waits for every block added and records what is left.
void FinishThreads(threadedsearch& search);

// ---- The estimate (solver/columns/estimate.cpp) ------------------------------

// The plan for the prepared puzzle: how many leading multiplicand cells
// make a block, and whether the columns choose the multiplier's digits;
// whichever the estimate finds cheapest.
columnplan PlanBlocks(const preparedengine& prepared);

}  // namespace columnengine
