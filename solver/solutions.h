// The solution list: every solution of the last solve, in finding order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/appstate.h"

// Appends a solution; raises solutionlistfull when no record can be added.
void RecordSolution(int64_t multiplicand, int64_t multiplier);
// The same, for the multiplicand and multiplier the rows' values hold.
void RecordSolution();
void ClearSolutions();
// Fixes how many records the memory left now can hold (at a solve's start).
void MeasureSolutionMemory();

std::size_t SolutionTotal();
const solutionvec& SolutionAt(std::size_t position);
// The number the user sees for the solution at `position`: 1 for the first.
int32_t SolutionNumber(std::size_t position);
// The value of any row of a solution, derived from its multiplicand and multiplier.
int64_t SolutionValue(const solutionvec& solution, int row);
// The rows shared by every solution of the list (texts, lengths, bounds).
const puzzlerow& SolutionRow(int row);
