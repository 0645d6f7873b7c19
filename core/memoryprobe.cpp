// core/memoryprobe.cpp: the memory a solve may still use, as the tightest of
// the limits Linux places on this process.
#include "core/memoryprobe.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr uint64_t unlimited = UINT64_MAX;
constexpr uint64_t mb = 1ull << 20;
constexpr uint64_t fixedreserve = 48 * mb;  // the search's buffers, the window, a report
// What the machine keeps of its available memory for everything else that
// runs on it: a sixteenth of it, and at least this much.
constexpr uint64_t leastmachinemargin = 256 * mb;

std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A "Name:  123 kB" line of /proc/meminfo in bytes, or UINT64_MAX.
uint64_t MeminfoBytes(const std::string& meminfo, const std::string& name) {
    std::istringstream lines(meminfo);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        uint64_t kilobytes = 0;
        if (fields >> kilobytes) return kilobytes * 1024;
    }
    return unlimited;
}

// The machine's memory available now (what can be had without swapping
// others out), less its margin; without MemAvailable, a quarter of it all.
uint64_t MachineRoom(const memorysources& s) {
    const std::string meminfo = ReadSmallFile(s.meminfo);
    const uint64_t available = MeminfoBytes(meminfo, "MemAvailable");
    const uint64_t total = MeminfoBytes(meminfo, "MemTotal");
    if (available == unlimited) return total == unlimited ? unlimited : HeadroomUnder(total / 4, 0);
    const uint64_t margin = std::max(leastmachinemargin, total == unlimited ? 0 : total / 16);
    return HeadroomUnder(available > margin ? available - margin : 0, 0);
}

// Mapped and data pages of this process (statm: size resident shared text lib data).
struct mappedbytes {
    uint64_t total = 0;
    uint64_t data = 0;
};

mappedbytes Mapped(const memorysources& s) {
    mappedbytes m;
    std::istringstream statm(ReadSmallFile(s.statm));
    uint64_t size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
    if (statm >> size >> resident >> shared >> text >> lib >> data) {
        m.total = size * s.pagesize;
        m.data = data * s.pagesize;
    }
    return m;
}

// The folders of a control group from its own up to the hierarchy's root:
// each level's limit holds for this process.
std::vector<std::string> GroupLevels(const std::string& root, std::string path) {
    std::vector<std::string> levels;
    while (!path.empty() && path.back() == '/') path.pop_back();
    for (;;) {
        levels.push_back(root + path);
        if (path.empty()) return levels;
        path.erase(path.rfind('/'));
    }
}

// The tightest room any level of the group leaves, reading `limitfile` and
// `usagefile` there; a level without the files has no limit.
uint64_t GroupRoom(const std::vector<std::string>& levels, const char* limitfile, const char* usagefile) {
    uint64_t room = unlimited;
    for (const std::string& dir : levels) {
        const uint64_t limit = ParseGroupLimit(ReadSmallFile(dir + "/" + limitfile));
        if (limit == unlimited) continue;
        const uint64_t usage = ParseGroupLimit(ReadSmallFile(dir + "/" + usagefile));
        room = std::min(room, HeadroomUnder(limit, usage == unlimited ? 0 : usage));
    }
    return room;
}

// The control groups of /proc/self/cgroup: v2 ("0::/path", memory.max and
// memory.current) and v1's memory controller ("N:memory:/path", under
// memory/, memory.limit_in_bytes and memory.usage_in_bytes).
uint64_t GroupsRoom(const memorysources& s) {
    std::istringstream lines(ReadSmallFile(s.cgroup));
    uint64_t room = unlimited;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        const std::string path = line.substr(second + 1);
        if (line.rfind("0::", 0) == 0) {
            room = std::min(room, GroupRoom(GroupLevels(s.cgroupmount, path), "memory.max", "memory.current"));
        } else if (controllers.find(",memory,") != std::string::npos) {
            room = std::min(room, GroupRoom(GroupLevels(s.cgroupmount + "/memory", path), "memory.limit_in_bytes",
                                            "memory.usage_in_bytes"));
        }
    }
    return room;
}

uint64_t ResourceLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return unlimited;
    return static_cast<uint64_t>(limit.rlim_cur);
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

memoryroom MemoryRoom(const memorysources& s) {
    const mappedbytes mapped = Mapped(s);
    memoryroom room;
    room.addressbytes = std::min(HeadroomUnder(s.addresslimit, mapped.total), HeadroomUnder(s.datalimit, mapped.data));
    room.bytes = std::min({room.addressbytes, MachineRoom(s), GroupsRoom(s)});
    return room;
}

memorysources NativeMemorySources() {
    memorysources s;
    s.addresslimit = ResourceLimit(RLIMIT_AS);
    s.datalimit = ResourceLimit(RLIMIT_DATA);
    const long page = sysconf(_SC_PAGESIZE);
    if (page > 0) s.pagesize = static_cast<uint64_t>(page);
    return s;
}

uint64_t NativeMemoryHeadroom() { return MemoryRoom(NativeMemorySources()).bytes; }

uint64_t NativeAddressHeadroom() { return MemoryRoom(NativeMemorySources()).addressbytes; }

uint64_t ThreadAddressBytes() {
    std::size_t stack = 8 * mb, guard = 4096;
#if defined(__GLIBC__)
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
        pthread_attr_getstacksize(&defaults, &stack);
        pthread_attr_getguardsize(&defaults, &guard);
        pthread_attr_destroy(&defaults);
    }
#endif
    const uint64_t arena = sizeof(void*) == 8 ? 64 * mb : 1 * mb;
    return stack + guard + arena;
}
