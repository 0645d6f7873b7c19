// The condition analysis: which condition digits would leave one solution, checked against an oracle.
#include "analysis/condition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/oracle.h"
#include "analysis/puzzles.h"
#include "core/texts.h"
#include "support/fixture.h"
#include "support/storedsolutions.h"

namespace {

const std::string conditionrule(40, '-');

std::string NotEqual(int d) { return msgconditionline + std::to_string(d); }

class ConditionTable : public KelvatroTest, public ::testing::WithParamInterface<analysiscase> {};

TEST_P(ConditionTable, ProposesTheDigitsThatLeaveOneSolution) {
    SolveByBruteForce(GetParam().puzzle);
    ASSERT_GE(app.solutions.records.size(), 2u) << "the case needs several solutions";
    window.SetLines(memo::Memo3, {"before"});

    AnalyseCondition();

    std::vector<std::string> expected = ExpectedConditionLines();
    expected.insert(expected.begin(), "before");
    EXPECT_EQ(ResultLines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, ConditionTable, ::testing::ValuesIn(analysiscases),
                         [](const auto& info) { return std::string(info.param.name); });

using Condition = KelvatroTest;

// The table must exercise the interesting outcome too, not only "nothing".
TEST_F(Condition, TableHasCasesWithFindings) {
    int withfindings = 0;
    for (const analysiscase& c : analysiscases) {
        SolveByBruteForce(c.puzzle);
        withfindings += !ExpectedConditionLines().empty();
    }
    EXPECT_GE(withfindings, 3);
}

TEST_F(Condition, HiddenDigitsOneTwoThreeAgainstOneTwoFour) {
    StorePuzzle({{"***"}, {"1"}, {}, {"ABC"}});
    StoreSolution(123, 1);
    StoreSolution(124, 1);
    AnalyseCondition();
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{conditionrule, msgconditionheader, NotEqual(3), NotEqual(4)}));
}

TEST_F(Condition, FindsNothing) {
    struct nothingcase {
        const char* name;
        storedpuzzle puzzle;
        std::vector<std::pair<int64_t, int64_t>> solutions;
    };
    const nothingcase cases[] = {
        // Only mask cells differ: every hidden digit is the same in both.
        {"masks_only", {{"AB*"}, {"1"}, {}, {"AB*"}}, {{125, 1}, {345, 1}}},
        {"no_hidden_cell", {{"AB"}, {"C"}, {}, {"DE"}}, {{12, 3}, {13, 2}}},
        // The condition digit 7 is in force: no solution has it, so it is
        // absent from all three and never proposed.
        {"condition_in_force", {{"**"}, {"1"}, {}, {"**"}, 7}, {{12, 1}, {34, 1}, {56, 1}}},
    };
    for (const nothingcase& c : cases) {
        SCOPED_TRACE(c.name);
        StorePuzzle(c.puzzle);
        for (auto [a, b] : c.solutions) StoreSolution(a, b);
        window.Clear(memo::Memo3);
        AnalyseCondition();
        EXPECT_TRUE(ResultLines().empty());
    }
}

TEST_F(Condition, ProposesOnlyTheDigitAbsentFromExactlyOneSolution) {
    // The first lacks 0 and 7, the second lacks nothing, the third lacks 0
    // only: 7 is absent from one solution, 0 from two.
    StorePuzzle({{"**********"}, {"1"}, {}, {"ABCDEFGHIJ"}});
    StoreSolution(1234568953, 1);
    StoreSolution(1023456789, 1);
    StoreSolution(1234567899, 1);
    AnalyseCondition();
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{conditionrule, msgconditionheader, NotEqual(7)}));
}

TEST_F(Condition, CountsPartialRowsButNotAZeroDigitsRow) {
    // 12 x 101 and 13 x 101: the hidden cells are those of partial rows 0
    // and 2; partial row 1 (the zero digit) is missing and holds 0.
    StorePuzzle({{"AB"}, {"101"}, {{"**"}, {""}, {"**"}}, {"CDEF"}});
    StoreSolution(12, 101);
    StoreSolution(13, 101);
    AnalyseCondition();
    // Hidden digits {1,2} and {1,3}: 2 and 3 each leave one solution.
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{conditionrule, msgconditionheader, NotEqual(2), NotEqual(3)}));
}

TEST_F(Condition, IgnoresPartialRowsOfAThreeLinePuzzle) {
    // An earlier puzzle left hidden partial rows; the three-line puzzle
    // solved after it has none.
    StorePuzzle({{"**"}, {"*3"}, {{"**"}, {"**"}}, {"***"}});
    StorePuzzle({{"A*"}, {"BC"}, {}, {"DEF"}});
    StoreSolution(12, 34);  // partial values 48 and 36 would add 3, 4, 6, 8
    StoreSolution(15, 34);
    AnalyseCondition();
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{conditionrule, msgconditionheader, NotEqual(2), NotEqual(5)}));
}

using Uniqueness = KelvatroTest;

TEST_F(Uniqueness, CommandRunsBothAnalysesAndShowsThePaneFromTheTop) {
    StorePuzzle({{"*2*"}, {"1"}, {}, {"ABC"}});
    StoreSolution(123, 1);
    StoreSolution(425, 1);
    app.currentsolution = 1;
    window.firstvisible[memo::Memo3] = 5;

    Button11Click();

    const std::vector<std::string> expected = {
        conditionrule, msgconditionheader, NotEqual(1), NotEqual(3), NotEqual(4), NotEqual(5),
        std::string(36, '-'), msgrevealheader,
        std::string(msgrevealmultiplicand) + "*2*" + msgrevealarrow + "12*",
        std::string(msgrevealmultiplicand) + "*2*" + msgrevealarrow + "42*",
        std::string(msgrevealmultiplicand) + "*2*" + msgrevealarrow + "*23",
        std::string(msgrevealmultiplicand) + "*2*" + msgrevealarrow + "*25",
    };
    EXPECT_EQ(ResultLines(), expected);
    EXPECT_EQ(window.FirstVisibleLine(memo::Memo3), 0);
    EXPECT_EQ(app.currentsolution, 1u);

    // Nothing is kept between runs: a second run appends the same lines again.
    Button11Click();
    ASSERT_EQ(ResultLines().size(), 2 * expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ResultLines().begin() + expected.size()));
}

}  // namespace
