// kelvatro-compose and kelvatro-solve --unique, run as separate processes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtool.h"
#include "core/cp932.h"
#include "support/filebytes.h"

namespace {

namespace fs = std::filesystem;

// The notes' "乱数の種 " before the seed, in CP932.
const std::string seedmark = "\x97\x90\x90\x94\x82\xCC\x8E\xED ";

class ComposeCommand : public ToolTest {
protected:
    toolrun Compose(const lines& args) { return Run(KELV_COMPOSE_BINARY, args); }
    toolrun Solve(const lines& args) { return Run(KELV_SOLVE_BINARY, args); }
};

TEST_F(ComposeCommand, BadInputGetsAMessageAndTheUsageStatus) {
    const lines bad[] = {
        {"12x"},
        {"0x5"},
        {"9999999999x999999999"},
        {"123x45", "--masks", "11"},
        {"--digits", "0x4"},
        {"--digits", "12x7"},
        {"--digits", "5"},
        {"123x45", "--condition", "12"},
        {"123x45", "--mask-style", "greek"},
        {"123x45", "--digits", "3x2"},
        {},
    };
    for (const lines& args : bad) {
        toolrun r = Compose(args);
        EXPECT_EQ(r.status, 64) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("kelvatro-compose: "), std::string::npos) << ::testing::PrintToString(args);
        EXPECT_TRUE(r.out.empty()) << ::testing::PrintToString(args);
    }
}

TEST_F(ComposeCommand, WritesAProblemFileThatTheSolverFindsUnique) {
    std::string path = (dir / "made.txt").string();
    toolrun made = Compose({"--digits", "6x4", "--seed", "21", "--masks", "2", "--condition", "3", "-o", path});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(made.out.empty());
    std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.rfind("<!--comment\r\n", 0), 0u);
    EXPECT_NE(bytes.find(seedmark + "21"), std::string::npos);
    EXPECT_NE(bytes.find("comment-->\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("<!--JOUKEN!=3\r\n"), std::string::npos);
    toolrun solved = Solve({"--unique", path});
    EXPECT_EQ(solved.status, 0) << solved.out << solved.err;

    // Standard output with --cp932 gives the same bytes for the same seed.
    toolrun again = Compose({"--digits", "6x4", "--seed", "21", "--masks", "2", "--condition", "3", "--cp932"});
    EXPECT_EQ(again.out, bytes);
}

TEST_F(ComposeCommand, CountWritesNumberedFiles) {
    std::string path = (dir / "p.txt").string();
    ASSERT_EQ(Compose({"123x45", "--count", "3", "--seed", "7", "-o", path}).status, 0);
    for (int i = 1; i <= 3; ++i) {
        std::string bytes = ReadBytes((dir / ("p-" + std::to_string(i) + ".txt")).string());
        EXPECT_NE(bytes.find(seedmark + std::to_string(6 + i)), std::string::npos) << i;
    }
}

TEST_F(ComposeCommand, UniqueOptionExitStatus) {
    const std::string samples = KELV_SAMPLES;
    EXPECT_EQ(Solve({"--unique", samples + "/unique.txt"}).status, 0);
    EXPECT_EQ(Solve({"--unique", samples + "/none.txt"}).status, 5);
    toolrun several = Solve({"--unique", samples + "/several.txt"});
    EXPECT_EQ(several.status, 6);
    EXPECT_EQ(several.out, "more than one solution\n");
    EXPECT_EQ(Solve({"--unique", KELV_TEST_DATA "/e2e-layouterror.txt"}).status, 2);
}

}  // namespace

namespace {

// Standard output is UTF-8 with line feeds, so kanji masks read on a UTF-8
// terminal; --cp932 gives the file's own bytes; -o keeps CP932 with CR LF.
TEST_F(ComposeCommand, StandardOutputIsUtf8UnlessCp932) {
    const lines args = {"--digits", "5x3", "--seed", "4", "--masks", "3", "--mask-style", "kanji"};
    const std::string path = (dir / "kanji.txt").string();
    lines tofile = args;
    tofile.insert(tofile.end(), {"-o", path});
    ASSERT_EQ(Compose(tofile).status, 0);
    const std::string file = ReadBytes(path);
    ASSERT_NE(file.find("\r\n"), std::string::npos);

    toolrun utf8 = Compose(args);
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(utf8.out.find('\r'), std::string::npos);
    EXPECT_TRUE(IsUtf8(utf8.out));
    EXPECT_NE(utf8.out.find("乱数の種 4"), std::string::npos) << utf8.out;
    std::string expected = Cp932ToUtf8(file);
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.replace(at, 2, "\n");
    EXPECT_EQ(utf8.out, expected);

    lines raw = args;
    raw.push_back("--cp932");
    EXPECT_EQ(Compose(raw).out, file);

    // What the composer printed is a problem file the solver takes as it is.
    const std::string printed = (dir / "printed.txt").string();
    WriteBytes(printed, utf8.out);
    EXPECT_EQ(Solve({"--unique", printed}).status, 0);
}

// Standard output that cannot be written is a failure with its reason, in
// either encoding.
TEST_F(ComposeCommand, UnwritableStandardOutputFails) {
    for (const char* encoding : {"", "--cp932"}) {
        const std::string command = "'" KELV_COMPOSE_BINARY "' 12x34 --seed 1 " + std::string(encoding) +
                                    " > /dev/full 2> '" + (dir / "stderr").string() + "'";
        toolrun r = RunShell(command);
        EXPECT_EQ(r.status, 1) << encoding;
        EXPECT_NE(ReadBytes((dir / "stderr").string()).find("cannot write standard output: No space left on device"),
                  std::string::npos)
            << encoding;
    }
}

// Typed as in the problem pane: full-width digits, ×, ＊ and full-width blanks.
TEST_F(ComposeCommand, FullWidthMultiplicationsAreTaken) {
    for (const char* typed : {"１２３×４５", "123×45", "１２３＊４５", "１２３ｘ４５", "　１２３　Ｘ　４５　"}) {
        toolrun r = Compose({typed, "--seed", "5"});
        EXPECT_EQ(r.status, 0) << typed << r.err;
        EXPECT_NE(r.out.find("kelvatro-compose: 123 × 45、乱数の種 5"), std::string::npos) << typed << r.out;
    }
    toolrun digits = Compose({"--digits", "４×３", "--seed", "5"});
    EXPECT_EQ(digits.status, 0) << digits.err;
    EXPECT_NE(digits.out.find("（桁数 4×3 から）"), std::string::npos) << digits.out;
    // A refused full-width input comes back in the message as typed.
    toolrun bad = Compose({"１２３÷４５"});
    EXPECT_EQ(bad.status, 64);
    EXPECT_NE(bad.err.find("'１２３÷４５'"), std::string::npos) << bad.err;
}

}  // namespace
