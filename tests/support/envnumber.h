// Numbers from the environment that scale the randomised tests and the
// benchmarks (KELV_DIFF_PUZZLES, KELV_FULLSOLVE_FREE, KELV_BENCH_SCAN, ...).
#pragma once

#include <cstdlib>

// The variable's value as a number, or `fallback` when it is not set.
inline int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}
