// The solution pane, the number boxes and the browse commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/appstate.h"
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

// Below the multiplication of a masked puzzle: an empty line, then each mask
// with the digit it holds in the solution shown, in order of first appearance.
struct maskkeycase {
    const char* name;
    lines problem;
    int solutions;
    const char* firstkey;  // the key of solution 1
    const char* lastkey;   // the key of the last solution
};

void PrintTo(const maskkeycase& c, std::ostream* os) { *os << c.name; }

class MaskKeyInThePane : public KelvatroTest, public ::testing::WithParamInterface<maskkeycase> {};

TEST_P(MaskKeyInThePane, FollowsTheShownSolution) {
    const maskkeycase& c = GetParam();
    TypeProblem(c.problem);
    Button1Click();
    ASSERT_EQ(app.solutioncount, c.solutions);
    const lines first = window.Lines(memo::Memo2);
    ASSERT_GE(first.size(), 6u);
    EXPECT_EQ(first[first.size() - 2], "");
    EXPECT_EQ(first.back(), c.firstkey);
    Button7Click();
    EXPECT_EQ(window.Lines(memo::Memo2).back(), c.lastkey);
    // The multiplication above the key is the one the rules lay out.
    EXPECT_EQ(window.Lines(memo::Memo2).size(), first.size());
}

// 甲 8D 62, 乙 89 B3; full-width Ａ 82 60, Ｂ 82 61 (an ASCII mask is lettered in full width).
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskKeyInThePane,
    ::testing::Values(
        maskkeycase{"TwoKanjiWithPartials",
                    {"\x8D\x62\x89\xB3", "\x8D\x62" "3", "36", "\x8D\x62\x89\xB3 ", "\x8D\x62" "56"}, 1,
                    "\x8D\x62=1 \x89\xB3=2", "\x8D\x62=1 \x89\xB3=2"},
        maskkeycase{"AsciiLettersWithPartials", {"AB", "A3", "36", "AB ", "A56"}, 1, "\x82\x60=1 \x82\x61=2",
                    "\x82\x60=1 \x82\x61=2"},
        // 甲* x 2 = **: 10 x 2 .. 49 x 2, the mask the tens digit of the multiplicand.
        maskkeycase{"ThreeLinesMaskChangesWithTheSolution", {"\x8D\x62*", "2", "**"}, 40, "\x8D\x62=1",
                    "\x8D\x62=4"},
        // A mask that only a partial row shows: 1* x 11 = 1** (10 .. 18 x 11) with the partial 乙*.
        maskkeycase{"MaskOnlyInAPartialRow", {"1*", "11", "\x89\xB3*", "1* ", "1**"}, 9, "\x89\xB3=1",
                    "\x89\xB3=1"}));

TEST_F(Browsing, NoKeyWithoutMasks) {
    Solve();
    EXPECT_EQ(window.Lines(memo::Memo2).size(), 4u);
}

}  // namespace
