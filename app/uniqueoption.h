// kelvatro-solve --unique: whether the loaded puzzle has exactly one solution,
// found by a search that stops at the second.
#pragma once

#include <csignal>

#include "shell/headless.h"

// Exit statuses of --unique.
constexpr int exitonesolution = 0;
constexpr int exitrefused = 2;       // refused before the search: the layout, the column checks or the letters
constexpr int exitverdictunwritten = 3;  // standard output could not be written, as for a solve
constexpr int exitnosolution = 5;   // 1, 3 and 4 keep the solve's meanings
constexpr int exitseveral = 6;       // a second solution was found
constexpr int exitstopped = 130;     // Ctrl-C

// Runs the check on the problem and condition the window holds (after a load)
// and prints the outcome; `interrupted` is polled by the search's event pump.
int RunUniqueCheck(headlesswindow& window, volatile std::sig_atomic_t& interrupted);
