// The solution list as the process state holds it, and the signal that it is full.
#pragma once

#include <cstddef>
#include <cstdint>

#include "puzzle/puzzledata.h"
#include "solver/solutionchunks.h"

struct solutionstore {
    puzzlerow rows[rowcount];            // the rows of the solve that filled the list
    solutionchunks records;              // in finding order
    // Most records the list may hold: the count and the numbers the user
    // sees are 32-bit, so past that the list is cut (tests lower it).
    std::size_t limit = INT32_MAX;
    uint64_t memorybytes = UINT64_MAX;   // bytes the list may take, as measured at the solve's start
    uint64_t addressbytes = UINT64_MAX;  // the same under the address-space and data limits alone
    std::size_t memorylimit = SIZE_MAX;  // the records they hold, once the first record fixes its size
    // A search that starts again after another engine recorded the first
    // solutions finds these again first: so many are passed over.
    std::size_t refound = 0;
};

// Raised when the solution list cannot take another record.
struct solutionlistfull {};
