// The command-line tool, run as a separate process on the samples.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "core/cp932.h"
#include "runtool.h"
#include "support/filebytes.h"

namespace {

namespace fs = std::filesystem;

// The message constants are CP932 bytes while the tool prints UTF-8 by default, so expected text
// has to be converted before it is compared with the output.
std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

std::string Sample(const char* name) { return std::string(KELV_SAMPLES "/") + name; }

// Run hides the inherited function of the same name, so it has to call ToolTest::Run by its full
// name to supply the solver's path.
class CommandLine : public ToolTest {
protected:
    // Runs kelvatro-solve with the arguments and optional standard input.
    toolrun Run(const lines& args, const std::string& input = "") { return ToolTest::Run(KELV_SOLVE_BINARY, args, input); }
    static int Count(const std::string& text, const std::string& part) {
        // The search resumes one byte after each match, so overlapping matches count too: "aa" is
        // found twice in "aaa".
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(CommandLine, SolvesASampleAndShowsTheFirstSolution) {
    toolrun r = Run({"--no-clock", Sample("several.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    lines out = r.Lines();
    // Twelve lines are three of results, a blank one, the caption and seven of the multiplication.
    // This has to be an ASSERT because the lines are indexed below.
    ASSERT_EQ(out.size(), 12u) << r.out;
    EXPECT_TRUE(out[0].ends_with(" started"));
    EXPECT_EQ(out[1], Utf8(std::string("15") + msgsolutioncount));
    EXPECT_TRUE(out[2].starts_with(Utf8(msgtimingprefix)));
    // With --no-clock the timing line ends in a fixed note in parentheses, which makes its end
    // predictable.
    EXPECT_TRUE(out[2].ends_with("(" + Utf8(msgclockskipped) + ")"));
    EXPECT_EQ(out[3], "");
    EXPECT_EQ(out[4], Utf8(std::string("1") + captionnth + "15" + captionof));
    // Right-aligned as in the solution pane.
    EXPECT_EQ(lines(out.begin() + 5, out.end()),
              (lines{"    105", "  X  22", " ------", "    210", "   210 ", "-------", "   2310"}));
}

// Each printed solution carries one caption, so counting captions counts solutions. The sample has
// 15: asking for 99 stops at 15, and giving no option prints one.
TEST_F(CommandLine, HowManySolutionsArePrinted) {
    struct countcase {
        lines options;
        int headers;
    } cases[] = {
        {{}, 1}, {{"--first", "3"}, 3}, {{"--first", "0"}, 0}, {{"--first", "99"}, 15}, {{"--all"}, 15}, {{"--result-only"}, 0},
    };
    for (const countcase& c : cases) {
        lines args = c.options;
        // --no-clock goes in front and the file at the end, which keeps an option such as --first
        // next to its value.
        args.insert(args.begin(), "--no-clock");
        args.push_back(Sample("several.txt"));
        toolrun r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(Count(r.out, Utf8(captionnth)), c.headers) << ::testing::PrintToString(c.options);
    }
    // The count alone would not notice wrong numbering, so the caption of the last solution, 15 of
    // 15, is looked for as well.
    toolrun all = Run({"--no-clock", "--all", Sample("several.txt")});
    EXPECT_NE(all.out.find(Utf8(std::string("15") + captionnth + "15" + captionof)), std::string::npos);
}

// A problem without a solution still ends with 0, since the solve itself succeeded. A layout error
// gives 2, an input that cannot be read gives 1, and a wrong command line gives 64. The thread
// cases test the edges: 1 is accepted, 0 and 65 are refused. --overwrite without --report is also
// a usage error.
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
        {{"--no-clock", "--threads", "1", Sample("unique.txt")}, 0},
        {{"--threads", "0", Sample("unique.txt")}, 64},
        {{"--threads", "65", Sample("unique.txt")}, 64},
        {{"--threads"}, 64},
        {{Sample("unique.txt"), Sample("none.txt")}, 64},
        {{"--overwrite", Sample("unique.txt")}, 64},
        {{"--help"}, 0},
    };
    for (const statuscase& c : cases) EXPECT_EQ(Run(c.args).status, c.status) << ::testing::PrintToString(c.args);
}

TEST_F(CommandLine, UnreadableFileIsReportedOnStandardError) {
    toolrun r = Run({"--no-clock", (dir / "missing.txt").string()});
    EXPECT_EQ(r.status, 1);
    // Standard output stays empty, so a program reading it from a pipe does not take the error for
    // a result.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(Utf8(msgcannotopeninput)), std::string::npos) << r.err;
}

TEST_F(CommandLine, NoSolutionAndLayoutErrorOutcomes) {
    toolrun none = Run({"--no-clock", Sample("none.txt")});
    // The three lines are the start, the outcome and the timing. A layout error adds its own
    // message before the outcome, which makes four.
    EXPECT_EQ(none.Lines().size(), 3u);
    EXPECT_EQ(none.Lines()[1], Utf8(msgnosolution));
    toolrun layout = Run({"--no-clock", KELV_TEST_DATA "/e2e-layouterror.txt"});
    ASSERT_EQ(layout.Lines().size(), 4u);
    EXPECT_EQ(layout.Lines()[1], Utf8(msgmultiplicandrightblank));
    EXPECT_EQ(layout.Lines()[2], Utf8(msgnosolution));
}

TEST_F(CommandLine, Cp932OutputIsTheRawBytes) {
    toolrun r = Run({"--no-clock", "--cp932", "--result-only", Sample("unique.txt")});
    ASSERT_EQ(r.Lines().size(), 3u);
    // Compared without conversion, because the constants already hold the CP932 bytes that --cp932
    // should pass through.
    EXPECT_EQ(r.Lines()[1], msgunique);
    EXPECT_TRUE(r.Lines()[2].ends_with(std::string("(") + msgclockskipped + ")"));
}

TEST_F(CommandLine, ReadsStandardInput) {
    toolrun fromfile = Run({"--no-clock", "--all", Sample("masks.txt")});
    // The second argument of Run is the path of a file to feed to standard input, not the text
    // itself; "-" tells the tool to read from there.
    toolrun fromstdin = Run({"--no-clock", "--all", "-"}, Sample("masks.txt"));
    ASSERT_EQ(fromstdin.status, 0) << fromstdin.err;
    lines a = fromfile.Lines(), b = fromstdin.Lines();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 3; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);  // lines 0 and 2 hold times
    EXPECT_EQ(b[1], Utf8(msgunique));
}

// Running twice on the same path leaves two titles, which shows appending. The third run with
// --overwrite leaves one, so the two earlier reports are gone.
TEST_F(CommandLine, ResultReportAppendsOrOverwrites) {
    std::string report = (dir / "report.txt").string();
    ASSERT_EQ(Run({"--no-clock", "--report", report, Sample("unique.txt")}).status, 0);
    std::string once = ReadBytes(report);
    EXPECT_TRUE(once.starts_with(reporttitle));
    // The report is searched for the unconverted constant, since the file holds CP932 although
    // standard output is UTF-8.
    EXPECT_NE(once.find(msgunique), std::string::npos);
    ASSERT_EQ(Run({"--no-clock", "--report", report, Sample("unique.txt")}).status, 0);
    EXPECT_EQ(Count(ReadBytes(report), reporttitle), 2);
    ASSERT_EQ(Run({"--no-clock", "--report", report, "--overwrite", Sample("unique.txt")}).status, 0);
    EXPECT_EQ(Count(ReadBytes(report), reporttitle), 1);
    // A directory cannot be opened for writing as a file, which brings about the failure without
    // relying on permissions.
    toolrun failed = Run({"--no-clock", "--report", dir.string(), Sample("unique.txt")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(Utf8(msgcannotopenoutput)), std::string::npos);
}

TEST_F(CommandLine, AnalyseAppendsTheUniquenessLines) {
    toolrun r = Run({"--no-clock", "--result-only", "--analyse", Sample("several.txt")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Count(r.out, Utf8(std::string("15") + msgsolutioncount)), 1);
    EXPECT_NE(r.out.find(Utf8(msgconditionheader)), std::string::npos);
    toolrun single = Run({"--no-clock", "--result-only", "--analyse", Sample("unique.txt")});
    EXPECT_EQ(single.status, 0);
    // With one solution there is nothing to narrow down, so --analyse adds no line to the usual
    // three.
    EXPECT_EQ(single.Lines().size(), 3u);
}

// The result pane is printed once, the analysis lines after the solve's, and
// the solutions after the whole pane.
TEST_F(CommandLine, AnalysePrintsTheResultPaneOnce) {
    toolrun r = Run({"--no-clock", "--analyse", Sample("several.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    lines out = r.Lines();
    ASSERT_GT(out.size(), 4u);
    EXPECT_TRUE(out[0].ends_with(" started"));
    EXPECT_EQ(out[1], Utf8(std::string("15") + msgsolutioncount));
    EXPECT_EQ(Count(r.out, " started"), 1);
    const std::size_t header = r.out.find(Utf8(msgconditionheader));
    ASSERT_NE(header, std::string::npos);
    // A missing timing line fails here too: find would then return npos, and no position is
    // greater than that.
    EXPECT_GT(header, r.out.find(Utf8(msgtimingprefix)));
    EXPECT_GT(r.out.find(Utf8(std::string("1") + captionnth + "15" + captionof)), header);
}

// A problem typed in a UTF-8 terminal or editor (full-width rows, masks and
// notes): the same solve as in CP932.
TEST_F(CommandLine, Utf8InputSolvesAsCp932) {
    const std::string cp932 = ReadBytes(Sample("masks.txt"));
    const std::string utf8path = (dir / "utf8.txt").string(), bompath = (dir / "bom.txt").string();
    WriteBytes(utf8path, Utf8(cp932));
    // The three bytes are the UTF-8 byte order mark, which must be dropped and not read as part of
    // the first row.
    WriteBytes(bompath, "\xEF\xBB\xBF" + Utf8(cp932));
    toolrun reference = Run({"--no-clock", "--all", Sample("masks.txt")});
    ASSERT_EQ(reference.status, 0);
    // The encoding is recognised from the bytes alone, from the byte order mark, and from the
    // option; the three ways have to agree with the CP932 run.
    for (const lines& args : {lines{"--no-clock", "--all", utf8path}, lines{"--no-clock", "--all", bompath},
                              lines{"--no-clock", "--all", "--input-encoding", "utf-8", utf8path}}) {
        toolrun r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        lines got = r.Lines(), expected = reference.Lines();
        ASSERT_EQ(got.size(), expected.size()) << r.out << r.err;
        got[0] = expected[0] = got[2] = expected[2] = "";  // the started and timing lines hold times
        EXPECT_EQ(got, expected);
    }
    // Detection also has to work on standard input, where there is no file name to go by.
    toolrun piped = Run({"--no-clock", "--result-only", "-"}, utf8path);
    EXPECT_EQ(piped.Lines().at(1), Utf8(std::string(msgunique)));
    // Told it is CP932, the UTF-8 bytes are read as such: many masks.
    toolrun forced = Run({"--no-clock", "--result-only", "--input-encoding", "cp932", utf8path});
    EXPECT_EQ(forced.status, 2);
    // An encoding name the tool does not know is a usage error, found in the command line and not
    // in the file.
    EXPECT_EQ(Run({"--input-encoding", "latin1", utf8path}).status, 64);
}

TEST_F(CommandLine, EncodingProblemsAreNamed) {
    const std::string utf16 = (dir / "utf16.txt").string(), broken = (dir / "broken.txt").string();
    // The length 10 is given because the text contains zero bytes, at which a plain string
    // constructor would stop. The literal is split after \xFE because the following 1 would
    // otherwise be read as part of the hexadecimal escape.
    WriteBytes(utf16, std::string("\xFF\xFE" "1\0" "2\0\r\0\n\0", 10));
    // 0x82 can only continue a UTF-8 sequence, and here it follows an ASCII 2, so the text is
    // invalid although its mark announces UTF-8.
    WriteBytes(broken, "\xEF\xBB\xBF" "12\x82\n");
    struct encodingcase {
        std::string path;
        const char* message;
    } cases[] = {{utf16, msginpututf16}, {broken, msginputbadutf8}};
    for (const encodingcase& c : cases) {
        toolrun r = Run({"--no-clock", c.path});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(Utf8(c.message)), std::string::npos) << r.err;
    }
}

// Output that cannot be written, and input that cannot be read, never end
// as success; every status the tool uses is in its help.
TEST_F(CommandLine, FailuresEndWithTheirStatus) {
    // Each command goes through a shell, as the cases need its redirections. Writing to /dev/full
    // fails for lack of space, >&- and <&- start the tool with the stream closed, and a directory
    // as standard input can be opened but not read.
    const std::string tool = "'" KELV_SOLVE_BINARY "' --no-clock ";
    const std::string err = " 2> '" + (dir / "stderr").string() + "'";
    struct shellcase {
        std::string command;
        int status;
        const char* message;
    } cases[] = {
        {tool + "'" + Sample("several.txt") + "' > /dev/full", 3, "cannot write standard output"},
        {tool + "--help > /dev/full", 3, "cannot write standard output"},
        {tool + "'" + Sample("several.txt") + "' >&-", 3, "cannot write standard output"},
        {tool + "- <&-", 1, "standard input"},
        {tool + "- < /", 1, "standard input"},
    };
    for (const shellcase& c : cases) {
        int status = std::system((c.command + err).c_str());
        // std::system returns a wait status, not the exit code. A tool ended by a signal becomes
        // -1, which matches none of the expected values.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.command;
        EXPECT_NE(ReadBytes((dir / "stderr").string()).find(c.message), std::string::npos) << c.command;
    }
    toolrun help = Run({"--help"});
    // The line feed and two blanks tie the number to the start of a help line, so "4 " is not
    // found inside "64 ".
    for (const char* status : {"0 ", "1 ", "2 ", "3 ", "4 ", "64 ", "130 "})
        EXPECT_NE(help.out.find(std::string("\n  ") + status), std::string::npos) << status;
}

// Memory exhausted under an address-space cap: a plain message, never the
// text of a C++ exception, and never a silent success with empty output.
TEST_F(CommandLine, MemoryExhaustionIsNamedPlainly) {
    // A sanitizer build reserves more address space than the cap allows.
    if (std::system("bash -c \"ulimit -v 100000; '" KELV_SOLVE_BINARY "' --help\" > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the tool cannot start under an address-space cap (sanitizer build)";
    const std::string problem = (dir / "huge.txt").string();
    WriteBytes(problem, "*****\r\n**\r\n*******\r\n");  // 6,651,546 solutions, found fast
    const std::string out = (dir / "out").string(), err = (dir / "stderr").string();
    // bash counts ulimit -v in units of 1024 bytes, so the cap is about 98 MiB. It is set in the
    // same shell that starts the tool and therefore does not touch the test process.
    const std::string command = "ulimit -v 100000; '" KELV_SOLVE_BINARY "' --no-clock --result-only '" + problem +
                                "' > '" + out + "' 2> '" + err + "'";
    int status = std::system(("bash -c \"" + command + "\"").c_str());
    // WEXITSTATUS has a meaning only after a normal exit; a crash or a kill by signal must fail
    // here first.
    ASSERT_TRUE(WIFEXITED(status));
    const std::string errors = ReadBytes(err);
    EXPECT_EQ(errors.find("bad_alloc"), std::string::npos) << errors;
    // Two endings are accepted, as the point where memory runs out may vary: success with the
    // solution count printed, or status 4.
    if (WEXITSTATUS(status) == 0)
        EXPECT_NE(ReadBytes(out).find(Utf8(msgsolutioncount)), std::string::npos);  // the list was cut in order
    else
        EXPECT_EQ(WEXITSTATUS(status), 4) << errors;
}

// On a terminal the wrapping progress shows as a moving marker with the
// solutions found and the time, never as a percentage.
TEST_F(CommandLine, ProgressOnATerminalMovesWithoutPercentages) {
    // script runs the command on a pseudo-terminal; with output redirected straight to a file the
    // tool would not be writing to a terminal.
    if (std::system("command -v script > /dev/null") != 0) GTEST_SKIP() << "needs script(1) for a terminal";
    const std::string problem = (dir / "long.txt").string(), out = (dir / "terminal").string();
    WriteBytes(problem, "*********\r\n*******\r\n****************\r\n");
    // The puzzle is chosen to run long, so timeout interrupts it after two seconds. The typescript
    // goes to /dev/null, and what the terminal showed is caught through standard output.
    const std::string command = "timeout -s INT 2 script -qec \"'" KELV_SOLVE_BINARY "' --no-clock --result-only '" +
                                problem + "'\" /dev/null > '" + out + "' 2>&1";
    // The returned status is not looked at, since being interrupted is the expected end; the test
    // judges only what was drawn.
    std::system(command.c_str());
    const std::string shown = ReadBytes(out);
    std::set<std::size_t> places;  // where the marker stood in each drawing of the line
    // The progress line is redrawn after a carriage return, so splitting there gives one piece for
    // each drawing.
    std::istringstream drawings(shown);
    for (std::string line; std::getline(drawings, line, '\r');)
        if (line.starts_with("[") && line.find(" solution") != std::string::npos) places.insert(line.find("===="));
    // The set keeps one entry per column, so three entries mean the marker stood in three
    // different places, not that one line was drawn three times.
    EXPECT_GE(places.size(), 3u) << shown;
    EXPECT_EQ(shown.find("%"), std::string::npos);
}

}  // namespace
