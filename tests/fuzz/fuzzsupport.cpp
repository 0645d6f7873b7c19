// Shared set-up of the fuzz targets: a fresh in-memory window and quiet platform per input.
#include "fuzzsupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/appstate.h"
#include "support/fakeplatform.h"

headlesswindow& FreshWindow() {
    static headlesswindow* window = nullptr;
    delete window;
    window = new headlesswindow;
    app.window = window;
    ResetAppState();
    // Fresh counters for every input, so that none grows over a long run.
    static fakeplatform quiet;
    quiet = fakeplatform{};
    quiet.hascpuid = false;  // no one-second clock measurement
    InstallFakePlatform(quiet);
    // A save's data need not reach the disk here: without the syncs a saving
    // target runs a hundred times faster.
    app.platform.files.sync = [](int) { return 0; };
    return *window;
}

namespace {
std::map<std::string, std::string>& ScratchFiles() {
    static std::map<std::string, std::string> files;
    return files;
}
void RemoveScratchFiles() {
    for (const auto& [name, path] : ScratchFiles()) std::remove(path.c_str());
}
}  // namespace

const std::string& ScratchFile(const char* name) {
    auto& files = ScratchFiles();
    if (files.empty()) std::atexit(RemoveScratchFiles);
    auto [it, added] = files.try_emplace(name);
    // In memory where the machine has it: a save renames a new file over the
    // old one, which a disk's file system may hold up until the data is written.
    static const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    if (added) it->second = folder + "/kelv-fuzz-" + std::string(name) + "-" + std::to_string(getpid()) + ".txt";
    return it->second;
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
