// The one instance of everything: the puzzle model, the solver's tables, the
// solution list, the solve command's counters and the window the logic talks
// to. Every operation works on `app`; ResetAppState() gives tests a clean
// process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/window.h"
#include "puzzle/puzzledata.h"
#include "solver/datapair.h"
#include "solver/matchplan.h"
#include "solver/searchengine.h"
#include "solver/searchlimits.h"
#include "solver/solutionstore.h"

// Raised by the search when the user has asked it to stop; carries the text
// that the solve command appends to the result pane.
struct abortsignal {
    std::string message;
};

// Gate in front of the window's event pump: the search calls PumpEvents() at
// every step, and only every `pumpinterval`-th call reaches the toolkit.
struct eventgate {
    uint32_t countdown = 0;
    uint32_t pumpinterval = 1024;
};

// Where a puzzle has no checkpoint, the plain search still looks at Abort
// every `every` steps (solver/checkpoint.h); so does the plain search that
// runs one multiplicand for the column search, whatever the checkpoint.
struct abortplaces {
    static constexpr uint32_t every = 1u << 16;
    uint32_t stepsleft = every;  // steps to the next look
    bool always = false;         // set while the plain search runs one multiplicand for the column search
};

struct appstate {
    // Puzzle input.
    puzzledata puzzle;
    std::string masktable[maxmasks];     // the double-byte character of each mask letter, "" when free

    // Solver.
    int64_t tenpowers[19] = {};         // 10^0 .. 10^18: filled by ResetAppState, only read afterwards
    std::vector<datapair> orderqueue;    // binary heap ordered by dataComparison
    int32_t multiplierorder[maxcells] = {};
    int multiplicandpos = 0;
    int multiplierdepth = 0;
    int checkpointdepth = -1;
    searchengine engine = searchengine::chosen;  // tests and benchmarks force one
    searchlimits columnlimits;                   // tests shrink them, the command line sets the threads
    matchplan matches;
    solutionstore solutions;

    // Solve command.
    bool abortrequested = false;
    bool closerequested = false;         // the window wants to close: the search stops at once
    bool solving = false;
    int32_t solutioncount = 0;
    std::size_t currentsolution = 0;     // index into solutions.records
    std::string timingline;
    uint32_t starttick = 0;

    // The window and the machine.
    windowlayer* window = nullptr;
    platformservices platform;
    eventgate gate;
    abortplaces aborts;
};

extern appstate app;

// Puts every field back to its state at process start (the window and the
// platform services are kept) and fills `tenpowers`.
void ResetAppState();

// Appends one line to the result pane.
void AppendResult(const std::string& line);

// Ends a search because the main window is closing.
[[noreturn]] void RaiseCloseSignal();

// Called by the search at every step: cheap unless the gate opens.
inline void PumpEvents() {
    if (app.gate.countdown-- == 0) {
        app.gate.countdown = app.gate.pumpinterval;
        app.window->ProcessEvents();
        if (app.closerequested) RaiseCloseSignal();
    }
}
