// A solve leaves nothing behind for the next: a puzzle solved after another
// gives the same model, the same column search paths and the same list as
// the puzzle solved on a fresh process state.
#include <cstring>
#include <string>
#include <vector>

#include "solver/solutions.h"
#include "support/fixture.h"
#include "support/puzzlegen.h"
#include "support/solvechain.h"

namespace {

struct aftersolve {
    puzzledata puzzle;
    uint32_t partsran = 0;
    std::vector<solutionvec> records;
};

// Which row of the model differs, or an empty text.
std::string RowDifference(const puzzledata& alone, const puzzledata& after) {
    for (int r = 0; r < rowcount; ++r) {
        if (std::memcmp(&alone.rows[r], &after.rows[r], sizeof(puzzlerow)) != 0) return "row " + std::to_string(r);
    }
    return "";
}

struct resetcase {
    const char* why;
    puzzlecells before, puzzle;
    uint32_t pathalone;  // a path the puzzle takes on a fresh state
};

// The one before holds a letter in a partial row the later puzzle does not
// have: left in the model, that row kept the later puzzle's multipliers
// from being listed in order (and its intervals off the threads).
const resetcase kCases[] = {
    {"a lettered fifth partial row before a puzzle of three",
     {"12*", "4567*", {"***", "***", "***", "***", "A**"}, "*******"},
     {"1***", "***", {"****", "****", "****"}, "******"},
     partlist},
    {"a lettered fifth partial row before a puzzle of two",
     {"12*", "4567*", {"***", "***", "***", "***", "A**"}, "*******"},
     {"1**", "**", {"***", "***"}, "****"},
     partlist},
};

class SolveResetTest : public KelvatroTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        KelvatroTest::SetUp();
        app.engine = searchengine::columns;
    }
    aftersolve Solve(const puzzlecells& cells) {
        const bool typed = GetParam();
        app.engine = searchengine::columns;
        if (typed) SolveTyped(window, puzzlegen::TypedLines(cells));
        else SolveCells(cells);
        return {app.puzzle, app.columnpartsran, {app.solutions.records.begin(), app.solutions.records.end()}};
    }
};

TEST_P(SolveResetTest, APuzzleSolvedAfterAnotherIsSolvedAsOnAFreshState) {
    for (const resetcase& c : kCases) {
        ResetAppState();
        const aftersolve alone = Solve(c.puzzle);
        ASSERT_NE(alone.partsran & c.pathalone, 0u) << c.why << " ran " << alone.partsran;
        ASSERT_FALSE(alone.records.empty()) << c.why;

        ResetAppState();
        Solve(c.before);
        const aftersolve after = Solve(c.puzzle);
        EXPECT_EQ(RowDifference(alone.puzzle, after.puzzle), "") << c.why;
        EXPECT_EQ(after.partsran, alone.partsran) << c.why;
        ASSERT_EQ(after.records.size(), alone.records.size()) << c.why;
        for (std::size_t i = 0; i < alone.records.size(); ++i) {
            ASSERT_EQ(after.records[i].multiplicand, alone.records[i].multiplicand) << c.why << ", record " << i;
            ASSERT_EQ(after.records[i].multiplier, alone.records[i].multiplier) << c.why << ", record " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CellsAndTyped, SolveResetTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "typed" : "cells"; });

}  // namespace
