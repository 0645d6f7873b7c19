// A clean process for every test: fresh state, an in-memory window, and
// platform services that never sleep or read the real clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/appstate.h"
#include "shell/headless.h"
#include "support/fakeplatform.h"
#include "support/filebytes.h"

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
