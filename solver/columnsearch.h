// The column search: the engine behind SearchDigits for puzzles whose
// multiplicand is too long for the plain search to walk. It decides the
// multiplicand from the units column up, where every partial row and the
// product already show their low digits, and cuts a branch as soon as they
// or the rows' value ranges rule it out. Its solutions are exactly the plain
// search's (each candidate is replayed through the plain search's rules,
// solver/replay.h) and are recorded in the plain search's finding order.
#pragma once

// Runs the whole search on the prepared puzzle (after PrepareSearch,
// BindGivenLetters, SetupProgress and OrderMultiplierDigits).
//
// Finding order and Abort: the multiplicand's leading cells, through its
// first hidden cell and deeper while the rows' ranges cut them, are walked
// in ascending order as the plain search walks them; each such block is
// searched by columns, its solutions sorted into the plain finding order
// (multiplicand ascending, then the multiplier digits in `multiplierorder`
// sequence) and only then recorded. An Abort (honoured, like the plain
// search, only when the puzzle has a checkpoint; looked at every 65536 steps
// and between blocks) drops the block in progress, so the recorded
// solutions are always exactly the plain search's first solutions, numbered
// as it numbers them.
void SearchByColumns();
