// The real services: the clock, sleeping, the date, the processor's identification and time-stamp counter, free memory, the file-system calls of a save.
#include "core/platform.h"

#include "core/memoryprobe.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define KELV_X86 1
#endif

namespace {

uint32_t NativeTickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Keeps the low 32 bits, so the count wraps about every 49.7 days; unsigned subtraction of two
    // ticks still gives the right interval across one wrap.
    return static_cast<uint32_t>(ms.count());
}

// Local date and time in the user's locale: short date, a blank, long time.
std::string NativeDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return std::string(text, n);
}

bool NativeCpuidAvailable() {
#ifdef KELV_X86
    // The call returns the highest basic leaf, or 0 without CPUID, so this also ensures that leaf
    // 1 can be read.
    return __get_cpuid_max(0, nullptr) >= 1;
#else
    return false;
#endif
}

std::array<uint32_t, 4> NativeCpuid(uint32_t leaf) {
    // Stays all zero on other processors; on x86 the order is EAX, EBX, ECX, EDX.
    std::array<uint32_t, 4> r{};
#ifdef KELV_X86
    __cpuid(leaf, r[0], r[1], r[2], r[3]);
#else
    (void)leaf;
#endif
    return r;
}

uint64_t NativeTimeStampCounter() {
#ifdef KELV_X86
    return __rdtsc();
#else
    return 0;
#endif
}

}  // namespace

fileservices NativeFileServices() {
    fileservices f;
    f.open = [](const std::string& path, int flags, unsigned mode) { return ::open(path.c_str(), flags, mode); };
    // May write fewer bytes than asked, so the caller must check the count and continue with the
    // rest; -1 means failure, with the reason in errno.
    f.write = [](int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); };
    f.sync = [](int fd) { return ::fsync(fd); };
    f.close = [](int fd) { return ::close(fd); };
    f.truncate = [](int fd, uint64_t length) { return ::ftruncate(fd, static_cast<off_t>(length)); };
    // Replaces an existing target in one step, but fails when the two paths lie on different file
    // systems.
    f.rename = [](const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); };
    f.remove = [](const std::string& path) { return ::unlink(path.c_str()); };
    return f;
}

platformservices NativePlatform() {
    platformservices p;
    p.tickcount = NativeTickCount;
    p.sleep = [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    p.datetimetext = NativeDateTime;
    // An empty function rather than none, so that calling it is harmless until a sound is
    // installed.
    p.alertsound = [] {};  // each front end installs its own sound
    p.cpuidavailable = NativeCpuidAvailable;
    p.cpuid = NativeCpuid;
    p.readtimestampcounter = NativeTimeStampCounter;
    // Each call reads the limits and the files under /proc anew, so the answer follows current use
    // but costs far more than a tick count.
    p.memoryheadroom = NativeMemoryHeadroom;
    p.addressheadroom = NativeAddressHeadroom;
    return p;
}
