// The Solve and Abort commands, and how a solve ended.
#pragma once

#include <cstdint>
#include <string>

// Where a solve ended: after the search, or at the stage that stopped it.
enum class solveend {
    searched,  // the search ran to its end, or was cut short by a full list
    aborted,   // the search was stopped by Abort (or by the window closing)
    layout,    // the layout reader or the layout checks reported an error
    columns,   // the column checks found conflicts
    letters,   // a mask letter could not be bound to the given digits
};

void ResetSolveState();
solveend SolveProblem();  // the whole Solve command; Button1Click without the result
void Button1Click();      // Solve
void Button12Click();     // Abort

// Elapsed milliseconds as seconds: shortest decimal form, no exponent (1500 -> "1.5").
std::string SecondsText(uint32_t milliseconds);
