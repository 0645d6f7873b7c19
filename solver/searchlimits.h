// The column search's limits, as the process state holds them.
#pragma once

#include <cstddef>
#include <cstdint>

// What an interval of the column search may hold and take before it is
// split: 3 MB of found solutions, and up to a second of search steps, so
// that neither memory nor the work an Abort throws away grows with the
// puzzle. Tests shrink them to make every path run on small puzzles; the
// process state holds them (`app.columnlimits`), and its reset restores them.
//
// A search that grows long, in a puzzle whose replay binds no letters, goes
// on with its intervals on several threads side by side, one per processor
// core; the window's thread hands them out and records them in ascending
// order, so what it records, and where an Abort leaves it, is what one
// thread gives.
struct searchlimits {
    std::size_t mostbuffered = std::size_t{1} << 17;
    uint64_t moststeps = uint64_t{1} << 22;
    uint32_t stepsperprogress = 1u << 16;  // search steps between progress steps and Abort looks
    int threads = 0;  // 0: one per processor core
    uint64_t threadedsteps = 1u << 20;  // search steps after which threads pay for starting
};
