// The solution list: every solution of the last solve, in finding order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "puzzle/puzzledata.h"
#include "solver/solutionchunks.h"
#include "solver/solutionstore.h"

// One recorded solution: its multiplicand and multiplier. Every other row
// follows from them (partial row k is the multiplicand times multiplier digit
// k, the product their product), and its number is its position in the list
// plus one. The texts, lengths and bounds of the rows are the same for every
// solution of a solve and live once in `solutionstore::rows`. The record,
// `solutionvec`, is in solver/solutionchunks.h.

// Appends a solution; raises solutionlistfull when no record can be added.
void RecordSolution(int64_t multiplicand, int64_t multiplier);
// The same, for the multiplicand and multiplier the rows' values hold.
void RecordSolution();
void ClearSolutions();
// Measures the memory the list may take (at a solve's start); the first
// record, which fixes a record's size, turns it into a number of records.
void MeasureSolutionMemory();
// Takes memory out of the list's share for something else the solve holds
// while it runs (the search's threads): `bytes` of memory, of which
// `addressonly` more of address space.
void SetAsideSolutionMemory(uint64_t bytes, uint64_t addressonly);
// After the list was cut for memory: hands back its last records, a chunk
// at a time, until the limits leave their reserve again, so that the next
// command (a file dialog, a report) has room. Returns the records dropped.
std::size_t MakeRoomAfterCut();

std::size_t SolutionTotal();
solutionvec SolutionAt(std::size_t position);
// The number the user sees for the solution at `position`: 1 for the first.
int32_t SolutionNumber(std::size_t position);
// The value of any row of a solution, derived from its multiplicand and multiplier.
int64_t SolutionValue(const solutionvec& solution, int row);
// The rows shared by every solution of the list (texts, lengths, bounds).
const puzzlerow& SolutionRow(int row);
