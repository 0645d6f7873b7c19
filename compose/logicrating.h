// The explanation of problem lines, for the composer's difficulty and for
// the benchmarks: the lines are typed into the window `app.window` points at
// and read and checked as a solve does (callers give it a window of its own,
// see isolatedsolves in shell/unique.h).
#pragma once

#include <string>
#include <vector>

#include "logic/explain.h"

// False when the reader or the checks refuse the lines.
bool ExplainProblemLines(const std::vector<std::string>& lines, const std::string& condition, explanation& result,
                         const explainlimits& limits);
