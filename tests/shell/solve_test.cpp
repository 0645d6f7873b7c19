// The Solve and Abort commands through the in-memory window: what the result
// pane shows on every path, the timing line, the buttons, the sound, and the
// ways a search can end early.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/appstate.h"
#include "core/texts.h"
#include "shell/solve.h"
#include "solver/solutions.h"
#include "support/fixture.h"

namespace {

using lines = std::vector<std::string>;

// The timing line of a solve between whose two tick readings no time passes: zero seconds, then
// the clock report that 2,992,000,000 cycles in the one-second sleep give.
const std::string timing0 = std::string(msgtimingprefix) + "0" + msgseconds + "(2992 MHz)";

// Holds for two solutions or more; one solution and none have texts of their own, msgunique and
// msgnosolution.
std::string Count(int n) { return std::to_string(n) + msgsolutioncount; }

// 1** x 11 without partial rows: one solution for each multiplicand 100..199.
// Its only checkpoint is every complete multiplicand, so an abort lands
// right after the solution it was pressed at.
const lines hundredsolutions = {"1**", "11", "****"};

// 12 x 1* without partial rows: ten solutions and a single branching cell, so no checkpoint.
const lines nocheckpoint = {"12", "1*", "***"};

// 15 solutions, checkpoint inside the multiplicand.
const lines fifteensolutions = {"***", "**", "2**", "21* ", "2***"};

// Only 127 x 26 = 762 + 2540 = 3302 fits. The product ends in 2, so the multiplier ends in 6, and
// 7** leaves 117 and 127; 117 x 26 = 3042 has no 3 in second place.
const lines uniquesolution = {"**7", "2*", "7**", "**4 ", "*3*2"};

// One puzzle with the outcome and the pane it must give. The started line is left out because it
// carries the fixture's fake date, which the table cannot reach.
struct pathcase {
    const char* name;
    lines problem;
    std::string condition;
    lines expected;  // Memo3 after the started line
    solveend end;
};

void PrintTo(const pathcase& c, std::ostream* os) { *os << c.name; }

class SolvePaths : public KelvatroTest, public ::testing::WithParamInterface<pathcase> {};

TEST_P(SolvePaths, ResultPaneAfterTheStartedLine) {
    const pathcase& c = GetParam();
    TypeProblem(c.problem, c.condition);
    EXPECT_EQ(SolveProblem(), c.end);
    lines expected = {fake.datetime + msgstarted};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(ResultLines(), expected);
}

// A letter forced to 0 by a missing partial product that also begins the product.
const lines letterzeroleads = {"***", "*A*", "****", "****  ", "A*****"};

// The cases go from the earliest stage that can end a solve to the last. In ColumnConflict 36 puts
// a 6 alone in the units column, where 154 has a 4. SearchFindsNothing is the unique puzzle with a
// 4 as the product's second digit, which neither 3042 nor 3302 has. Literals are split before an A
// because a hex escape would take that letter as one more digit.
INSTANTIATE_TEST_SUITE_P(
    EveryPath, SolvePaths,
    ::testing::Values(
        pathcase{"EmptyPane", {}, "", {msgtoofewlines, msgnosolution, timing0}, solveend::layout},
        pathcase{"LeadingZero", {"012", "3", "36"}, "", {msgleadingzero, msgnosolution, timing0}, solveend::layout},
        pathcase{"ColumnConflict",
                 {"12", "13", "36", "12 ", "154"},
                 "",
                 {msgdigitsdiffer, msgnosolution, timing0},
                 solveend::columns},
        pathcase{"LetterCannotBeBound", letterzeroleads, "", {msgnosolution, timing0}, solveend::letters},
        pathcase{"SearchFindsNothing", {"**7", "2*", "7**", "**4 ", "*4*2"}, "", {msgnosolution, timing0}, solveend::searched},
        pathcase{"ExactlyOne", uniquesolution, "", {msgunique, timing0}, solveend::searched},
        pathcase{"Several", fifteensolutions, "", {Count(15), timing0}, solveend::searched},
        pathcase{"ConditionCutsToOne",
                 {"\x81\x96\x83" "A\x83" "A", "\x81\x96\x8B\xE0", "\x81\x96\x81\x96\x8B\xE0\x8B\xE0",
                  "\x83" "A\x81\x96\x82T\x81\x96 ", "\x83" "A\x96\xD8\x81\x96\x82S\x8B\xE0"},
                 "4",
                 {msgunique, timing0},
                 solveend::searched}));

class SolveCommand : public KelvatroTest {
protected:
    // What must hold after a solve however it ended. Button11 depends on the outcome, so the
    // caller says: true where several solutions are listed, false for one or none. Buttons 4 to 7
    // are left out, as they depend on the place in the list.
    void ExpectIdleButtons(bool analysis) {
        for (int b = 1; b <= 3; ++b) EXPECT_TRUE(window.ButtonEnabled(ButtonNumber(b))) << b;
        for (int b = 8; b <= 10; ++b) EXPECT_TRUE(window.ButtonEnabled(ButtonNumber(b))) << b;
        EXPECT_EQ(window.ButtonEnabled(button::Button11), analysis);
        EXPECT_FALSE(window.ButtonEnabled(button::Button12));
        EXPECT_FALSE(window.progressvisible);
        EXPECT_FALSE(window.busy);
        EXPECT_EQ(window.progressposition, 0);
        EXPECT_FALSE(app.solving);
    }
    // Presses Abort from inside the solve, at the first event pass where the condition holds. The
    // press disables Button12, so the check on it also prevents a second press. The hook stays
    // installed after the solve; a test that solves again undisturbed must clear it first.
    void PressAbortWhen(std::function<bool()> condition) {
        window.onprocessevents = [this, condition] {
            if (window.ButtonEnabled(button::Button12) && condition()) Button12Click();
        };
    }
};

TEST_F(SolveCommand, ButtonsAfterEachOutcome) {
    struct outcome {
        lines problem;
        bool analysis;
        bool browse[4];  // Button4..Button7
    } outcomes[] = {
        {{}, false, {true, true, true, true}},  // completion enables them; they do nothing on an empty list
        {uniquesolution, false, {false, false, false, false}},
        {fifteensolutions, true, {false, false, true, true}},
    };
    // All three solves share one window, so each must also undo what the one before left: the
    // unique solution has to disable the browse buttons that the empty pane enabled.
    for (const outcome& o : outcomes) {
        TypeProblem(o.problem);
        Button1Click();
        ExpectIdleButtons(o.analysis);
        for (int b = 0; b < 4; ++b) EXPECT_EQ(window.ButtonEnabled(ButtonNumber(4 + b)), o.browse[b]) << 4 + b;
    }
}

TEST_F(SolveCommand, DuringTheSearchOnlyAbortIsEnabled) {
    TypeProblem(fifteensolutions);
    bool checked = false;
    // Only the first event pass is looked at. The flag is tested again after the solve, since
    // without any pass the expectations in here would never run.
    window.onprocessevents = [&] {
        if (checked) return;
        checked = true;
        for (int b = 1; b <= 11; ++b) EXPECT_FALSE(window.ButtonEnabled(ButtonNumber(b))) << b;
        EXPECT_TRUE(window.ButtonEnabled(button::Button12));
        EXPECT_TRUE(window.progressvisible);
        EXPECT_TRUE(window.busy);
        EXPECT_TRUE(app.solving);
    };
    Button1Click();
    EXPECT_TRUE(checked);
}

TEST_F(SolveCommand, MaskCountShownOnlyAfterTheColumnChecksPass) {
    // The 7 is a marker: the first puzzle fails its column check and must leave it alone, the
    // second passes and must overwrite it.
    window.SetText(memo::Memo7, "7");
    TypeProblem({"12", "13", "36", "12 ", "154"});
    Button1Click();
    EXPECT_EQ(window.Text(memo::Memo7), "7");
    TypeProblem({"*\x83" "A", "\x83" "A*", "***"});
    Button1Click();
    EXPECT_EQ(window.Text(memo::Memo7), "1");
}

TEST_F(SolveCommand, SecondSolveStartsFromEmptyPanesAndList) {
    TypeProblem(fifteensolutions);
    Button1Click();
    ASSERT_EQ(SolutionTotal(), 15u);
    TypeProblem(uniquesolution);
    bool checked = false;
    // Installed after the first solve, so it sees only the second one, at a moment when the old 15
    // solutions must be gone and the pane holds just the started line.
    window.onprocessevents = [&] {
        if (checked) return;
        checked = true;
        EXPECT_EQ(SolutionTotal(), 0u);
        EXPECT_EQ(window.LineCount(memo::Memo2), 0);
        EXPECT_EQ(window.Text(memo::Memo5), "");
        EXPECT_EQ(window.Text(memo::Memo8), "");
        EXPECT_EQ(ResultLines().size(), 1u);
        EXPECT_FALSE(window.ButtonEnabled(button::Button11));
    };
    Button1Click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(app.solutioncount, 1);
    EXPECT_EQ(SolutionNumber(0), 1);
    EXPECT_EQ(window.Text(memo::Memo5), "1");
    EXPECT_EQ(window.Text(memo::Memo8), "1");
}

// The elapsed time is an unsigned 32-bit difference, so a wrap does no harm: from 0xFFFFFFF0 the
// counter goes on to 0x20, and the difference is still 0x30, 48 ms, shown as 0.048.
TEST_F(SolveCommand, TimingLineFormatsTheElapsedTicks) {
    struct timing {
        uint32_t start, elapsed;
        const char* seconds;
    } cases[] = {
        {1000, 0, "0"},      {1000, 16, "0.016"},         {1000, 1500, "1.5"},
        {1000, 2000, "2"},   {1000, 100, "0.1"},          {1000, 61010, "61.01"},
        {0xFFFFFFF0u, 0x30, "0.048"},  // the counter wraps between the readings
        {0, 0xFFFFFFFFu, "4294967.295"},
    };
    for (const timing& t : cases) {
        fake.tick = t.start;
        fake.tickstep = t.elapsed;
        TypeProblem(uniquesolution);
        Button1Click();
        EXPECT_EQ(app.timingline, std::string(msgtimingprefix) + t.seconds + msgseconds + "(2992 MHz)") << t.seconds;
        EXPECT_EQ(ResultLines().back(), app.timingline);
    }
}

// Trailing zeros go, and the point with them when nothing follows it: 10 ms is 0.01 and 2000 ms is
// 2. Zeros after the point that carry value stay, as in 0.001.
TEST(SecondsText, ShortestDecimalForm) {
    struct seconds {
        uint32_t ms;
        const char* text;
    } cases[] = {{0, "0"}, {1, "0.001"}, {10, "0.01"}, {16, "0.016"}, {999, "0.999"},
                 {1000, "1"}, {1500, "1.5"}, {2000, "2"}, {123456, "123.456"}};
    for (const seconds& s : cases) EXPECT_EQ(SecondsText(s.ms), s.text) << s.ms;
}

// The one-second clock measurement is not part of the elapsed time.
TEST_F(SolveCommand, ProcessorReportIsTakenAfterTheSecondTickReading) {
    // Unlike the other tests' sleep, this one also moves the tick counter, so a clock measured
    // between the two readings would show 1 second instead of 0. It must still advance the cycle
    // counter, or the line would not say 2992 MHz.
    app.platform.sleep = [this](uint32_t ms) {
        ++fake.sleeps;
        fake.tick += ms;
        fake.tsc += fake.cyclespersleep * ms / 1000;
    };
    TypeProblem(uniquesolution);
    Button1Click();
    EXPECT_EQ(app.timingline, timing0);
    EXPECT_EQ(fake.sleeps, 1);
}

// Item 0 sounds the alert once and item 1 keeps silent. The count is reset in each round because
// both solves use the same fake.
TEST_F(SolveCommand, AlertSoundFollowsRadioGroup1) {
    for (int item : {0, 1}) {
        fake.beeps = 0;
        window.SetRadioItem(radiogroup::RadioGroup1, item);
        TypeProblem(uniquesolution);
        Button1Click();
        EXPECT_EQ(fake.beeps, item == 0 ? 1 : 0) << item;
    }
}

TEST_F(SolveCommand, AlertSoundReadsTheRadioGroupAtCompletion) {
    window.SetRadioItem(radiogroup::RadioGroup1, 1);
    // Sound is off when the solve starts and switched on while it runs; a setting read at the
    // start would give no beep.
    window.onprocessevents = [this] { window.SetRadioItem(radiogroup::RadioGroup1, 0); };
    TypeProblem(uniquesolution);
    Button1Click();
    EXPECT_EQ(fake.beeps, 1);
}

TEST_F(SolveCommand, AbortBeforeTheFirstCheckpoint) {
    TypeProblem(fifteensolutions);
    // Pressed at the first event pass, while the list is still empty, so the abort line is
    // followed by the no-solution text and not by a count.
    PressAbortWhen([] { return true; });
    Button1Click();
    EXPECT_EQ(ResultLines(), (lines{fake.datetime + msgstarted, msgaborted, msgnosolution, timing0}));
    EXPECT_EQ(SolutionTotal(), 0u);
    ExpectIdleButtons(false);
}

TEST_F(SolveCommand, AbortAfterTwoSolutionsKeepsThemBrowsable) {
    TypeProblem(hundredsolutions);
    // Each complete multiplicand is a checkpoint, so the search stops before a third solution: 100
    // x 11 and 101 x 11 are kept, and the first of them is shown.
    PressAbortWhen([] { return SolutionTotal() == 2; });
    Button1Click();
    EXPECT_EQ(ResultLines(), (lines{fake.datetime + msgstarted, msgaborted, Count(2), timing0}));
    EXPECT_EQ(app.solutioncount, 2);
    ExpectIdleButtons(true);
    EXPECT_EQ(window.Text(memo::Memo5), "1");
    EXPECT_EQ(window.Text(memo::Memo8), "2");
    EXPECT_EQ(window.Lines(memo::Memo2).front(), "100");
    EXPECT_TRUE(app.abortrequested);  // stays set until the next solve
}

TEST_F(SolveCommand, AnAbortedSolveSaysSoInItsOutcome) {
    TypeProblem(hundredsolutions);
    PressAbortWhen([] { return SolutionTotal() == 2; });
    EXPECT_EQ(SolveProblem(), solveend::aborted);
    TypeProblem(hundredsolutions);
    // The list starts empty again, so the old hook would press Abort at two solutions in this
    // solve too.
    window.onprocessevents = nullptr;
    EXPECT_EQ(SolveProblem(), solveend::searched);
}

// The press is accepted, but the search has no point at which to act on it: all ten products, 12 x
// 10 to 12 x 19, are found and the pane has no abort line.
TEST_F(SolveCommand, AbortWithoutCheckpointOnlyDisablesTheButton) {
    TypeProblem(nocheckpoint);
    bool pressed = false;
    window.onprocessevents = [&] {
        if (pressed) return;
        pressed = true;
        Button12Click();
        EXPECT_FALSE(window.ButtonEnabled(button::Button12));
    };
    Button1Click();
    EXPECT_EQ(ResultLines(), (lines{fake.datetime + msgstarted, Count(10), timing0}));
    EXPECT_EQ(window.progressposition, 0);
}

TEST_F(SolveCommand, NextSolveClearsTheAbortRequest) {
    TypeProblem(hundredsolutions);
    PressAbortWhen([] { return SolutionTotal() == 2; });
    Button1Click();
    // The request itself is still set from the first solve; only the hook is removed. Unless the
    // second solve cleared the request, it would stop at a checkpoint short of the hundred.
    window.onprocessevents = nullptr;
    Button1Click();
    EXPECT_FALSE(app.abortrequested);
    EXPECT_EQ(ResultLines()[1], Count(100));
}

TEST_F(SolveCommand, FullSolutionListEndsTheSolveInOrder) {
    // Room for three of the hundred solutions. The cut is reported before the count, and the
    // solutions kept can be browsed as after a full search.
    app.solutions.limit = 3;
    TypeProblem(hundredsolutions);
    Button1Click();
    EXPECT_EQ(ResultLines(), (lines{fake.datetime + msgstarted, msglistcut, Count(3), timing0}));
    EXPECT_EQ(app.solutioncount, 3);
    EXPECT_EQ(SolutionTotal(), 3u);
    ExpectIdleButtons(true);
    EXPECT_EQ(window.Text(memo::Memo8), "3");
}

TEST_F(SolveCommand, ClosingTheWindowStopsTheSearch) {
    TypeProblem(hundredsolutions);
    // Closing takes the same way out as Abort, without Button12: the pane says aborted and keeps
    // the five solutions found by then.
    window.onprocessevents = [] {
        if (SolutionTotal() == 5) app.closerequested = true;
    };
    Button1Click();
    EXPECT_EQ(ResultLines()[1], msgaborted);
    EXPECT_EQ(ResultLines()[2], Count(5));
}

TEST_F(SolveCommand, ErrorsOtherThanTheStopSignalsLeaveTheCommand) {
    TypeProblem(uniquesolution);
    // A failed allocation ends a solve in order, but this error has to reach the caller. The
    // solving flag must be reset on that way out as well.
    window.onprocessevents = [] { throw std::runtime_error("pump failed"); };
    EXPECT_THROW(Button1Click(), std::runtime_error);
    EXPECT_FALSE(app.solving);
}

}  // namespace
