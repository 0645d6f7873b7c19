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
//
// Each path and rule of the column search can be turned off, for tests and
// benchmarks only, so that a differential mismatch or a slow puzzle can be
// narrowed to one file. A path turned off leaves its work to the columns'
// own steps; a rule turned off cuts nothing, and the plain search's replay
// of every candidate rejects what it would have cut. The column search
// tells the paths it took (app.columnpartsran), and a rule as taken while
// it is on.
enum columnpart : uint32_t {
    partfixedcolumns = 1u << 0,  // columns.cpp: the columns above fixed, each multiplicand completed at once
    partjumps = 1u << 1,         // finish/jumps.cpp: the walk from fit to fit
    partlist = 1u << 2,          // finish/multiplierlist.cpp: the multipliers listed in finding order
    partfromtop = 1u << 3,       // finish/multiplierwalks.cpp: the multipliers walked from the highest digit
    partsplit = 1u << 4,         // finish/multiplierwalks.cpp: the multipliers split and joined
    partthreads = 1u << 5,       // workers.cpp: the intervals on several threads
    partjoint = 1u << 6,         // blocks.cpp, columns.cpp: the product's low digits read for every open multiplier
    parthulls = 1u << 7,         // cuts/hulls.h: the rule of the rows' range hulls
    partrowdigits = 1u << 8,     // cuts/rowdigits.h: the rule of the rows' inner shown digits
    partadmits = 1u << 9,        // cuts/admits.h: the digits a child's product, range and rows admit at once
    partbranching = 1u << 10,    // estimate.cpp: the plan's choice of columns that choose the multiplier's digits
    allparts = (1u << 11) - 1,
    columnrules = parthulls | partrowdigits | partadmits,
};

struct searchlimits {
    std::size_t mostbuffered = std::size_t{1} << 17;
    uint64_t moststeps = uint64_t{1} << 22;
    uint32_t stepsperprogress = 1u << 16;  // search steps between progress steps and Abort looks
    int threads = 0;  // 0: one per processor core
    uint64_t threadedsteps = 1u << 20;  // search steps after which threads pay for starting
    int startablethreads = INT32_MAX;  // threads past this many fail to start, as when the system has no room
    uint32_t parts = allparts;  // the paths and rules on (columnpart)
};
