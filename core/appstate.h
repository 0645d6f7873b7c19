// The one instance of everything: the puzzle model, the solver's tables, the
// solution list, the solve command's counters and the window the logic talks
// to. Every operation works on `app`; ResetAppState() gives tests a clean
// process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The turn in progress where the engine choice races two engines
// (solver/search.cpp): since when, in the platform's milliseconds, and for
// how long.
struct raceturn {
    bool on = false;
    uint32_t start = 0, length = 0;
};

// The result pane's last line as AppendResult put it there, and its copies.
struct resultrepeats {
    std::string line;
    int panelines = -1;   // the pane's line count after that append; another count: the pane changed since
    uint64_t copies = 0;  // copies of `line` in a row, the omitted ones included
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
    uint32_t columnpartsran = 0;                 // the paths the last column search took (columnpart)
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
    resultrepeats repeats;

    // Result report: the solutions a save under way has written, and the
    // window's hook that shows them (written, total); kept by ResetAppState.
    std::size_t reportsolutionswritten = 0;
    std::function<void(std::size_t written, std::size_t total)> onreportprogress;
    // The words of the system's reason after a failed save's fixed text
    // (errno -> CP932); null: SystemReason, the window's Japanese. A command
    // line in English gives the C library's text. Kept by ResetAppState.
    std::string (*savereason)(int error) = nullptr;

    // The window and the machine.
    windowlayer* window = nullptr;
    platformservices platform;
    eventgate gate;
    abortplaces aborts;
    raceturn race;
};

extern appstate app;

// Puts every field back to its state at process start (the window, the
// platform services and the report's progress hook are kept) and fills
// `tenpowers`.
void ResetAppState();

// Appends one line to the result pane. A line repeated right after itself
// goes in at most `maxresultrepeats` times; the copies past that are
// counted, and FlushResultRepeats (or the next different line) appends their
// count: a row of a million blanks gives one message per missing row, which
// the pane need not hold a million times.
void AppendResult(const std::string& line);
void FlushResultRepeats();
inline constexpr uint64_t maxresultrepeats = 1000;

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
