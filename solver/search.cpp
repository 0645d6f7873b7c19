// solver/search.cpp: SearchDigits, the depth-first search over every digit
// assignment of the current puzzle. Phase 1 decides the multiplicand cell by
// cell from the left; phase 2 places the multiplier digits in the ranked
// order, matching each partial product as soon as its digit is placed and
// the product at the end; every match goes to RecordSolution. Pumps window
// events at every step and looks for Abort at the checkpoint chosen by
// SetupProgress (solver/checkpoint.h). Allocates nothing per step.
#include "solver/search.h"

#include <algorithm>
#include <memory>

#include "core/appstate.h"
#include "solver/checkpoint.h"
#include "solver/columnsearch.h"
#include "solver/enginechoice.h"
#include "solver/maskstate.h"
#include "solver/propagation.h"
#include "solver/searchrules.h"
#include "solver/solutions.h"
#include "solver/unitsfirst.h"

namespace {

void SearchStep(int64_t multiplicand, int64_t multiplier);

// Phase 1: multiplicand cell p = multiplicandpos. A `*` cell keeps clear of
// the condition digit; a free letter takes any digit no other letter holds.
void DecideMultiplicandCell(int64_t m) {
    const int p = app.multiplicandpos;
    PumpEvents();
    if (p == app.checkpointdepth) PassCheckpoint(true);

    puzzledata& pz = app.puzzle;
    const char c = pz.rows[multiplicandrow].cells[p];
    ForEachCellDigit(pz, c, MultiplicandCellRange(pz, p), false, [m, p](int digit) {
        app.multiplicandpos = p + 1;
        SearchStep(10 * m + digit, 0);
        app.multiplicandpos = p;
    });
}

// Places digit i as multiplier digit k: its partial product must fit row k,
// then the next digit in the order is placed.
void TryMultiplierDigit(int64_t m, int64_t r, int k, int i, const maskstate& saved) {
    puzzledata& pz = app.puzzle;
    if (pz.haspartials) {
        int64_t partial;
        if (__builtin_mul_overflow(m, static_cast<int64_t>(i), &partial) || MatchPartialRow(partial, k) != 0) {
            saved.Restore();
            return;
        }
        pz.partial(k).value = partial;
    }
    ++app.multiplierdepth;
    SearchStep(m, r + i * app.tenpowers[k]);
    --app.multiplierdepth;
    saved.Restore();
}

// Every multiplier digit placed: the product must fit the product row. A
// product beyond 64 bits is longer than any row and never fits.
void CompleteAssignment(int64_t m, int64_t r) {
    puzzledata& pz = app.puzzle;
    pz.rows[multiplierrow].value = r;
    int64_t product;
    if (__builtin_mul_overflow(m, r, &product)) return;
    if (MatchProduct(product) != 0) return;
    pz.rows[productrow].value = product;
    RecordSolution();
}

// Phase 2: one multiplier digit, or the complete assignment.
void PlaceMultiplierDigit(int64_t m, int64_t r) {
    // Every attempt of the step ends by putting the letter tables back.
    const maskstate saved;
    puzzledata& pz = app.puzzle;
    const int mlen = pz.rows[multiplierrow].length;
    if (app.multiplierdepth == mlen) {
        CompleteAssignment(m, r);
        saved.Restore();
        return;
    }
    const int k = app.multiplierorder[app.multiplierdepth];
    const int t = mlen - 1 - k;
    const char c = pz.rows[multiplierrow].cells[t];

    PumpEvents();
    if (app.checkpointdepth == MultiplierCheckpoint(app.multiplierdepth)) PassCheckpoint(false);

    // A free letter's digit is let go by the restore after each try too.
    ForEachCellDigit(pz, c, MultiplierDigitRange(pz, m, k), true,
                     [&](int digit) { TryMultiplierDigit(m, r, k, digit, saved); });
}

// One invocation of the plain search below its first call.
void SearchStep(int64_t multiplicand, int64_t multiplier) {
    PumpEvents();
    CountAbortPlaceStep();
    if (app.multiplicandpos < app.puzzle.rows[multiplicandrow].length) {
        DecideMultiplicandCell(multiplicand);
        return;
    }
    if (app.multiplierdepth == 0) {
        app.puzzle.rows[multiplicandrow].value = multiplicand;
        if (!MultiplicandAcceptable(app.puzzle, multiplicand)) return;
    }
    PlaceMultiplierDigit(multiplicand, multiplier);
}

}  // namespace

void SearchDigitsPlain() {
    matchplanscope plan;
    app.aborts = abortplaces{};
    app.multiplicandpos = 0;
    app.multiplierdepth = 0;
    SearchStep(0, 0);
}

void SearchMultipliersPlain(int64_t multiplicand) {
    struct lookatabort {
        lookatabort() { app.aborts.always = true; }
        ~lookatabort() { app.aborts.always = false; }
    } look;
    app.multiplicandpos = app.puzzle.rows[multiplicandrow].length;
    app.multiplierdepth = 0;
    SearchStep(multiplicand, 0);
    app.multiplicandpos = 0;
}

namespace {

// The column search as the choice planned it.
void SearchByColumnsAsPlanned(const searchchoice& choice) {
    matchplanscope plan;
    app.multiplicandpos = 0;
    app.multiplierdepth = 0;
    if (choice.plan) {
        SearchByColumns(*choice.plan);
    } else {
        SearchByColumns();
    }
}

// One turn of an engine in a race, `length` milliseconds long: it searches
// from the start, passes over the solutions recorded so far (it finds them
// again first) and records the next ones, until it ends or its turn does.
// True when it ended.
template <typename Search>
bool TakeTurn(uint32_t length, Search search) {
    const maskstate saved;
    app.solutions.refound = SolutionTotal();
    // Without a clock there is no race: the turn lasts.
    if (app.platform.tickcount) app.race = {true, app.platform.tickcount(), length};
    struct endturn {
        ~endturn() {
            app.solutions.refound = 0;
            app.race.on = false;
        }
    } end;
    try {
        search();
    } catch (const raceturnover&) {
        saved.Restore();
        return false;
    }
    return true;
}

// A race of the column search and the propagation search, in turns that
// grow longer every round: each of the column search's starts again from
// the start and passes over the solutions recorded so far, each of the
// propagation search's goes on from where its last turn stopped. Whichever
// engine suits the puzzle ends it at most a few times later than it would
// alone, and the list is what either gives.
template <typename Propagation>
void Race(searchchoice choice, racestart lengths, const Propagation& turn) {
    const auto propagation = [&] { return TakeTurn(lengths.propagation, turn); };
    for (;;) {
        // Planned in its first turns, and then kept: each later turn starts
        // from the plan.
        if (TakeTurn(lengths.columns, [&] {
                if (!choice.plan) choice.plan = PlanColumnSearch();
                SearchByColumnsAsPlanned(choice);
            })) {
            return;
        }
        if (propagation()) return;
        lengths.columns = std::min<uint32_t>(lengths.columns, UINT32_MAX / 8) * lengths.columnsgrowth;
        lengths.propagation = std::min<uint32_t>(lengths.propagation, UINT32_MAX / 8) * lengths.propagationgrowth;
    }
}

}  // namespace

// The search entry point; the engine is chosen here, once per search. Every
// engine finds the same solutions in the same order (solver/columnsearch.h,
// solver/enginechoice.h, solver/unitsfirst.h, solver/propagation.h).
void SearchDigits() {
    searchchoice choice{app.engine, std::nullopt};
    if (choice.engine == searchengine::chosen) {
        // The propagation search's turns share one run, set up at its
        // first turn: each goes on from where the last stopped.
        std::unique_ptr<propagationrun> run;
        const auto propagation = [&run] {
            matchplanscope plan;
            if (!run) run = std::make_unique<propagationrun>();
            ResumePropagation(*run);
        };
        // Where the estimates are unsure, the propagation search has a short
        // turn before them: most such puzzles end in it, and the estimate
        // itself would take longer.
        if (EstimateUnsure() && app.platform.tickcount && TakeTurn(unsurefirstturn, propagation)) return;
        choice = ChooseSearch();
        // The plain search's cost counts its multiplicands; a multiplier
        // longer than the multiplicand is walked whole for each of them,
        // and a two-digit multiplicand may take minutes that way.
        const puzzledata& pz = app.puzzle;
        if (choice.engine == searchengine::plain && pz.rows[multiplierrow].length > pz.rows[multiplicandrow].length) {
            choice.engine = searchengine::columns;
        }
        if (choice.engine == searchengine::columns) {
            // The race's turns follow the column search's estimate, which a
            // walk long beyond doubt skipped: it is made now, in well under
            // a millisecond. Where it is unsure, the turns do not heed it.
            if (!choice.plan && !EstimateUnsure()) choice.plan = PlanColumnSearch();
            Race(choice, RaceStart(choice), propagation);
            return;
        }
    }
    if (choice.engine == searchengine::plain) {
        SearchDigitsPlain();
        return;
    }
    if (choice.engine == searchengine::unitsfirst || choice.engine == searchengine::propagation) {
        matchplanscope plan;
        app.multiplicandpos = 0;
        app.multiplierdepth = 0;
        if (choice.engine == searchengine::unitsfirst) {
            SearchUnitsFirst();
        } else {
            SearchByPropagation();
        }
        return;
    }
    if (choice.engine == searchengine::columnsbranching) {
        choice.plan = PlanColumnSearch();
        choice.plan->branchmultiplier = (app.columnlimits.parts & partbranching) != 0;
    }
    SearchByColumnsAsPlanned(choice);
}
