// The digit search: the plain engine, the checkpoint, and the entry that
// runs the engine chosen for the puzzle.
#pragma once

#include <cstdint>

#include "solver/match.h"  // the engines match rows through it

void SetupProgress();

// The checkpoint: steps the bar, lets a pressed Abort through, and raises the
// abort signal when it was pressed. `pumpbeforeabort` pumps once more first
// so that the disabled Abort button is drawn.
void PassCheckpoint(bool pumpbeforeabort);
void SearchDigits(int64_t multiplicand, int64_t multiplier);  // may raise abortsignal
// The reference engine: the two-phase depth-first search, multiplicand cell by
// cell, then the multiplier digits in ranked order. SearchDigits runs it.
void SearchDigitsPlain(int64_t multiplicand, int64_t multiplier);
