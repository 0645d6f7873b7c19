// kelvatro-solve --explain and --hint as a person runs them: UTF-8 lines on
// standard output, the puzzle as it stands after the steps that fill cells
// in, the end and the difficulty last; a refused puzzle gives its messages
// on standard error and status 2.
#include <gtest/gtest.h>

#include <string>

#include "runtool.h"
#include "support/filebytes.h"

namespace {

class ExplainCommandLine : public ToolTest {
protected:
    toolrun Explain(const lines& options, const std::string& problem) {
        const std::string path = (dir / "problem.txt").string();
        WriteBytes(path, problem);
        lines args = options;
        args.push_back(path);
        return Run(KELV_SOLVE_BINARY, args);
    }
};

TEST_F(ExplainCommandLine, ExplainsStepByStepWithThePuzzleAsItStands) {
    const toolrun r = Explain({"--explain"}, "*9\r\n41\r\n**\r\n** \r\n7*9\r\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const lines out = r.Lines();
    ASSERT_GE(out.size(), 8u) << r.out;
    EXPECT_EQ(lines(out.begin(), out.begin() + 5), (lines{"     *9", "     41", "     **", "    ** ", "    7*9"}));
    EXPECT_EQ(out[5].rfind("1. 行の先頭の桁は0ではない：", 0), 0u) << out[5];
    EXPECT_EQ(out[out.size() - 2], "すべての数字が決まりました。解は一つです。");
    EXPECT_EQ(out.back().rfind("難易度：場合分け0回、深さ0、", 0), 0u) << out.back();
    // The last board printed is the solved multiplication.
    EXPECT_EQ(lines(out.end() - 7, out.end() - 2), (lines{"     19", "     41", "     19", "    76 ", "    779"}));
}

TEST_F(ExplainCommandLine, HintIsOneStepAndTheBoard) {
    const toolrun r = Explain({"--hint"}, "***\n*5\n22**\n**** \n2011*\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const lines out = r.Lines();
    ASSERT_EQ(out.size(), 6u) << r.out;
    EXPECT_EQ(out[0],
              "1. 1段目の部分積の一の位は、被乗数の一の位と乗数の一の位の積の一の位：1段目の部分積の一の位は0か5、"
              "1段目の部分積の十の位への繰り上がりは0～4。");
}

TEST_F(ExplainCommandLine, ARefusedPuzzleSaysWhyWithStatusTwo) {
    for (const char* option : {"--explain", "--hint"}) {
        const toolrun r = Explain({option}, "12\n3\n");
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_EQ(r.out, "") << option;
        EXPECT_NE(r.err.find("問題行数が３未満です。"), std::string::npos) << option << ": " << r.err;
    }
}

}  // namespace
