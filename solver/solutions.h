// The solution list: every solution of the last solve, in finding order.
#pragma once

#include <cstddef>

#include "shell/appstate.h"

void RecordSolution();  // raises solutionlistfull when no record can be added
void ClearSolutions();

std::size_t SolutionTotal();
const solutionvec& SolutionAt(std::size_t position);
// The rows shared by every solution of the list (texts, lengths, bounds).
const puzzlerow& SolutionRow(int row);
