#include "fuzzsupport.h"

#include "core/appstate.h"

headlesswindow& FreshWindow() {
    static headlesswindow* window = nullptr;
    delete window;
    window = new headlesswindow;
    app.window = window;
    ResetAppState();
    platformservices& p = app.platform;
    p.tickcount = [] { return 0u; };
    p.sleep = [](uint32_t) {};
    p.datetimetext = [] { return std::string("2026/01/01 00:00:00"); };
    p.alertsound = [] {};
    p.cpuidavailable = [] { return false; };
    p.cpuid = [](uint32_t) { return std::array<uint32_t, 4>{}; };
    p.readtimestampcounter = [] { return uint64_t{0}; };
    return *window;
}

std::vector<std::string> SplitLines(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
