// kelvatro-compose and kelvatro-solve --unique, run as separate processes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtool.h"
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
