// A clean process for every test: fresh state, an in-memory window, and
// platform services that never sleep or read the real clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/appstate.h"
#include "shell/headless.h"

struct fakeplatform {
    uint32_t tick = 1000;          // what the tick counter reads
    uint32_t tickstep = 0;         // added after every reading
    uint64_t tsc = 0;              // the cycle counter
    uint64_t cyclespersleep = 2992000000ull;  // cycles that pass during a 1000 ms sleep
    bool hascpuid = true;
    bool hastsc = true;
    int sleeps = 0;
    int beeps = 0;
    std::string datetime = "2026/12/16 11:06:29";
    uint64_t memoryheadroom = UINT64_MAX;  // bytes the solution list may take
};

class KelvatroTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Types the problem pane line by line (CP932 bytes) and the condition box.
    void TypeProblem(const std::vector<std::string>& lines, const std::string& condition = "");
    const std::vector<std::string>& ResultLines() { return window.Lines(memo::Memo3); }

    headlesswindow window;
    fakeplatform fake;
};

// Installs the fake platform into app.platform.
void InstallFakePlatform(fakeplatform& fake);

// Reads a file whole, as bytes.
std::string ReadBytes(const std::string& path);
