// The one instance of everything: the puzzle model, the solver's tables, the
// solution list, the solve command's counters and the window the logic talks
// to. Every operation works on `app`; ResetAppState() gives tests a clean
// process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "puzzle/puzzledata.h"
#include "shell/platform.h"
#include "shell/window.h"

// One entry of the multiplier-order queue: a multiplier digit index and its score.
struct datapair {
    int32_t index = 0;
    int32_t score = 0;
};

// Queue ordering: a ranks below b when its score is lower; the index takes no part.
struct dataComparison {
    bool operator()(const datapair& a, const datapair& b) const { return a.score < b.score; }
};

// One recorded solution: its multiplicand and multiplier. Every other row
// follows from them (partial row k is the multiplicand times multiplier digit
// k, the product their product), and its number is its position in the list
// plus one. The texts, lengths and bounds of the rows are the same for every
// solution of a solve and live once in `solutionstore::rows`.
struct solutionvec {
    int64_t multiplicand = 0;
    int64_t multiplier = 0;
};

struct solutionstore {
    puzzlerow rows[rowcount];            // the rows of the solve that filled the list
    std::deque<solutionvec> records;     // in finding order
    std::size_t limit = SIZE_MAX;        // most records the list may hold (tests lower it)
    std::size_t memorylimit = SIZE_MAX;  // most records the memory left at the solve's start allows
};

// Which engine SearchDigits runs: chosen per puzzle before the search, or
// forced (the plain search is the reference the column search is tested against).
enum class searchengine { chosen, plain, columns };

// How the rows without mask letters are matched during one search, when no
// condition is set: only their shown digits can reject a value, so only those
// are looked at. Built at the start of a search and dropped at its end.
struct matchplan {
    bool ready = false;
    bool quick[rowcount] = {};                 // the row has only shown digits and `*`
    int8_t shown[rowcount] = {};               // how many shown digits
    int64_t place[rowcount][maxcells] = {};    // place value of each shown digit
    int8_t digit[rowcount][maxcells] = {};     // and the digit it shows
};

// Raised by the search when the user has asked it to stop; carries the text
// that the solve command appends to the result pane.
struct abortsignal {
    std::string message;
};

// Raised when the solution list cannot take another record.
struct solutionlistfull {};

// Gate in front of the window's event pump: the search calls PumpEvents() at
// every step, and only every `pumpinterval`-th call reaches the toolkit.
struct eventgate {
    uint32_t countdown = 0;
    uint32_t pumpinterval = 1024;
};

struct appstate {
    // Puzzle input.
    puzzledata puzzle;
    std::string masktable[maxmasks];     // the double-byte character of each mask letter, "" when free

    // Solver.
    int64_t tenpowers[19] = {};
    std::vector<datapair> orderqueue;    // binary heap ordered by dataComparison
    int32_t multiplierorder[maxcells] = {};
    int multiplicandpos = 0;
    int multiplierdepth = 0;
    int checkpointdepth = -1;
    searchengine engine = searchengine::chosen;  // tests and benchmarks force one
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
