// The digit search: the plain engine and the entry that runs the engine
// chosen for the puzzle.
#pragma once

#include <cstdint>

#include "solver/checkpoint.h"  // the engines pass it
#include "solver/match.h"  // the engines match rows through it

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
