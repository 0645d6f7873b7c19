// Platform services for tests and benchmarks: a clock that moves only when
// told to, sleeps that return at once, and counters of what was asked for.
// No GoogleTest here, so the benchmarks and the Qt tests can use it.
#pragma once

#include <cstdint>
#include <string>

struct fakeplatform {
    uint32_t tick = 1000;          // what the tick counter reads
    uint32_t tickstep = 0;         // added after every reading
    uint64_t tsc = 0;              // the cycle counter
    uint64_t cyclespersleep = 2992000000ull;  // cycles that pass during a 1000 ms sleep
    bool hascpuid = true;
    bool hastsc = true;
    int sleeps = 0;
    int beeps = 0;
    std::string datetime = "2026/12/16 11:06:29";
    uint64_t memoryheadroom = UINT64_MAX;  // bytes the solution list may take
    uint64_t addressheadroom = UINT64_MAX; // the same under the address-space and data limits alone
    // When set, a limit instead: the room is what it leaves, after the
    // probe's reserve, beside the solution list's chunks and `memoryinuse`.
    uint64_t memorylimit = 0;
    uint64_t memoryinuse = 0;
};

// Installs the fake platform into app.platform; `fake` must outlive its use.
void InstallFakePlatform(fakeplatform& fake);
