// The column search: a second engine behind SearchDigits for puzzles whose
// multiplicand is too long for the plain search to walk. It decides the
// multiplicand from the units column up, where every partial row and the
// product already show their low digits, and cuts a branch as soon as they
// or the rows' value ranges rule it out. Its solutions are exactly the plain
// search's (each candidate is replayed through the plain search's rules) and
// are recorded in the plain search's finding order.
#pragma once

#include <cstdint>

// Runs the whole search on the prepared puzzle (after PrepareSearch,
// BindGivenLetters, SetupProgress and OrderMultiplierDigits).
//
// Finding order and Abort: the multiplicand's leading cells up to and
// including its first hidden cell are enumerated in ascending order, as the
// plain search does; each such block is searched by columns, its solutions
// sorted into the plain finding order and only then recorded. An Abort
// (honoured, like the plain search, only when the puzzle has a checkpoint)
// drops the block in progress, so the recorded solutions are always exactly
// the plain search's first solutions, all of them numbered as it would.
void SearchByColumns();

// How many multiplicands the plain search's phase 1 walks for the prepared
// puzzle, times the multipliers it tries per multiplicand when there are no
// partial rows to narrow them: a measure of its running time.
double PlainSearchWork();

// True when the column search is expected to beat the plain search.
bool ColumnSearchPays();
