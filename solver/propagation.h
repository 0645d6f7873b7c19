// The propagation search: the puzzle as digits and carries tied by the long
// multiplication's small equations (each partial row's digit from one
// multiplicand digit, one multiplier digit and the carry; each product
// column's sum of the rows' digits and the carry), every cell's digits,
// the letters' digits all different and the condition digit kept out of the
// hidden cells. Each equation keeps only the digits some choice of the
// others can meet, in both directions, until nothing changes; then the
// factor digit with the fewest digits left is split. Where letters or
// shown digits stand high in the rows, what they allow reaches the units
// at once, which a search from either end alone finds only when it gets
// there.
//
// Its solutions are exactly the plain search's, in its finding order: the
// pairs found are replayed through the plain search's rules and recorded a
// box of the finding order at a time (solver/boxsplit.h).
#pragma once

#include <memory>

// Runs the whole search on the prepared puzzle (after PrepareSearch,
// BindGivenLetters, SetupProgress and OrderMultiplierDigits).
void SearchByPropagation();

// The same search in turns of a race (solver/search.cpp): a turn that ends
// (raceturnover) leaves the run where it stopped, and the next takes it up
// from there, passing over the solutions the other engine recorded
// meanwhile. Set up on the prepared puzzle.
struct propagationstate;
struct propagationrun {
    propagationrun();
    ~propagationrun();
    std::unique_ptr<propagationstate> state;
};
// Runs on until the search is done (true) or a turn ends (raceturnover).
bool ResumePropagation(propagationrun& run);
