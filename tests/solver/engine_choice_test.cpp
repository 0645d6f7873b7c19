// The engine SearchDigits chooses, and what the user sees of a long search
// run by the column search: the bar moves, Abort ends it, the solutions found
// so far stay and are reported.
#include <string>

#include "core/texts.h"
#include "shell/solve.h"
#include "solver/columnsearch.h"
#include "solver/enginechoice.h"
#include "solver/match.h"
#include "solver/prepare.h"
#include "solver/solutions.h"
#include "support/fixture.h"
#include "support/puzzlegen.h"
#include "support/solvechain.h"

namespace {

class EngineChoiceTest : public KelvatroTest {
protected:
    void PressAbortInALongSearch(int press);
};

searchengine ChoiceFor(const puzzlecells& cells) {
    ResetForSolve();
    FillPuzzle(cells);
    PrepareSearch();
    EXPECT_EQ(BindGivenLetters(), 0);
    return ChooseSearchEngine();
}

TEST_F(EngineChoiceTest, ShortMultiplicandsKeepThePlainSearch) {
    // The plain search walks few multiplicands here; it is the fastest,
    // however many solutions there are.
    EXPECT_EQ(ChoiceFor({"****", "****", {"****", "****", "*****", "****"}, "*******"}), searchengine::plain);
    EXPECT_EQ(ChoiceFor({"1*", "**", {}, "***"}), searchengine::plain);
}

TEST_F(EngineChoiceTest, LongHiddenMultiplicandsTakeTheColumnSearch) {
    puzzlegen::shape s;
    s.n = 9, s.m = 7, s.hiddenmultiplicand = 9, s.hide = 0.85;
    EXPECT_EQ(ChoiceFor(puzzlegen::Generate(2, s)), searchengine::columns);
    // Three lines: the plain search would try every multiplier digit for
    // each of 9^8 multiplicands.
    EXPECT_EQ(ChoiceFor({"********", "*", {}, "*********"}), searchengine::columns);
}

TEST_F(EngineChoiceTest, MultipliersThatThePartialRowsLeaveOpenTakeTheColumnSearch) {
    // A million multiplicands, few enough for the plain search at its usual
    // cost each; but the rows show two digits between them, so it would try
    // hundreds of multipliers for each (22 s against 2 s by columns).
    EXPECT_EQ(ChoiceFor({"820******",
                         "***04**",
                         {"**********", "**********", "**********", "", "********5*", "**********", "********5*"},
                         "*****34****2****"}),
              searchengine::columns);
    // Thirty multipliers for each of a hundred thousand multiplicands are
    // still the plain search's (60 ms against 200 ms by columns).
    EXPECT_EQ(ChoiceFor({"**911****", "700***0", {"", "*********", "*********", "****3****", "", "", "**3******"},
                         "*************5*"}),
              searchengine::plain);
}

TEST_F(EngineChoiceTest, TheColumnSearchsThreadsCountWhereTheMultiplierWalksAreLong) {
    // 14.7 million solutions; the plain search tries some 150 multipliers
    // for each of 900,000 multiplicands (2.2 s), the column search takes
    // about as much CPU but, on many cores, a fifth of the wait.
    const puzzlecells cells{"******", "******", {"*******", "***5***", "*******", "*******", "*1*****", "****5**"},
                            "****6*******"};
    app.columnlimits.threads = 1;
    EXPECT_EQ(ChoiceFor(cells), searchengine::plain);
    app.columnlimits.threads = 8;
    EXPECT_EQ(ChoiceFor(cells), searchengine::columns);
}

// Whether the columns choose the multiplier's digits, as the search runs
// them: in intervals, each walking the low columns again.
bool ColumnsChooseMultiplier(const puzzlecells& cells) {
    ResetForSolve();
    FillPuzzle(cells);
    PrepareSearch();
    EXPECT_EQ(BindGivenLetters(), 0);
    return PlanColumnSearch().branchmultiplier;
}

TEST_F(EngineChoiceTest, TheColumnsChooseTheMultiplierWhereTheirIntervalsWouldRepeatLongLowColumns) {
    // Nothing is shown below column 5: every interval would walk the
    // multiplicand's five low digits with the multiplier open (75 s on one
    // thread); choosing the multiplier first lets each interval's range cut
    // at once (5.5 s). Over whole blocks, branching looks 1.6 times dearer.
    EXPECT_TRUE(ColumnsChooseMultiplier({"************", "**", {"***1***9*****", "**5****4*****"}, "****23*7******"}));
    // Five multiplier digits open, the rows showing three digits between
    // them: the columns leave the digits to the rows (19 s on one thread,
    // over a minute choosing them).
    EXPECT_FALSE(ColumnsChooseMultiplier({"*********",
                                          "*4***0*",
                                          {"2*********", "", "**********", "***0*****2", "**********", "**********",
                                           "**********"},
                                          "6*****66*4***6**"}));
}

// The threads share the letter tables: a letter anywhere, even one that
// only the multiplicand's replay binds, keeps the search on one thread.
TEST_F(EngineChoiceTest, ALetterKeepsTheColumnSearchOnOneThread) {
    app.columnlimits.threads = 8;
    const puzzlecells cases[] = {
        {"*******", "***", {"*******", "*******", "*******"}, "*********"},
        {"**A****", "***", {"*******", "*******", "*******"}, "*********"},
        {"*******", "***", {"*******", "**A****", "*******"}, "*********"},
    };
    for (const puzzlecells& cells : cases) {
        ChoiceFor(cells);
        matchplanscope plan;
        const bool letters = cells.multiplicand.find('A') != std::string::npos || cells.partials[1].find('A') != std::string::npos;
        EXPECT_EQ(ColumnSearchThreads(), letters ? 1 : 8) << cells.multiplicand;
    }
}

// A search of many seconds, pressed Abort after `press` event pumps: the
// solve ends with the abort line, the count of the solutions kept and the
// timing line, and the bar has moved on the way; Abort is honoured within
// 64 more pumps, not at the end of the search.
void EngineChoiceTest::PressAbortInALongSearch(int press) {
    puzzlegen::shape s;
    s.n = 12, s.m = 6, s.hiddenmultiplicand = 12, s.hide = 0.85;
    TypeProblem(puzzlegen::TypedLines(puzzlegen::Generate(2, s)));
    int pumps = 0, steps = 0;
    window.onprocessevents = [&] {
        if (++pumps == press) Button12Click();
    };
    window.onprogress = [&] { ++steps; };
    Button1Click();

    EXPECT_GE(pumps, press);
    EXPECT_LT(pumps, press + 2 * 64);
    EXPECT_GT(steps, 0);
    const auto& lines = ResultLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], msgaborted);
    EXPECT_EQ(static_cast<std::size_t>(app.solutioncount), app.solutions.records.size());
    for (std::size_t i = 0; i < app.solutions.records.size(); ++i) {
        EXPECT_EQ(SolutionNumber(i), static_cast<int32_t>(i + 1));
    }
    EXPECT_FALSE(window.ButtonEnabled(button::Button12));
    EXPECT_TRUE(window.ButtonEnabled(button::Button1));
}

// On one thread Abort is looked at every checkpoint, 65536 search steps
// (64 open gates) apart.
TEST_F(EngineChoiceTest, AbortEndsALongColumnSearch) {
    app.columnlimits.threads = 1;
    app.gate.pumpinterval = 1024;
    PressAbortInALongSearch(400);
}

// On threads, the calling thread looks at the window whenever it waits.
TEST_F(EngineChoiceTest, AbortEndsALongColumnSearchOnThreads) {
    app.columnlimits.threads = 2;
    app.columnlimits.threadedsteps = 1024;
    app.gate.pumpinterval = 1024;
    PressAbortInALongSearch(40);
}

}  // namespace
