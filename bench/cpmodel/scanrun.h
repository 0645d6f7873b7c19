// What the scan and the count check share: a problem typed into the
// in-memory window, read and prepared as the solve command does for the
// constraint model, and solved by the whole Solve command on one thread
// within a budget of processor time.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/cpmodel/cpmodel.h"
#include "shell/headless.h"

// The in-memory window every run types into.
headlesswindow& ScanWindow();

// Types the problem into the window (the problem pane and the condition box).
void TypeProblem(const std::vector<std::string>& lines, const std::string& condition);

// Loads a problem file into the window as the load command does; false when
// it could not be loaded.
bool LoadProblem(const std::string& path);

// Reads, checks and prepares the problem in the window; false (with the
// stage's name in `refused`) when a stage before the search refuses it.
bool PrepareForModel(cpinput& in, std::string& refused);

struct oursolve {
    int64_t solutions = 0;
    bool complete = false;  // false: Abort was pressed at the time limit
    double seconds = 0;     // processor time of the whole Solve command
    std::vector<std::pair<int64_t, int64_t>> found;  // the list, when asked for
};

// The whole Solve command on the problem in the window, as
// `kelvatro-solve --no-clock --result-only --threads 1` runs it, pressing
// Abort once `seconds` of processor time have passed.
oursolve SolveOurs(double seconds, bool keeplist = false);

double CpuSeconds();
