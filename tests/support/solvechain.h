// Test helpers that set a puzzle up and run the search on it: either rows
// written straight into the model, or lines typed into the problem pane and
// taken through the reader and the checks as the solve command does.
#pragma once

#include <string>
#include <vector>

#include "shell/headless.h"
#include "support/puzzlecells.h"

// Clears what a solve clears (letter tables, counters, the solution list).
void ResetForSolve();

// Writes the puzzle into app.puzzle as the reader and the column checks would
// leave it (cells = readcells, masks counted, a shown product known).
void FillPuzzle(const puzzlecells& puzzle);

// PrepareSearch, BindGivenLetters, SetupProgress, OrderMultiplierDigits and
// SearchDigits. Returns 1 when the letters cannot be bound (no search).
int PrepareAndSearch();

// ResetForSolve, FillPuzzle, PrepareAndSearch.
int SolveCells(const puzzlecells& puzzle);

// Types the lines and the condition into the window, then reads, checks and
// searches as the solve command does. Returns 1 when a stage before the
// search refused the puzzle.
int SolveTyped(headlesswindow& window, const std::vector<std::string>& lines, const std::string& condition = "");
