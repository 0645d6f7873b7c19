// Services of the operating system and the processor that the logic uses.
// Each is a replaceable function so that tests never sleep, never read the
// real clock and can pretend to be any processor.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct platformservices {
    std::function<uint32_t()> tickcount;            // milliseconds, wrapping
    std::function<void(uint32_t)> sleep;            // milliseconds
    std::function<std::string()> datetimetext;      // local short date, blank, long time
    std::function<void()> alertsound;
    std::function<bool()> cpuidavailable;
    std::function<std::array<uint32_t, 4>(uint32_t)> cpuid;  // EAX, EBX, ECX, EDX of a leaf
    std::function<uint64_t()> readtimestampcounter;
    std::function<uint64_t()> memoryheadroom;       // bytes a solve's solution list may still take
    std::function<uint64_t()> addressheadroom;      // the same under the address-space limit alone
};

// The services of this machine.
platformservices NativePlatform();
