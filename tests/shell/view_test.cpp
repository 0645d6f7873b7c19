// The solution pane, the number boxes and the browse commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/appstate.h"
#include "shell/solve.h"
#include "shell/view.h"
#include "solver/solutions.h"
#include "support/fixture.h"

namespace {

using lines = std::vector<std::string>;

struct rendercase {
    const char* name;
    lines problem;
    lines pane;
};

void PrintTo(const rendercase& c, std::ostream* os) { *os << c.name; }

class SolutionRendering : public KelvatroTest, public ::testing::WithParamInterface<rendercase> {};

TEST_P(SolutionRendering, PaneLines) {
    TypeProblem(GetParam().problem);
    Button1Click();
    ASSERT_EQ(app.solutioncount, 1);
    EXPECT_EQ(window.Lines(memo::Memo2), GetParam().pane);
    EXPECT_EQ(window.Text(memo::Memo5), "1");
    EXPECT_EQ(window.Text(memo::Memo8), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SolutionRendering,
    ::testing::Values(
        // The zero digit of the multiplier gives no line; the next one still moves two places.
        rendercase{"WorkedExample",
                   {"12*", "4*5", "61*", "4*2  ", "49815"},
                   {"123", "X  405", "------", "615", "492  ", "--------", "49815"}},
        rendercase{"ThreeLines", {"12", "3456", "41472"}, {"12", "X  3456", "-------", "41472"}},
        rendercase{"MultiplierLongerWithPartials",
                   {"12", "3456", "72", "60 ", "48  ", "36   ", "41472"},
                   {"12", "X  3456", "-------", "72", "60 ", "48  ", "36   ", "--------", "41472"}},
        rendercase{"TwoDigitFactors",
                   {"11", "11", "11", "11 ", "121"},
                   {"11", "X  11", "-----", "11", "11 ", "------", "121"}}));

// 12 x 1* without partial rows: ten solutions, 12 x 10 .. 12 x 19 in order.
const lines tensolutions = {"12", "1*", "***"};

class Browsing : public KelvatroTest {
protected:
    void Solve() {
        TypeProblem(tensolutions);
        Button1Click();
        ASSERT_EQ(app.solutioncount, 10);
    }
    std::string Buttons() {
        std::string s;
        for (int b = 4; b <= 7; ++b) s += window.ButtonEnabled(ButtonNumber(b)) ? '1' : '0';
        return s;
    }
};

TEST_F(Browsing, CommandTable) {
    Solve();
    struct step {
        void (*command)();
        const char* name;
        const char* shown;     // Memo5
        const char* multiplier;
        const char* buttons;  // first, previous, next, last
    } steps[] = {
        {Button5Click, "previous at the first", "1", "X  10", "0011"},
        {Button6Click, "next", "2", "X  11", "1111"},
        {Button6Click, "next", "3", "X  12", "1111"},
        {Button5Click, "previous", "2", "X  11", "1111"},
        {Button7Click, "last", "10", "X  19", "1100"},
        {Button6Click, "next at the last", "10", "X  19", "1100"},
        {Button5Click, "previous from the last", "9", "X  18", "1111"},
        {Button4Click, "first", "1", "X  10", "0011"},
        {Button4Click, "first again", "1", "X  10", "0011"},
    };
    EXPECT_EQ(Buttons(), "0011");
    for (const step& s : steps) {
        s.command();
        EXPECT_EQ(window.Text(memo::Memo5), s.shown) << s.name;
        EXPECT_EQ(window.Text(memo::Memo8), "10") << s.name;
        EXPECT_EQ(window.Line(memo::Memo2, 1), s.multiplier) << s.name;
        EXPECT_EQ(Buttons(), s.buttons) << s.name;
    }
}

TEST_F(Browsing, TwoSolutions) {
    TypeProblem({"12", "1*", "***"});
    app.solutions.limit = 2;  // keeps the first two
    Button1Click();
    ASSERT_EQ(SolutionTotal(), 2u);
    EXPECT_EQ(Buttons(), "0011");
    Button6Click();
    EXPECT_EQ(window.Text(memo::Memo5), "2");
    EXPECT_EQ(Buttons(), "1100");
    Button5Click();
    EXPECT_EQ(window.Text(memo::Memo5), "1");
    EXPECT_EQ(Buttons(), "0011");
}

TEST_F(Browsing, ShowsTheNewSolutionFromItsFirstLine) {
    Solve();
    window.firstvisible[memo::Memo2] = 3;
    Button6Click();
    EXPECT_EQ(window.FirstVisibleLine(memo::Memo2), 0);
}

TEST_F(Browsing, NothingHappensWithAnEmptyList) {
    TypeProblem({"**7", "2*", "7**", "**4 ", "*4*2"});
    Button1Click();
    ASSERT_EQ(SolutionTotal(), 0u);
    for (void (*command)() : {Button4Click, Button5Click, Button6Click, Button7Click}) {
        command();
        EXPECT_EQ(window.LineCount(memo::Memo2), 0);
        EXPECT_EQ(window.Text(memo::Memo5), "");
    }
}

TEST_F(Browsing, AfterAnEmptySolveAStaleCurrentSolutionIsNotRead) {
    Solve();
    Button7Click();  // currentsolution = 9
    TypeProblem({"**7", "2*", "7**", "**4 ", "*4*2"});
    Button1Click();
    for (void (*command)() : {Button4Click, Button5Click, Button6Click, Button7Click}) command();
    EXPECT_EQ(window.LineCount(memo::Memo2), 0);
}

}  // namespace
