// The units-first search: decides, column by column from the right, the
// multiplicand's digit and the multiplier's digit of that column together,
// and checks at once every partial row's digit and the product's digit the
// column settles, with their carries. A letter's digit is decided at the
// first column where any of its cells stands and every later cell of it is
// checked against it there; different letters hold different digits, and
// no hidden cell holds the condition digit. This is fast where the rows'
// shown digits and letters stand low, however long either factor is, and
// whichever is the longer.
//
// Its solutions are exactly the plain search's, in its finding order: the
// pairs found are replayed through the plain search's rules (solver/replay.h)
// and recorded in order, a box of the finding order at a time. A box fixes
// the leading digits of the plain order's key (the multiplicand's cells from
// the left, then the multiplier's digits in `multiplierorder` sequence); one
// that finds more pairs than an interval of the column search may hold is
// split at the next digit of the key. An Abort drops only the box in
// progress.
#pragma once

#include <cstdint>

// Runs the whole search on the prepared puzzle (after PrepareSearch,
// BindGivenLetters, SetupProgress and OrderMultiplierDigits).
void SearchUnitsFirst();
