// The clock rate shown after the elapsed time: the processor's cycle counter
// read across one second of sleep.
#include "shell/processor.h"

#include <cstdint>

#include "core/appstate.h"
#include "core/texts.h"

namespace {

constexpr uint32_t timestampcounterflag = 1u << 4;  // leaf 1, EDX: the cycle counter exists

bool CycleCounterUsable() {
    const platformservices& platform = app.platform;
    if (!platform.cpuidavailable || !platform.cpuidavailable()) return false;
    return (platform.cpuid(1)[3] & timestampcounterflag) != 0;
}

}  // namespace

std::string ProcessorReport() {
    // Skipped is not failed: the text says the user left it out.
    if (app.platform.skipclock) return msgclockskipped;
    if (!CycleCounterUsable()) return msgnoclock;
    const platformservices& platform = app.platform;
    uint64_t start = platform.readtimestampcounter();
    platform.sleep(1000);
    uint64_t end = platform.readtimestampcounter();
    // The full 64-bit difference: a 32-bit one would wrap above 4295 MHz.
    uint64_t megahertz = (end - start) / 1000000;
    return std::to_string(megahertz) + " MHz";
}
