// Abort and progress in one place: where the searches step the progress bar
// and let a pressed Abort in. Every search step pumps the window's events
// through the gate (PumpEvents, core/appstate.h). The plain search passes the
// checkpoint SetupProgress chose at its depth (PassCheckpoint); where a
// puzzle has none it looks at Abort every so many steps (CountAbortPlaceStep,
// its state in `app.aborts`). The column search counts its steps
// (CountStep, solver/columns/engine.h) and every `app.columnlimits
// .stepsperprogress` of them passes Checkpoint, the same on either kind of
// puzzle.
#pragma once

#include <cstdint>

#include "core/appstate.h"

// The checkpoint as `checkpointdepth` holds it: a multiplicand cell index
// below `multipliercheckpoints`, or that code plus the multiplier depth (the
// number of multiplier digits placed) at which phase 2 passes it. 100 clears
// every cell index of an 18-cell row; -1 means no checkpoint.
constexpr int multipliercheckpoints = 100;
constexpr int MultiplierCheckpoint(int multiplierdepth) { return multipliercheckpoints + multiplierdepth; }

// Chooses the checkpoint for the read puzzle and resets the bar's range.
void SetupProgress();

// The checkpoint: steps the bar, lets a pressed Abort through, and raises the
// abort signal when it was pressed. `pumpbeforeabort` pumps once more first
// so that the disabled Abort button is drawn.
void PassCheckpoint(bool pumpbeforeabort);
// Where a puzzle has no checkpoint, the engines still stop for Abort at
// coarse places (every so many search steps): lets a pressed Abort in and
// raises the abort signal when it was pressed; the bar does not move.
void PassAbortPlace();

// Raised where a race's turn is over (solver/search.cpp).
struct raceturnover {};
// Where the engine choice races two engines, each engine looks at its
// turn's time at its checkpoints and more often where its steps are long;
// past it, the turn ends.
void PassRaceBudget();

// The column search's look, every so many of its steps: the checkpoint
// where the puzzle has one, else an abort place, so that a puzzle without a
// checkpoint stops for Abort all the same; only its bar does not move.
void Checkpoint();

// A step of the plain search: every `abortplaces::every`-th step is an abort
// place, also where a checkpoint is set, since a checkpoint high up in the
// tree (one per multiplicand of a one-digit multiplicand, say) can leave
// minutes of multiplier walk between two looks.
inline void CountAbortPlaceStep() {
    if (--app.aborts.stepsleft == 0) {
        app.aborts.stepsleft = abortplaces::every;
        // One multiplicand's multipliers for the column search: its steps.
        if (app.aborts.always) PassRaceBudget();
        PassAbortPlace();
    }
}
