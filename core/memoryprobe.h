// How much memory this process may still take, from every limit that can end
// it: the machine's free memory, the address-space and data limits, and the
// control group's memory limit (cgroup v2 or v1).
#pragma once

#include <cstdint>
#include <string>

// Where the probe reads: the files Linux keeps, and the process's limits.
// Tests point it at files of their own and limits they choose.
struct memorysources {
    std::string meminfo = "/proc/meminfo";      // MemAvailable, MemTotal
    std::string statm = "/proc/self/statm";     // pages mapped, and of them data
    std::string cgroup = "/proc/self/cgroup";   // the control group of this process
    std::string cgroupmount = "/sys/fs/cgroup"; // v2 there, v1 in its memory/ folder
    uint64_t addresslimit = UINT64_MAX;         // RLIMIT_AS, UINT64_MAX for none
    uint64_t datalimit = UINT64_MAX;            // RLIMIT_DATA
    uint64_t pagesize = 4096;
};

// What is left under the limits, less a reserve for the search's own
// buffers, the window and the report: under every limit, and under the
// limits that count what is mapped rather than what is used, the address
// space and the data limit (thread stacks and the allocator's per-thread
// arenas count against them, though they take little real memory).
struct memoryroom {
    uint64_t bytes = UINT64_MAX;
    uint64_t addressbytes = UINT64_MAX;
};

// The room the sources leave now.
memoryroom MemoryRoom(const memorysources& sources);
// This machine's sources: the files above and this process's rlimits.
memorysources NativeMemorySources();

// Linux seldom refuses an allocation when physical memory runs out (it ends
// the process instead), so the solution list stops itself at this mark.
uint64_t NativeMemoryHeadroom();
// The same under the address-space and data limits alone.
uint64_t NativeAddressHeadroom();

// The address space a thread started now maps beyond what it uses: its
// stack, and the allocator's arena it gets once it allocates (64 MB kept
// mapped on 64-bit glibc, and never given back).
uint64_t ThreadAddressBytes();

// The pieces, for the tests: a limit and what is in use give what is left
// after the reserve (0 when nothing is).
uint64_t HeadroomUnder(uint64_t limit, uint64_t inuse);
// A control group's memory.max or memory.limit_in_bytes text: its bytes,
// or UINT64_MAX for "max".
uint64_t ParseGroupLimit(const std::string& text);
