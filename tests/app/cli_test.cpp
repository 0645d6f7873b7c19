// The command-line tool, run as a separate process on the samples.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "shell/cp932.h"
#include "shell/texts.h"
#include "support/fixture.h"

namespace {

namespace fs = std::filesystem;
using lines = std::vector<std::string>;

struct run {
    int status = -1;
    std::string out, err;
    lines Lines() const {
        lines result;
        std::istringstream s(out);
        for (std::string line; std::getline(s, line);) result.push_back(line);
        return result;
    }
};

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

std::string Sample(const char* name) { return std::string(KELV_SAMPLES "/") + name; }

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kelv-cli-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the tool with the arguments (quoted for the shell) and optional standard input.
    run Run(const lines& args, const std::string& input = "") {
        std::string command = "'" KELV_SOLVE_BINARY "'";
        for (const std::string& a : args) command += " '" + a + "'";
        if (!input.empty()) command += " < '" + input + "'";
        std::string errpath = (dir / "stderr").string();
        command += " 2> '" + errpath + "'";
        run r;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
        int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = ReadBytes(errpath);
        return r;
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(CommandLine, SolvesASampleAndShowsTheFirstSolution) {
    run r = Run({"--no-clock", Sample("several.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    lines out = r.Lines();
    ASSERT_EQ(out.size(), 12u) << r.out;
    EXPECT_TRUE(out[0].ends_with(" started"));
    EXPECT_EQ(out[1], Utf8(std::string("15") + msgsolutioncount));
    EXPECT_TRUE(out[2].starts_with(Utf8(msgtimingprefix)));
    EXPECT_TRUE(out[2].ends_with("(" + Utf8(msgnoclock) + ")"));
    EXPECT_EQ(out[3], "");
    EXPECT_EQ(out[4], Utf8(std::string("1") + captionnth + "15" + captionof));
    // Right-aligned as in the solution pane.
    EXPECT_EQ(lines(out.begin() + 5, out.end()),
              (lines{"    105", "  X  22", " ------", "    210", "   210 ", "-------", "   2310"}));
}

TEST_F(CommandLine, HowManySolutionsArePrinted) {
    struct countcase {
        lines options;
        int headers;
    } cases[] = {
        {{}, 1}, {{"--first", "3"}, 3}, {{"--first", "0"}, 0}, {{"--first", "99"}, 15}, {{"--all"}, 15}, {{"--result-only"}, 0},
    };
    for (const countcase& c : cases) {
        lines args = c.options;
        args.insert(args.begin(), "--no-clock");
        args.push_back(Sample("several.txt"));
        run r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(Count(r.out, Utf8(captionnth)), c.headers) << ::testing::PrintToString(c.options);
    }
    run all = Run({"--no-clock", "--all", Sample("several.txt")});
    EXPECT_NE(all.out.find(Utf8(std::string("15") + captionnth + "15" + captionof)), std::string::npos);
}

TEST_F(CommandLine, ExitStatus) {
    fs::path layout = fs::path(KELV_TEST_DATA) / "e2e-layouterror.txt";
    struct statuscase {
        lines args;
        int status;
    } cases[] = {
        {{"--no-clock", Sample("unique.txt")}, 0},
        {{"--no-clock", Sample("none.txt")}, 0},
        {{"--no-clock", layout.string()}, 2},
        {{"--no-clock", (dir / "missing.txt").string()}, 1},
        {{"--no-clock", dir.string()}, 1},
        {{}, 64},
        {{"--frobnicate", Sample("unique.txt")}, 64},
        {{"--first", "many", Sample("unique.txt")}, 64},
        {{"--first"}, 64},
        {{Sample("unique.txt"), Sample("none.txt")}, 64},
        {{"--overwrite", Sample("unique.txt")}, 64},
        {{"--help"}, 0},
    };
    for (const statuscase& c : cases) EXPECT_EQ(Run(c.args).status, c.status) << ::testing::PrintToString(c.args);
}

TEST_F(CommandLine, UnreadableFileIsReportedOnStandardError) {
    run r = Run({"--no-clock", (dir / "missing.txt").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(Utf8(msgcannotopeninput)), std::string::npos) << r.err;
}

TEST_F(CommandLine, NoSolutionAndLayoutErrorOutcomes) {
    run none = Run({"--no-clock", Sample("none.txt")});
    EXPECT_EQ(none.Lines().size(), 3u);
    EXPECT_EQ(none.Lines()[1], Utf8(msgnosolution));
    run layout = Run({"--no-clock", KELV_TEST_DATA "/e2e-layouterror.txt"});
    ASSERT_EQ(layout.Lines().size(), 4u);
    EXPECT_EQ(layout.Lines()[1], Utf8(msgmultiplicandrightblank));
    EXPECT_EQ(layout.Lines()[2], Utf8(msgnosolution));
}

TEST_F(CommandLine, Cp932OutputIsTheRawBytes) {
    run r = Run({"--no-clock", "--cp932", "--result-only", Sample("unique.txt")});
    ASSERT_EQ(r.Lines().size(), 3u);
    EXPECT_EQ(r.Lines()[1], msgunique);
    EXPECT_TRUE(r.Lines()[2].ends_with(std::string("(") + msgnoclock + ")"));
}

TEST_F(CommandLine, ReadsStandardInput) {
    run fromfile = Run({"--no-clock", "--all", Sample("masks.txt")});
    run fromstdin = Run({"--no-clock", "--all", "-"}, Sample("masks.txt"));
    ASSERT_EQ(fromstdin.status, 0) << fromstdin.err;
    lines a = fromfile.Lines(), b = fromstdin.Lines();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 3; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);  // lines 0 and 2 hold times
    EXPECT_EQ(b[1], Utf8(msgunique));
}

TEST_F(CommandLine, ResultReportAppendsOrOverwrites) {
    std::string report = (dir / "report.txt").string();
    ASSERT_EQ(Run({"--no-clock", "--report", report, Sample("unique.txt")}).status, 0);
    std::string once = ReadBytes(report);
    EXPECT_TRUE(once.starts_with(reporttitle));
    EXPECT_NE(once.find(msgunique), std::string::npos);
    ASSERT_EQ(Run({"--no-clock", "--report", report, Sample("unique.txt")}).status, 0);
    EXPECT_EQ(Count(ReadBytes(report), reporttitle), 2);
    ASSERT_EQ(Run({"--no-clock", "--report", report, "--overwrite", Sample("unique.txt")}).status, 0);
    EXPECT_EQ(Count(ReadBytes(report), reporttitle), 1);
    run failed = Run({"--no-clock", "--report", dir.string(), Sample("unique.txt")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(Utf8(msgcannotopenoutput)), std::string::npos);
}

TEST_F(CommandLine, AnalyseAppendsTheUniquenessLines) {
    run r = Run({"--no-clock", "--result-only", "--analyse", Sample("several.txt")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Count(r.out, Utf8(std::string("15") + msgsolutioncount)), 2);
    EXPECT_NE(r.out.find(Utf8(msgconditionheader)), std::string::npos);
    run single = Run({"--no-clock", "--result-only", "--analyse", Sample("unique.txt")});
    EXPECT_EQ(single.status, 0);
    EXPECT_EQ(single.Lines().size(), 3u);
}

}  // namespace
