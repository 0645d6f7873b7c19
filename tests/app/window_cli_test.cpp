// The window program's command line: --help and --version answer on the
// terminal without a display; without one, anything else says so and fails.
#include <gtest/gtest.h>

#include <string>

#include "runtool.h"

namespace {

class WindowCommandLine : public ToolTest {
protected:
    void SetUp() override {
#ifndef KELV_WINDOW_BINARY
        // Skipping in SetUp keeps the test bodies from running, so a build without the window
        // reports skips, not failures.
        GTEST_SKIP() << "the window is not built (KELV_GUI=OFF)";
#endif
    }
    // Runs the window program with no display of any kind.
    toolrun Window(const std::string& locale, const lines& args) {
#ifdef KELV_WINDOW_BINARY
        // RunTool puts this text unquoted before the program, so the shell runs env, which drops
        // the variables and then starts the program. QT_QPA_PLATFORM goes too, since a value such
        // as offscreen would let Qt start without a display.
        return RunWith("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=" + locale, KELV_WINDOW_BINARY, args);
#else
        (void)locale, (void)args;
        // Only has to compile: SetUp has already skipped the test.
        return {};
#endif
    }
};

TEST_F(WindowCommandLine, HelpAndVersionNeedNoDisplay) {
    struct helpcase {
        const char* locale;
        const char* option;
        // A prefix of standard output; the version rows stop at "Qt 6." so that any minor release
        // matches.
        const char* start;
    } cases[] = {
        {"C", "--help", "usage: kelvatro "},
        {"ja_JP.UTF-8", "--help", "使い方: kelvatro "},
        {"C", "-h", "usage: kelvatro "},
        {"C", "--version", "kelvatro " KELV_VERSION " (KELVAtro, Qt 6."},
        {"ja_JP.UTF-8", "--version", "kelvatro " KELV_VERSION "（ケルバトロ、Qt 6."},
    };
    for (const helpcase& c : cases) {
        toolrun r = Window(c.locale, {c.option});
        EXPECT_EQ(r.status, 0) << c.option << r.err;
        EXPECT_TRUE(r.out.starts_with(c.start)) << r.out;
        EXPECT_EQ(r.err, "") << c.option;
    }
}

TEST_F(WindowCommandLine, WithoutADisplayItSaysSo) {
    for (const char* locale : {"C", "ja_JP.UTF-8"}) {
        toolrun r = Window(locale, {});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        // The std::string makes this compare text, not pointers.
        EXPECT_TRUE(r.err.starts_with(std::string(locale) == "C" ? "kelvatro: no display found"
                                                                 : "kelvatro: ディスプレイが見つかりません"))
            << r.err;
    }
}

}  // namespace
