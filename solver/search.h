// The digit search: the plain engine, the checkpoint, and the entry that
// runs the engine chosen for the puzzle.
#pragma once

#include <cstdint>

#include "solver/match.h"  // the engines match rows through it

// The checkpoint as `checkpointdepth` holds it: a multiplicand cell index
// below `multipliercheckpoints`, or that code plus the multiplier depth (the
// number of multiplier digits placed) at which phase 2 passes it. 100 clears
// every cell index of an 18-cell row; -1 means no checkpoint.
constexpr int multipliercheckpoints = 100;
constexpr int MultiplierCheckpoint(int multiplierdepth) { return multipliercheckpoints + multiplierdepth; }

void SetupProgress();

// The checkpoint: steps the bar, lets a pressed Abort through, and raises the
// abort signal when it was pressed. `pumpbeforeabort` pumps once more first
// so that the disabled Abort button is drawn.
void PassCheckpoint(bool pumpbeforeabort);
// Where a puzzle has no checkpoint, the engines still stop for Abort at
// coarse places (every so many search steps): lets a pressed Abort in and
// raises the abort signal when it was pressed; the bar does not move.
void PassAbortPlace();
// Where the column search races the units-first search, each of its
// checkpoints (about 65536 steps) spends one of the checkpoints its turn has;
// past them, the turn ends (solver/search.cpp).
void PassRaceBudget();
// Searches the prepared puzzle from the start with the engine chosen for it;
// may raise abortsignal.
void SearchDigits();
// The reference engine: the two-phase depth-first search, multiplicand cell by
// cell, then the multiplier digits in ranked order. SearchDigits runs it.
void SearchDigitsPlain();
// The plain search's phase 2 for one multiplicand whose phase 1 has been
// replayed (its letters bound): records its solutions at once, in order,
// and looks at Abort every so many steps. The column search runs it for a
// multiplicand with too many multipliers to hold.
void SearchMultipliersPlain(int64_t multiplicand);
