// Problem-file bytes through the load command.
#include <cstdio>

#include "files/problemfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    headlesswindow& window = FreshWindow();
    const std::string& path = ScratchFile("problem");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    window.openanswers.push_back(path);
    LoadProblemFile();
    // What was loaded must save and load back without crashing either.
    window.saveanswers.push_back(path);
    SaveProblemFile();
    window.openanswers.push_back(path);
    LoadProblemFile();
    return 0;
}
