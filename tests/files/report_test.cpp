// The result report: golden reports byte for byte, appending, and write failures.
#include "files/report.h"
#include "files/reportsize.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "shell/solve.h"
#include "support/fixture.h"
#include "support/savemessage.h"
#include "support/scratchdir.h"
#include "support/storedsolutions.h"

namespace {

namespace fs = std::filesystem;

constexpr int appendmode = 0;   // RadioGroup2 "追加"
constexpr int replacemode = 1;  // RadioGroup2 "上書"

std::string DataFile(const char* name) { return std::string(KELV_TEST_DATA) + "/" + name; }

std::vector<std::string> SplitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "the report ends with a line end";
    return lines;
}

class ReportTest : public KelvatroTest {
protected:
    // Saves the report to `path` with the output method `mode`.
    void Save(const std::string& path, int mode) {
        window.SetRadioItem(radiogroup::RadioGroup2, mode);
        window.saveanswers.push_back(path);
        SaveResultReport();
    }
    std::string Path(const char* name) const { return (dir / name).string(); }

public:  // the golden table takes their addresses

    // 12 x 13 = 156 typed in ASCII, solved, one solution.
    void Setup12x13() {
        TypeProblem({"12", "13", "36", "12 ", "156"});
        StorePuzzle({{"12"}, {"13"}, {{"36"}, {"12"}}, {"156"}});
        StoreSolution(12, 13);
        window.SetLines(memo::Memo3, {"2026/12/16 11:06:29 started", msgunique,
                                      msgtimingprefix + std::string("0.015") + msgseconds});
    }

    // 1* x 101 = １＊１＊: the product typed in full width, notes, a "#" line,
    // an empty problem line, the condition 5, two solutions, and a zero
    // multiplier digit without a partial product.
    void SetupFullWidthProduct() {
        TypeProblem({"# comment line", "1*", "101", "**", "", "**  ", "\x82P\x81\x96\x82P\x81\x96"}, "5");
        window.SetLines(memo::Memo6, {"\x83\x81\x83\x82", "", "end"});
        StorePuzzle({{"1*"}, {"101"}, {{"**"}, {""}, {"**"}}, {"1*1*", "\x82P\x81\x96\x82P\x81\x96"}, 5});
        StoreSolution(12, 101);
        StoreSolution(13, 101);
        window.SetLines(memo::Memo3, {"2026/12/16 11:06:29 started", "", "2" + std::string(msgsolutioncount)});
    }

    scratchdir scratch{"report"};
    const fs::path dir = scratch.path;
};

TEST_F(ReportTest, WritesTheGoldenReports) {
    struct goldencase {
        const char* name;
        void (ReportTest::*setup)();
        const char* golden;
    };
    const goldencase cases[] = {
        {"ascii_12x13", &ReportTest::Setup12x13, "report_12x13.txt"},
        {"fullwidth_product", &ReportTest::SetupFullWidthProduct, "report_fullwidth_product.txt"},
    };
    for (const goldencase& c : cases) {
        SCOPED_TRACE(c.name);
        (this->*c.setup)();
        app.currentsolution = app.solutions.records.size() - 1;
        const std::vector<std::string> resultpane = ResultLines();
        const std::string path = Path(c.name);

        Save(path, replacemode);

        EXPECT_EQ(ReadBytes(path), ReadBytes(DataFile(c.golden)));
        EXPECT_TRUE(window.messages.empty());
        EXPECT_EQ(ResultLines(), resultpane);
        EXPECT_EQ(app.currentsolution, app.solutions.records.size() - 1) << "the report walks with its own position";
    }
}

// After a real solve the model's rows (typed texts, lengths, line count)
// drive the widths; the result pane is set to the golden file's lines.
TEST_F(ReportTest, ReportAfterASolve) {
    TypeProblem({"12", "13", "36", "12 ", "156"});
    Button1Click();
    ASSERT_EQ(app.solutioncount, 1);
    window.SetLines(memo::Memo3, {"2026/12/16 11:06:29 started", msgunique,
                                  msgtimingprefix + std::string("0.015") + msgseconds});
    const std::string path = Path("solved.txt");
    Save(path, replacemode);
    EXPECT_EQ(ReadBytes(path), ReadBytes(DataFile("report_12x13.txt")));

    // The product typed in full width: the problem block is 10 bytes wide,
    // the solution blocks stay 7.
    const std::string wide156 = "\x82P\x82T\x82U";
    TypeProblem({"12", "13", "36", "12 ", wide156});
    Button1Click();
    ASSERT_EQ(app.solutioncount, 1);
    Save(path, replacemode);
    const std::vector<std::string> lines = SplitCrLf(ReadBytes(path));
    const std::vector<std::string> problem = {"        12", "X       13", "----------", "        36",
                                              "       12 ", "----------", "    " + wide156};
    const std::vector<std::string> solution = {"     12", "X    13", "-------", "     36", "    12 ", "--------", "    156"};
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[2], reportproblem + std::string(7, ' '));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 11), problem);
    const auto heading = std::find(lines.begin(), lines.end(), reportsolution + std::string("1>"));
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(std::vector<std::string>(heading + 2, heading + 9), solution);
}

TEST_F(ReportTest, ThreeLinePuzzleHasNoPartialProductsOrSecondRule) {
    // Solved after a puzzle with partial products, whose rows stay behind.
    StorePuzzle({{"**"}, {"*3"}, {{"**"}, {"**"}}, {"***"}});
    TypeProblem({"12", "3", "36"});
    StorePuzzle({{"12"}, {"3"}, {}, {"36"}});
    StoreSolution(12, 3);
    const std::string path = Path("three.txt");

    Save(path, replacemode);

    const std::vector<std::string> lines = SplitCrLf(ReadBytes(path));
    const std::vector<std::string> expected = {
        reporttitle, "", reportproblem + std::string("   "), "",
        "    12", "X    3", "------", "    36", "",
        "",  // the empty result pane, then the line after it
        "", reportsolution + std::string("1>"), "",
        "    12", "X    3", "-------", "    36", "",
        reportsignature, std::string(10, ' ') + reportcredit,
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(ReportTest, NoSolutionsNoSolutionBlock) {
    TypeProblem({"12", "3", "37"});
    StorePuzzle({{"12"}, {"3"}, {}, {"37"}});
    window.SetLines(memo::Memo3, {msgnosolution});
    const std::string path = Path("none.txt");

    Save(path, replacemode);

    const std::vector<std::string> lines = SplitCrLf(ReadBytes(path));
    const std::vector<std::string> tail = {msgnosolution, "", "", reportsignature, std::string(10, ' ') + reportcredit};
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - tail.size(), lines.end()), tail);
}

TEST_F(ReportTest, AppendKeepsWhatWasThere) {
    Setup12x13();
    const std::string report = ReadBytes(DataFile("report_12x13.txt"));

    const std::string fresh = Path("fresh.txt");
    Save(fresh, appendmode);
    EXPECT_EQ(ReadBytes(fresh), report) << "a missing file is created";
    Save(fresh, appendmode);
    EXPECT_EQ(ReadBytes(fresh), report + report) << "the second report follows the first directly";

    const std::string existing = Path("existing.txt");
    WriteBytes(existing, "earlier\r\nno line end");
    Save(existing, appendmode);
    EXPECT_EQ(ReadBytes(existing), "earlier\r\nno line end" + report);
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(ReportTest, ReplaceLeavesOnlyTheNewReport) {
    Setup12x13();
    const std::string report = ReadBytes(DataFile("report_12x13.txt"));
    // Item 1 "上書" and any state other than item 0 replace the file.
    for (int mode : {replacemode, -1}) {
        SCOPED_TRACE(mode);
        const std::string path = Path("replace.txt");
        WriteBytes(path, std::string(5000, 'x'));
        Save(path, mode);
        EXPECT_EQ(ReadBytes(path), report);
    }
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(ReportTest, CancelledDialogWritesNothing) {
    Setup12x13();
    window.SetRadioItem(radiogroup::RadioGroup2, replacemode);
    SaveResultReport();  // no answer queued: the dialog is cancelled
    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ReportTest, FileThatCannotBeOpened) {
    Setup12x13();
    // Read-only: a file without write permission, or for root (who may write
    // any file) a new file in /sys, which takes none.
    std::string readonly = "/sys/kelvatro-report.txt";
    if (geteuid() != 0) {
        readonly = Path("readonly.txt");
        WriteBytes(readonly, "kept\r\n");
        fs::permissions(readonly, fs::perms::owner_read);
    }
    const std::string paths[] = {Path("missing-dir/report.txt"), dir.string(), readonly};
    for (const std::string& path : paths) {
        if (path.rfind("/sys/", 0) == 0 && !fs::is_directory("/sys")) continue;
        for (int mode : {appendmode, replacemode}) {
            SCOPED_TRACE(path + " mode " + std::to_string(mode));
            window.messages.clear();
            Save(path, mode);
            EXPECT_TRUE(OneSaveMessage(window.messages, msgcannotopenoutput, path));
        }
    }
    EXPECT_FALSE(fs::exists(Path("missing-dir")));
    EXPECT_FALSE(fs::exists("/sys/kelvatro-report.txt"));
    if (geteuid() != 0) {
        EXPECT_EQ(ReadBytes(readonly), "kept\r\n");
    }
}

TEST_F(ReportTest, FullDeviceIsReportedAsAWriteError) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Setup12x13();
    for (int mode : {appendmode, replacemode}) {
        SCOPED_TRACE(mode);
        window.messages.clear();
        Save("/dev/full", mode);
        EXPECT_TRUE(OneSaveMessage(window.messages, msgcannotwriteoutput, "/dev/full"));
    }
}

// A file-size limit makes the append fail part way, as a full disk would.
TEST_F(ReportTest, FailedAppendLeavesTheEarlierContentAsItWas) {
    Setup12x13();
    const std::string path = Path("limited.txt");
    const std::string earlier = "earlier report\r\n";
    WriteBytes(path, earlier);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = earlier.size() + 100;
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < limited.rlim_cur) GTEST_SKIP();
    auto oldhandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    Save(path, appendmode);

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldhandler);
    EXPECT_TRUE(OneSaveMessage(window.messages, msgcannotwriteoutput, path));
    EXPECT_EQ(ReadBytes(path), earlier);
}


// A masked puzzle: after the signature and the credit line, a block with the
// digit of every mask in each solution; a puzzle without masks has none.
TEST_F(ReportTest, MaskKeysFollowTheReport) {
    TypeProblem({"\x8D\x62*", "2", "**"});  // 甲* x 2: forty solutions, 甲 = 1 .. 4
    Button1Click();
    ASSERT_EQ(app.solutioncount, 40);
    const std::string path = Path("masked.txt");
    Save(path, replacemode);
    std::vector<std::string> lines = SplitCrLf(ReadBytes(path));
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    const auto credit = std::find(lines.begin(), lines.end(), std::string(10, ' ') + reportcredit);
    ASSERT_NE(credit, lines.end());
    ASSERT_EQ(lines.end() - credit, 1 + 2 + 40);
    EXPECT_EQ(*(credit - 1), reportsignature);
    EXPECT_EQ(*(credit + 1), "");
    EXPECT_EQ(*(credit + 2), reportmaskkeys);
    EXPECT_EQ(*(credit + 3), reportsolution + std::string("1> \x8D\x62=1"));
    EXPECT_EQ(lines.back(), reportsolution + std::string("40> \x8D\x62=4"));

    TypeProblem({"12", "13", "36", "12 ", "156"});
    Button1Click();
    Save(path, replacemode);
    lines = SplitCrLf(ReadBytes(path));
    EXPECT_EQ(std::find(lines.begin(), lines.end(), reportmaskkeys), lines.end());
}

// The size told before a large report is near the size written: never
// short by more than the fixed blocks, and at most a tenth over.
TEST_F(ReportTest, SizeEstimateIsNearTheReport) {
    const std::vector<std::vector<std::string>> puzzles = {
        {"***", "**", "2**", "21* ", "2***"},      // partial rows
        {"*5*", "4**", "***", "6*4  ", "**5**"},   // a zero multiplier digit
        {"\x8D\x62*", "2", "**"},                  // a mask, three lines
        {"***", "*", "***"},                       // many solutions
    };
    const std::string path = Path("sized.txt");
    for (const auto& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.front());
        TypeProblem(puzzle);
        Button1Click();
        ASSERT_GE(app.solutioncount, 1);
        Save(path, replacemode);
        const double written = static_cast<double>(ReadBytes(path).size());
        const double estimate = static_cast<double>(ReportSizeEstimate());
        EXPECT_GE(estimate, written - 600);
        EXPECT_LE(estimate, written * 1.1);
    }
}

}  // namespace
