// The column search: a second engine behind SearchDigits for puzzles whose
// multiplicand is too long for the plain search to walk. It decides the
// multiplicand from the units column up, where every partial row and the
// product already show their low digits, and cuts a branch as soon as they
// or the rows' value ranges rule it out. Its solutions are exactly the plain
// search's (each candidate is replayed through the plain search's rules) and
// are recorded in the plain search's finding order.
#pragma once

#include <cstdint>

#include "shell/appstate.h"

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

// The plain search with its phase 1 cut short: the multiplicand is decided
// from the left as there, but a prefix whose range of multiplicands cannot
// meet the rows' ranges is not walked further; each complete multiplicand
// goes through the plain search's own phase 2. Finds, numbers and aborts
// exactly as the plain search does; it only skips branches without solutions.
void SearchByPrefixes();

// How many multiplicands the plain search's phase 1 walks for the prepared
// puzzle, times the multipliers it tries per multiplicand when there are no
// partial rows to narrow them: a measure of its running time.
double PlainSearchWork();

// The engine for the prepared puzzle: the plain search when its walk is
// short, otherwise whichever of the other two is expected to be faster.
searchengine ChooseSearchEngine();
