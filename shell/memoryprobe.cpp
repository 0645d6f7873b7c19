// shell/memoryprobe.cpp: the memory a solve may still use, as the tightest of
// the limits Linux places on this process.
#include "shell/memoryprobe.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr uint64_t unlimited = UINT64_MAX;
constexpr uint64_t fixedreserve = 48ull << 20;  // the search's buffers, the window, a report

uint64_t PageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<uint64_t>(size) : 4096;
}

// A quarter of the machine's memory: the list should never push the rest of
// the desktop out.
uint64_t PhysicalShare() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    if (pages <= 0) return unlimited;
    return static_cast<uint64_t>(pages) * PageSize() / 4;
}

// Mapped and data pages of this process (/proc/self/statm: size ... data).
struct mappedbytes {
    uint64_t total = 0;
    uint64_t data = 0;
};

mappedbytes Mapped() {
    mappedbytes m;
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
    if (statm >> size >> resident >> shared >> text >> lib >> data) {
        m.total = size * PageSize();
        m.data = data * PageSize();
    }
    return m;
}

uint64_t ResourceLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return unlimited;
    return static_cast<uint64_t>(limit.rlim_cur);
}

std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The directory of this process's control group (cgroup v2: "0::/path").
std::string GroupDirectory() {
    std::istringstream lines(ReadSmallFile("/proc/self/cgroup"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("0::", 0) == 0) return "/sys/fs/cgroup" + line.substr(3);
    }
    return "/sys/fs/cgroup";
}

uint64_t GroupHeadroom() {
    const std::string dir = GroupDirectory();
    uint64_t limit = ParseGroupLimit(ReadSmallFile(dir + "/memory.max"));
    if (limit == unlimited) limit = ParseGroupLimit(ReadSmallFile("/sys/fs/cgroup/memory.max"));
    if (limit == unlimited) return unlimited;
    const uint64_t current = ParseGroupLimit(ReadSmallFile(dir + "/memory.current"));
    return HeadroomUnder(limit, current == unlimited ? 0 : current);
}

}  // namespace

uint64_t ParseGroupLimit(const std::string& text) {
    uint64_t value = 0;
    bool digits = false;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        digits = true;
    }
    return digits ? value : unlimited;
}

uint64_t HeadroomUnder(uint64_t limit, uint64_t inuse) {
    if (limit == unlimited) return unlimited;
    if (inuse >= limit) return 0;
    const uint64_t left = limit - inuse;
    const uint64_t reserve = fixedreserve + left / 8;
    return left > reserve ? left - reserve : 0;
}

uint64_t NativeMemoryHeadroom() {
    const mappedbytes mapped = Mapped();
    uint64_t headroom = HeadroomUnder(PhysicalShare(), 0);
    headroom = std::min(headroom, HeadroomUnder(ResourceLimit(RLIMIT_AS), mapped.total));
    headroom = std::min(headroom, HeadroomUnder(ResourceLimit(RLIMIT_DATA), mapped.data));
    return std::min(headroom, GroupHeadroom());
}
