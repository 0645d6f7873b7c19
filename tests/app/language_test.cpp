// The tools' own texts follow the caller's locale (Japanese or English); the
// texts of the result pane stay Japanese; every file error names the file and
// the reason; --version; a puzzle refused before the search says why.
#include <gtest/gtest.h>

#include <string>

#include "core/texts.h"
#include "runtool.h"
#include "core/cp932.h"

namespace {

std::string Sample(const char* name) { return std::string(KELV_SAMPLES "/") + name; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct localecase {
    const char* environment;  // set before the program; the fixture clears the three variables first
    bool japanese;
};

void PrintTo(const localecase& c, std::ostream* os) { *os << c.environment; }

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
const localecase locales[] = {
    {"LC_ALL=ja_JP.UTF-8", true},
    {"LC_ALL= LANG=ja_JP.UTF-8", true},
    {"LC_ALL= LANG=ja", true},
    {"LC_ALL= LC_MESSAGES=ja_JP.eucJP LANG=C", true},
    {"LC_ALL=C LANG=ja_JP.UTF-8", false},
    {"LC_ALL= LC_MESSAGES=en_US.UTF-8 LANG=ja_JP.UTF-8", false},
    {"LC_ALL= LC_MESSAGES= LANG=", false},
    {"LC_ALL= LANG=en_GB.UTF-8", false},
    {"LC_ALL=POSIX", false},
};

class ToolLanguage : public ToolTest, public ::testing::WithParamInterface<localecase> {};

TEST_P(ToolLanguage, OptionErrorsUsageAndVerdictsFollowTheLocale) {
    const localecase& c = GetParam();
    struct toolcase {
        const char* program;
        lines args;
        int status;
        const char* english;
        const char* japanese;
        bool onstdout;
    } runs[] = {
        {KELV_SOLVE_BINARY, {"--frobnicate"}, 64, "unknown option --frobnicate", "不明なオプション --frobnicate", false},
        {KELV_COMPOSE_BINARY, {"--frobnicate"}, 64, "unknown option --frobnicate", "不明なオプション --frobnicate", false},
        {KELV_SOLVE_BINARY, {"--threads", "0", "x"}, 64, "--threads needs a number", "--threads には 1 から 64", false},
        {KELV_COMPOSE_BINARY, {"--masks", "11", "12x3"}, 64, "--masks takes a number", "--masks には 0 から 10", false},
        {KELV_SOLVE_BINARY, {"--help"}, 0, "usage: kelvatro-solve", "使い方: kelvatro-solve", true},
        {KELV_COMPOSE_BINARY, {"--help"}, 0, "usage: kelvatro-compose", "使い方: kelvatro-compose", true},
        {KELV_SOLVE_BINARY, {"--unique", Sample("several.txt")}, 6, "more than one solution", "解が複数", true},
        {KELV_SOLVE_BINARY, {"--unique", Sample("unique.txt")}, 0, "one solution", "解は一つ", true},
        {KELV_COMPOSE_BINARY, {"12y3"}, 64, "is not a multiplication", "のような掛け算ではありません", false},
    };
    for (const toolcase& run : runs) {
        toolrun r = RunWith(c.environment, run.program, run.args);
        const std::string& shown = run.onstdout ? r.out : r.err;
        EXPECT_EQ(r.status, run.status) << run.args[0];
        EXPECT_TRUE(Contains(shown, c.japanese ? run.japanese : run.english)) << run.args[0] << ": " << shown;
        EXPECT_FALSE(Contains(shown, c.japanese ? run.english : run.japanese)) << run.args[0] << ": " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ToolLanguage, ::testing::ValuesIn(locales));

class ToolTexts : public ToolTest {};

// The help lists the same exit statuses in both languages.
TEST_F(ToolTexts, JapaneseHelpListsEveryStatus) {
    toolrun help = RunWith("LC_ALL=ja_JP.UTF-8", KELV_SOLVE_BINARY, {"--help"});
    ASSERT_EQ(help.status, 0);
    for (const char* status : {"0 ", "1 ", "2 ", "3 ", "4 ", "64 ", "130 "})
        EXPECT_TRUE(Contains(help.out, std::string("\n  ") + status)) << status;
}

// The result pane is the window's, in Japanese under any locale.
TEST_F(ToolTexts, TheResultPaneStaysJapanese) {
    for (const char* environment : {"LC_ALL=C", "LC_ALL=ja_JP.UTF-8"}) {
        toolrun r = RunWith(environment, KELV_SOLVE_BINARY, {"--no-clock", "--result-only", Sample("unique.txt")});
        ASSERT_EQ(r.Lines().size(), 3u) << environment;
        EXPECT_EQ(r.Lines()[1], Cp932ToUtf8(msgunique)) << environment;
    }
}

TEST_F(ToolTexts, VersionOfBothTools) {
    for (const char* program : {KELV_SOLVE_BINARY, KELV_COMPOSE_BINARY}) {
        for (const char* environment : {"LC_ALL=C", "LC_ALL=ja_JP.UTF-8"}) {
            toolrun r = RunWith(environment, program, {"--version"});
            EXPECT_EQ(r.status, 0) << program;
            ASSERT_EQ(r.Lines().size(), 1u) << r.out;
            const std::string name = std::string(program).substr(std::string(program).rfind('/') + 1);
            EXPECT_TRUE(r.out.starts_with(name + " " KELV_VERSION)) << r.out;
        }
    }
}

// With --cp932 the tool's own messages are CP932 bytes too.
TEST_F(ToolTexts, Cp932MessagesUnderCp932) {
    toolrun r = RunWith("LC_ALL=ja_JP.UTF-8", KELV_SOLVE_BINARY, {"--cp932", "--frobnicate"});
    EXPECT_EQ(r.status, 64);
    EXPECT_TRUE(Contains(r.err, Utf8ToCp932("不明なオプション"))) << r.err;
    toolrun composed = RunWith("LC_ALL=ja_JP.UTF-8", KELV_COMPOSE_BINARY, {"--cp932", "12y3"});
    EXPECT_TRUE(Contains(composed.err, Utf8ToCp932("「12y3」は"))) << composed.err;
}

// Every file error: the command's message, the file as named and the system's
// reason, in the user's language where the tool words it.
TEST_F(ToolTexts, FileErrorsNameTheFileAndTheReason) {
    const std::string missing = (dir / "missing.txt").string(), folder = dir.string();
    struct filecase {
        std::string file;
        const char* english;
        const char* japanese;
    } cases[] = {
        {missing, "No such file or directory", "ファイルまたはフォルダがありません"},
        {folder, "Is a directory", "フォルダです"},
    };
    for (const filecase& c : cases) {
        for (bool japanese : {false, true}) {
            toolrun r = RunWith(japanese ? "LC_ALL=ja_JP.UTF-8" : "LC_ALL=C", KELV_SOLVE_BINARY, {"--no-clock", c.file});
            EXPECT_EQ(r.status, 1) << c.file;
            EXPECT_TRUE(Contains(r.err, "kelvatro-solve: " + Cp932ToUtf8(msgcannotopeninput) + ": " + c.file + " (" +
                                            (japanese ? c.japanese : c.english) + ")"))
                << r.err;
        }
    }
    const std::string report = (dir / "no-such-folder" / "report.txt").string();
    toolrun saved = Run(KELV_SOLVE_BINARY, {"--no-clock", "--report", report, Sample("unique.txt")});
    EXPECT_EQ(saved.status, 1);
    EXPECT_TRUE(Contains(saved.err, Cp932ToUtf8(msgcannotopenoutput) + ": " + report + " (No such file or directory)"))
        << saved.err;
    toolrun savedja = RunWith("LC_ALL=ja_JP.UTF-8", KELV_SOLVE_BINARY, {"--no-clock", "--report", report, Sample("unique.txt")});
    EXPECT_EQ(savedja.status, 1);
    EXPECT_TRUE(Contains(savedja.err, Cp932ToUtf8(msgcannotopenoutput) + ": " + report + " (ファイルまたはフォルダがありません)"))
        << savedja.err;
    toolrun composed = Run(KELV_COMPOSE_BINARY, {"12x34", "--seed", "1", "-o", report});
    EXPECT_EQ(composed.status, 1);
    EXPECT_TRUE(Contains(composed.err, "cannot write " + report + ": No such file or directory")) << composed.err;
}

// --no-clock leaves the clock out and says so, in the report too.
TEST_F(ToolTexts, SkippedClockIsNoFailedClock) {
    const std::string report = (dir / "report.txt").string();
    toolrun r = Run(KELV_SOLVE_BINARY, {"--no-clock", "--result-only", "--report", report, Sample("unique.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.Lines().at(2).ends_with("(" + Cp932ToUtf8(msgclockskipped) + ")")) << r.out;
    const std::string saved = ReadBytes(report);
    EXPECT_TRUE(Contains(saved, std::string("(") + msgclockskipped + ")"));
    EXPECT_FALSE(Contains(r.out, Cp932ToUtf8(msgnoclock)));
    EXPECT_FALSE(Contains(saved, msgnoclock));
}

// A Japanese file name given on the command line comes back as given.
TEST_F(ToolTexts, FileNamesAreShownAsGiven) {
    const std::string name = (dir / "掛け算問題.txt").string();
    toolrun r = Run(KELV_SOLVE_BINARY, {"--no-clock", name});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, ": " + name + " (")) << r.err;
}

// Refused before the search (exit status 2, for the solve and --unique alike),
// with the reason on standard error as well as in the result pane.
TEST_F(ToolTexts, RefusalsSayWhyOnStandardError) {
    const std::string layout = KELV_TEST_DATA "/e2e-layouterror.txt";
    const std::string columns = (dir / "columns.txt").string(), letters = (dir / "letters.txt").string();
    WriteBytes(columns, "12\r\n13\r\n36\r\n12 \r\n154\r\n");        // the column checks find the digits differ
    WriteBytes(letters, "***\r\n*A*\r\n****\r\n****  \r\nA*****\r\n");  // A is 0 and leads the product
    struct refusalcase {
        std::string file;
        std::string reason;
    } cases[] = {
        {layout, Cp932ToUtf8(msgmultiplicandrightblank)},
        {columns, Cp932ToUtf8(msgdigitsdiffer)},
        {letters, "the masks cannot stand for digits"},
    };
    for (const refusalcase& c : cases) {
        toolrun solved = Run(KELV_SOLVE_BINARY, {"--no-clock", c.file});
        EXPECT_EQ(solved.status, 2) << c.file;
        EXPECT_TRUE(Contains(solved.err, "kelvatro-solve: " + c.reason)) << solved.err;
        EXPECT_TRUE(Contains(solved.out, Cp932ToUtf8(msgnosolution)));
        toolrun unique = Run(KELV_SOLVE_BINARY, {"--unique", c.file});
        EXPECT_EQ(unique.status, 2) << c.file;
        EXPECT_EQ(unique.out, "refused before the search\n");
        EXPECT_TRUE(Contains(unique.err, "kelvatro-solve: " + c.reason)) << unique.err;
    }
    // A search that finds nothing is no refusal.
    EXPECT_EQ(Run(KELV_SOLVE_BINARY, {"--unique", Sample("none.txt")}).status, 5);
}

// A verdict that cannot be written is no verdict: status 3, as for a solve.
TEST_F(ToolTexts, UnwritableVerdictFails) {
    const std::string err = (dir / "stderr").string();
    toolrun r = RunShell("'" KELV_SOLVE_BINARY "' --unique '" + Sample("several.txt") + "' > /dev/full 2> '" + err + "'");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Contains(ReadBytes(err), "cannot write standard output: No space left on device")) << ReadBytes(err);
}

}  // namespace
