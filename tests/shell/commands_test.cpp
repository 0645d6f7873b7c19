// Start-up, Clear, Quit, the menu and the About box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/appstate.h"
#include "shell/commands.h"
#include "shell/solve.h"
#include "shell/view.h"
#include "solver/solutions.h"
#include "support/fixture.h"

namespace {

constexpr memo allmemos[] = {memo::Memo1, memo::Memo2, memo::Memo3, memo::Memo4,
                             memo::Memo5, memo::Memo6, memo::Memo7, memo::Memo8};

class WindowCommands : public KelvatroTest {
protected:
    // Gives each pane one line, so that a later check for emptiness can't pass just because the
    // pane was empty from the start.
    void FillEveryPane() {
        for (memo m : allmemos) window.SetLines(m, {"x"});
    }
    void ExpectEveryPaneEmpty() {
        for (memo m : allmemos) EXPECT_EQ(window.LineCount(m), 0) << static_cast<int>(m);
    }
    // The blank ending "21* " moves that row one place left. The smallest fit is 105 x 22: 210 +
    // 2100 = 2310. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void SolveFifteen() {
        TypeProblem({"***", "**", "2**", "21* ", "2***"});
        Button1Click();
        ASSERT_EQ(app.solutioncount, 15);
    }
};

TEST_F(WindowCommands, FormCreateGivesTheStartState) {
    FillEveryPane();
    // Even buttons on, odd ones off: start-up then has to switch in both directions, for example 1
    // and 9 on, 4 and 12 off.
    for (int b = 1; b <= 12; ++b) window.SetButtonEnabled(ButtonNumber(b), b % 2 == 0);
    window.SetRadioItem(radiogroup::RadioGroup1, 1);
    window.SetRadioItem(radiogroup::RadioGroup2, 1);
    window.progressvisible = true;
    // Spoils the largest power, so the check of 10^18 below passes only if start-up fills the
    // table again.
    app.tenpowers[18] = 0;
    // Start-up as every front end runs it: the state's reset, then the window's.
    ResetAppState();
    FormCreate();
    ExpectEveryPaneEmpty();
    for (int b : {1, 2, 3, 8, 9}) EXPECT_TRUE(window.ButtonEnabled(ButtonNumber(b))) << b;
    for (int b : {4, 5, 6, 7, 10, 11, 12}) EXPECT_FALSE(window.ButtonEnabled(ButtonNumber(b))) << b;
    EXPECT_EQ(window.RadioItem(radiogroup::RadioGroup1), 0);
    EXPECT_EQ(window.RadioItem(radiogroup::RadioGroup2), 0);
    EXPECT_FALSE(window.progressvisible);
    EXPECT_EQ(app.tenpowers[0], 1);
    EXPECT_EQ(app.tenpowers[1], 10);
    EXPECT_EQ(app.tenpowers[18], 1000000000000000000);
}

TEST_F(WindowCommands, ClearEmptiesThePanesButKeepsBrowsing) {
    FormCreate();
    SolveFifteen();
    Button6Click();
    window.SetRadioItem(radiogroup::RadioGroup1, 1);
    window.SetRadioItem(radiogroup::RadioGroup2, 1);
    // Moves the focus away first, so finding it on Memo1 afterwards shows that Clear put it there.
    window.focused = memo::Memo3;
    Button2Click();
    ExpectEveryPaneEmpty();
    EXPECT_EQ(window.RadioItem(radiogroup::RadioGroup1), 0);
    EXPECT_EQ(window.RadioItem(radiogroup::RadioGroup2), 0);
    EXPECT_EQ(window.focused, memo::Memo1);
    EXPECT_FALSE(window.ButtonEnabled(button::Button10));
    EXPECT_FALSE(window.ButtonEnabled(button::Button11));
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(window.ButtonEnabled(ButtonNumber(b))) << b;
    EXPECT_EQ(SolutionTotal(), 15u);
    // The panes are empty by now, so the number, the total and the multiplicand 105 can only come
    // from the list that Clear left alone.
    Button4Click();
    EXPECT_EQ(window.Text(memo::Memo5), "1");
    EXPECT_EQ(window.Text(memo::Memo8), "15");
    EXPECT_EQ(window.Line(memo::Memo2, 0), "105");
}

TEST_F(WindowCommands, QuitEmptiesTheListThenCloses) {
    struct closewatch : headlesswindow {
        // Starts at a value other than 0, so the test also fails if the window is never closed.
        std::size_t totalatclose = 99;
        void CloseMainWindow() override {
            totalatclose = SolutionTotal();
            headlesswindow::CloseMainWindow();
        }
    } watch;
    FormCreate();
    SolveFifteen();
    // Swapped in only after the solve, which ran on the fixture's window. From here the commands
    // reach watch, which reads the list's size at the moment of closing.
    app.window = &watch;
    Button3Click();
    EXPECT_TRUE(watch.closed);
    EXPECT_EQ(watch.totalatclose, 0u);
}

TEST_F(WindowCommands, ExitClosesDirectly) {
    FormCreate();
    SolveFifteen();
    Exit1Click();
    EXPECT_TRUE(window.closed);
    // Unlike Button3Click, this way out leaves the list filled, and with no search running no
    // close request is left behind.
    EXPECT_EQ(SolutionTotal(), 15u);
    EXPECT_FALSE(app.closerequested);
}

TEST_F(WindowCommands, ExitDuringASearchStopsIt) {
    FormCreate();
    // 100 to 199 times 11 gives 1100 to 2189, all four digits, so a full search would find 100
    // solutions. Ending with 4 shows that it was cut short.
    TypeProblem({"1**", "11", "****"});
    window.onprocessevents = [] {
        if (SolutionTotal() == 4) Exit1Click();
    };
    Button1Click();
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(app.solutioncount, 4);
}

TEST_F(WindowCommands, HelpAndAbout) {
    Hekp1Click();
    EXPECT_EQ(window.helpshown, (std::vector<std::string>{"KELVAtro.hlp"}));
    N1Click();
    EXPECT_EQ(window.aboutshown, 1);
}

}  // namespace
