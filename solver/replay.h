// Replays the plain search's path for one multiplicand and multiplier: would
// SearchDigitsPlain record this pair? The column search uses it as the final,
// exact test of every candidate it finds, so that its solutions are exactly
// the plain search's, whatever its own pruning relaxes.
#pragma once

#include <cstdint>

#include "puzzle/puzzledata.h"

// Phase 1 for a complete multiplicand: every cell takes its digit as the
// plain search would (ranges, condition, letters), then the divisibility and
// range tests. Binds the multiplicand's free letters in app.puzzle on success;
// the caller saves and restores the letter tables. In a letterless puzzle it
// writes nothing (see below).
bool PlainAcceptsMultiplicand(int64_t multiplicand);

// Phase 2 for a multiplicand already accepted above: the multiplier digits in
// `multiplierorder`, their ranges and partial rows, then the product. On
// success the rows' values hold the solution as RecordSolution would copy
// them. Leaves letters bound; the caller restores. Where no row but the
// multiplicand holds a letter (matchplan::multiplierletterless) it writes
// nothing, neither values nor letters, so that several threads may replay
// at once.
//
// `verdicts`, where not null, keeps the partial rows' verdicts on the
// multiples of the multiplicand last replayed: where no partial row holds a
// letter, a row's test depends on the multiple alone, and a solution-heavy
// search replays one multiplicand with thousands of multipliers. Each caller
// that replays side by side keeps its own; the verdicts hold for one search.
struct rowverdicts {
    int64_t multiplicand = -1;
    bool kept = false;  // for `multiplicand`, in the masks below
    uint16_t tested[maxcells] = {}, accepted[maxcells] = {};  // bit d: the multiple by d
};
//
// `digits` (maxcells of them) takes the multiplier's digits, units first,
// which the caller may go on to use.
bool PlainAcceptsMultiplier(int64_t multiplicand, int64_t multiplier, rowverdicts* verdicts, int* digits);
