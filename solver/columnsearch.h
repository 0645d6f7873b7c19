// The column search: the engine behind SearchDigits for puzzles whose
// multiplicand is too long for the plain search to walk. It decides the
// multiplicand from the units column up, where every partial row and the
// product already show their low digits, and cuts a branch as soon as they
// or the rows' value ranges rule it out. Its solutions are exactly the plain
// search's (each candidate is replayed through the plain search's rules,
// solver/replay.h) and are recorded in the plain search's finding order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "solver/searchlimits.h"

// Runs the whole search on the prepared puzzle (after PrepareSearch,
// BindGivenLetters, SetupProgress and OrderMultiplierDigits).
//
// Finding order and Abort: the multiplicand's leading cells, through its
// first hidden cell and deeper while the rows' ranges cut them, are walked
// in ascending order as the plain search walks them; each such block is cut
// into ascending intervals of multiplicands, each searched by columns, its
// solutions sorted into the plain finding order (multiplicand ascending,
// then the multiplier digits in `multiplierorder` sequence) and recorded as
// soon as it ends. An interval holds at most a few MB of solutions and takes
// about a second at most; one that would outgrow that is split. An Abort
// (looked at every 65536 steps and between blocks, also in a puzzle without
// a checkpoint) drops only the interval in progress, so the recorded
// solutions are always exactly the plain search's first solutions, numbered
// as it numbers them.
//
// The plan says how many of the multiplicand's leading cells make a block;
// without one the search plans first.
// It also says whether the columns choose the multiplier's digits, one to
// a column, where partial rows leave them open: then the product's low
// digits cut from the first column on, at the cost of trying each digit.
struct columnplan {
    int blockdepth = 0;
    double steps = 0;  // the search steps estimated with blocks that deep
    bool branchmultiplier = false;
};
void SearchByColumns();
void SearchByColumns(const columnplan& plan);

// The column search's plan for the prepared puzzle, by sampling random
// paths through it (the same every run). Planning costs about as much as a
// short search, so the engine choice hands its plan on to the search.
columnplan PlanColumnSearch();
// The threads a long column search runs on, under the prepared puzzle's
// match plan: one where a row holds a letter or a condition digit is set.
int ColumnSearchThreads();

// The paths and rules of a `columnpart` mask by name, blank-separated, for
// the benchmarks' audit ("-" for none).
std::string ColumnPartNames(uint32_t parts);
