// The uniqueness check: runs the solve chain (reader, checks, preparation,
// ordering, search) on given problem lines and stops at the second solution.
// It uses the window that `app.window` points at for the panes it reads, so
// callers give it a headless window (see isolatedsolves below); it never
// touches the result pane's outcome lines or the solve command's state
// beyond what any solve resets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/appstate.h"
#include "shell/preparesolve.h"
#include "shell/headless.h"

enum class uniqueness {
    none,      // no solution (also when the column checks or the letters refuse it)
    one,       // exactly one solution
    several,   // a second solution was found; the search stopped there
    rejected,  // the layout reader or the layout checks refused the lines
    aborted,   // abortrequested was set (or the window closed) during the search
};

// 0, 1 or "more than one" for the lines and the condition text, with the
// same engines and rules as the solve. After `one` the solution list holds
// that solution. `stage`, when given, gets how far the preparation came: a
// `none` from the column checks or the letters is told apart from a search
// that found nothing (the column checks' text stays in puzzle.columnerrors).
uniqueness CheckUnique(const std::vector<std::string>& lines, const std::string& condition,
                       preparation* stage = nullptr);

// The steps the plain search takes on the whole puzzle: every call of the
// event pump, that is every invocation of its recursion. The count stops at
// `cap`; `capped` then says the search would take more.
struct stepcount {
    int64_t steps = -1;   // -1 when the lines are refused before the search or it was aborted
    bool capped = false;
};
stepcount PlainSearchSteps(const std::vector<std::string>& lines, const std::string& condition, int64_t cap);

// Whether the column checks and the search preparation alone fix every digit
// of the multiplicand and the multiplier, so that the search never branches.
bool DecidedByColumns(const std::vector<std::string>& lines, const std::string& condition);

// Runs checks on a window of their own without disturbing the process state:
// the last solve's list, its counters and the puzzle model are moved aside
// while the scope lives and put back when it ends. The engine choice and the
// platform services and the column search's limits stay as they were.
class isolatedsolves {
public:
    isolatedsolves();
    ~isolatedsolves();
    isolatedsolves(const isolatedsolves&) = delete;
    isolatedsolves& operator=(const isolatedsolves&) = delete;
    headlesswindow& Window() { return window_; }

private:
    appstate saved_;
    headlesswindow window_;
};
