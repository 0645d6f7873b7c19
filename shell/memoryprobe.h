// How much memory this process may still take, from every limit that can end
// it: the machine's memory, the address-space and data limits, and the
// control group's memory limit.
#pragma once

#include <cstdint>
#include <string>

// What the limits leave, measured now, less a reserve for the search's own
// buffers, the window and the report. Linux seldom refuses an allocation when
// physical memory runs out (it ends the process instead), so the solution
// list stops itself at this mark.
uint64_t NativeMemoryHeadroom();

// The pieces, for the tests: a limit and what is in use give what is left
// after the reserve (0 when nothing is).
uint64_t HeadroomUnder(uint64_t limit, uint64_t inuse);
// A control group's memory.max text: its bytes, or UINT64_MAX for "max".
uint64_t ParseGroupLimit(const std::string& text);
