// Services of the operating system and the processor that the logic uses.
// Each is a replaceable function so that tests never sleep, never read the
// real clock and can pretend to be any processor.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The file-system calls a save makes, each replaceable so that tests can make
// any one of them fail (a full disk, a failing device) at any point. They
// return what the system calls return: -1 with errno set on failure.
struct fileservices {
    std::function<int(const std::string& path, int flags, unsigned mode)> open;  // a descriptor
    std::function<long(int fd, const char* data, std::size_t size)> write;      // bytes written
    std::function<int(int fd)> sync;                                            // fsync
    std::function<int(int fd)> close;
    std::function<int(int fd, uint64_t length)> truncate;                       // ftruncate
    std::function<int(const std::string& from, const std::string& to)> rename;
    std::function<int(const std::string& path)> remove;                         // unlink
};

// The file-system calls of this machine.
fileservices NativeFileServices();

struct platformservices {
    std::function<uint32_t()> tickcount;            // milliseconds, wrapping
    std::function<void(uint32_t)> sleep;            // milliseconds
    std::function<std::string()> datetimetext;      // local short date, blank, long time
    std::function<void()> alertsound;
    std::function<bool()> cpuidavailable;
    std::function<std::array<uint32_t, 4>(uint32_t)> cpuid;  // EAX, EBX, ECX, EDX of a leaf
    std::function<uint64_t()> readtimestampcounter;
    std::function<uint64_t()> memoryheadroom;       // bytes a solve's solution list may still take
    std::function<uint64_t()> addressheadroom;      // the same under the address-space and data limits alone
    fileservices files = NativeFileServices();
    bool skipclock = false;                         // the user asked to leave the clock measurement out
};

// The services of this machine.
platformservices NativePlatform();
