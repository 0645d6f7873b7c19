// The solve command at the edges of what a puzzle may be: 18-digit rows,
// rows of 18 hidden cells, ten and eleven masks, products beyond 64 bits, a
// puzzle with millions of solutions cut by the list's limit, and the deepest
// search. Every case finishes quickly; built with sanitizers (KELV_SANITIZE)
// the overflow cases show that no intermediate value overflows.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/condition.h"
#include "core/texts.h"
#include "files/report.h"
#include "shell/solve.h"
#include "shell/view.h"
#include "solver/solutions.h"
#include "support/fixture.h"
#include "support/scratchdir.h"

namespace {

using lines = std::vector<std::string>;

std::string Stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }
std::string Count(int n) { return std::to_string(n) + msgsolutioncount; }

// Ten kanji masks 甲乙丙丁戊己庚辛壬癸 and an eleventh, 子.
const char* const kanji[] = {"\x8D\x62", "\x89\xB3", "\x95\xB8", "\x92\x9A", "\x95\xE8",
                             "\x8C\xC8", "\x8D\x4D", "\x90\x68", "\x90\x70", "\xE1\xA1", "\x8E\x71"};

std::string Masks(std::initializer_list<int> which) {
    std::string text;
    for (int i : which) text += kanji[i];
    return text;
}

// 11111111* x *11111111 = 12345678987654321 written out with all nine
// partial rows, partial row k shifted by k blanks.
lines NinePartialRows() {
    lines problem{"11111111*", "*11111111", "*********"};
    for (int k = 1; k < 8; ++k) problem.push_back("111111111" + std::string(static_cast<std::size_t>(k), ' '));
    problem.push_back("*********" + std::string(8, ' '));
    problem.push_back("12345678987654321");
    return problem;
}

// Solve, load, save and report are usable again; Abort is not.
void ExpectIdleCommands(headlesswindow& window) {
    for (int button : {1, 8, 9, 10}) EXPECT_TRUE(window.ButtonEnabled(ButtonNumber(button))) << "Button" << button;
    EXPECT_FALSE(window.ButtonEnabled(button::Button12));
}

struct limitcase {
    const char* name;
    lines problem;
    solveend end;
    std::string verdict;  // the line after " started"
    int solutions;
};

void PrintTo(const limitcase& c, std::ostream* os) { *os << c.name; }

class Limits : public KelvatroTest, public ::testing::WithParamInterface<limitcase> {
protected:
    void SetUp() override {
        KelvatroTest::SetUp();
        app.gate.pumpinterval = 1024;
    }
};

TEST_P(Limits, SolveEndsAsTheRulesSay) {
    const limitcase& c = GetParam();
    TypeProblem(c.problem);
    EXPECT_EQ(SolveProblem(), c.end);
    ASSERT_GE(ResultLines().size(), 2u);
    EXPECT_EQ(ResultLines()[1], c.verdict);
    EXPECT_EQ(app.solutioncount, c.solutions);
    for (std::size_t i = 0; i < SolutionTotal(); ++i) {
        const solutionvec& s = SolutionAt(i);
        EXPECT_EQ(SolutionValue(s, productrow) / SolutionValue(s, multiplierrow), SolutionValue(s, multiplicandrow));
        EXPECT_EQ(SolutionValue(s, productrow) % SolutionValue(s, multiplierrow), 0);
    }
    ExpectIdleCommands(window);

    // What reads the list afterwards copes with rows this wide: the last
    // solution shown, the analyses, and the report.
    Button7Click();
    if (window.ButtonEnabled(button::Button11)) Button11Click();
    // A folder of its own: ctest runs the cases side by side, and another
    // checkout's tests may run beside them.
    const scratchdir scratch("limits");
    const std::string report = (scratch.path / "report.txt").string();
    window.SetRadioItem(radiogroup::RadioGroup2, 1);
    window.saveanswers.push_back(report);
    SaveResultReport();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_NE(ReadBytes(report).find(window.Lines(memo::Memo1).front()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Solve, Limits,
    ::testing::Values(
        // 123456789012345678 x d keeps 18 digits up to d = 8.
        limitcase{"EighteenDigitMultiplicandAndProduct", {"123456789012345678", "*", Stars(18)},
                  solveend::searched, Count(8), 8},
        limitcase{"EighteenHiddenProductCells", {"100000000000000000", "*", Stars(18)}, solveend::searched, Count(9), 9},
        // A row of 18 hidden cells is decided from the known product, not walked through.
        limitcase{"EighteenHiddenMultiplicandCells", {Stars(18), "9", "999999999999999999"}, solveend::searched,
                  msgunique, 1},
        limitcase{"EighteenHiddenCellsTimesAHiddenDigit", {Stars(18), "*", "111111111111111111"}, solveend::searched,
                  msgunique, 1},
        limitcase{"NineteenCellsAreTooLong", {"1", "*", Stars(19)}, solveend::layout, msgrowtoolong, 0},
        // Partial products of 18 cells need a product of at least 19.
        limitcase{"EighteenCellPartialsNeedALongerProduct",
                  {Stars(17), "**", Stars(18), Stars(18) + " ", Stars(18)}, solveend::layout, msgproducttooshort, 0},
        // 999999999999999999 x 10 and more do not fit in 64 bits; none may wrap into a match.
        limitcase{"ProductsBeyondSixtyFourBits", {"999999999999999999", "**", Stars(18)}, solveend::searched,
                  msgnosolution, 0},
        limitcase{"ProductsBeyondSixtyFourBitsHiddenMultiplicand", {"99999999999999999*", "**", Stars(18)},
                  solveend::searched, msgnosolution, 0},
        limitcase{"LargestEighteenDigitMultiplicands", {"99999999999999999*", "*", Stars(18)}, solveend::searched,
                  Count(10), 10},
        limitcase{"LargestEighteenDigitProduct", {"333333333333333333", "3", "999999999999999999"},
                  solveend::searched, msgunique, 1},
        // 3094 x 7 = 21658 uses every digit once; thirteen such products exist.
        limitcase{"TenMasks", {Masks({0, 1, 2, 3}), Masks({4}), Masks({5, 6, 7, 8, 9})}, solveend::searched,
                  Count(13), 13},
        limitcase{"ElevenMasks", {Masks({0, 1, 2, 3}), Masks({4}), Masks({5, 6, 7, 8, 9, 10})}, solveend::layout,
                  msgtoomanymasks, 0},
        // 20 cells decided one by one, none of them matching: the deepest search that the checks let through.
        limitcase{"DeepestThreeLineSearch", {"1000000000", "100000000*", Stars(18)}, solveend::searched,
                  msgnosolution, 0},
        // Nine multiplier digits, nine partial rows: 111111111 x 111111111.
        limitcase{"NinePartialRows", NinePartialRows(), solveend::searched, msgunique, 1}),
    [](const ::testing::TestParamInfo<limitcase>& info) { return std::string(info.param.name); });

using ListLimit = KelvatroTest;

// "*****" x "**" = "*******" has 6,651,546 solutions. A list limited to 100,000
// records ends the solve in order: the first records of the finding order,
// numbered without gaps, the cut reported, and the commands usable again.
TEST_F(ListLimit, MillionsOfSolutionsEndInOrderAtTheListLimit) {
    constexpr int limit = 100000;
    int64_t total = 0;
    for (int64_t a = 10000; a <= 99999; ++a) total += 99 - std::max<int64_t>(10, (999999 + a) / a) + 1;
    ASSERT_EQ(total, 6651546);

    app.gate.pumpinterval = 1024;
    app.solutions.limit = limit;
    TypeProblem({"*****", "**", "*******"});
    EXPECT_EQ(SolveProblem(), solveend::searched);
    EXPECT_EQ(ResultLines()[1], msglistcut);
    EXPECT_EQ(ResultLines()[2], Count(limit));
    ASSERT_EQ(SolutionTotal(), static_cast<std::size_t>(limit));
    EXPECT_EQ(window.Text(memo::Memo8), std::to_string(limit));

    // Multiplicands never go back, and every one before the last is complete.
    int64_t previous = 0, run = 0;
    for (std::size_t i = 0; i < SolutionTotal(); ++i) {
        const solutionvec& s = SolutionAt(i);
        ASSERT_EQ(SolutionNumber(i), static_cast<int32_t>(i + 1));
        const int64_t a = SolutionValue(s, multiplicandrow), b = SolutionValue(s, multiplierrow);
        ASSERT_EQ(SolutionValue(s, productrow), a * b);
        ASSERT_GE(a * b, 1000000);
        ASSERT_GE(a, previous) << "record " << i + 1;
        if (a != previous) {
            if (previous != 0) {
                ASSERT_EQ(run, 99 - std::max<int64_t>(10, (999999 + previous) / previous) + 1) << previous;
            }
            previous = a;
            run = 0;
        }
        ++run;
    }
    EXPECT_EQ(SolutionValue(SolutionAt(0), multiplicandrow), 10102);  // 10101 x 99 has six digits
    ExpectIdleCommands(window);
    EXPECT_TRUE(window.ButtonEnabled(button::Button11));  // several solutions
}

}  // namespace
