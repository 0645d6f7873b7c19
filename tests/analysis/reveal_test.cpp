// The digit reveal analysis: which shown cell would leave one solution, and how it is printed.
#include "analysis/reveal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/oracle.h"
#include "analysis/puzzles.h"
#include "core/texts.h"
#include "support/fixture.h"
#include "support/storedsolutions.h"

namespace {

// The line of 36 dashes that must match the one ExpectedRevealLines builds, since the result lines
// are compared as whole strings.
const std::string revealrule(36, '-');

// Builds one finding: the section's prefix, the row as typed, the arrow, then the same row with
// one hidden cell filled in.
std::string Reveal(const std::string& prefix, const std::string& before, const std::string& after) {
    return prefix + before + msgrevealarrow + after;
}

class RevealTable : public KelvatroTest, public ::testing::WithParamInterface<analysiscase> {};

// The expectation comes from the oracle, which recounts the stored solutions for each hidden cell
// and digit, so a miscount in the analysis is not repeated in what it is compared with.
TEST_P(RevealTable, ListsEveryCellAndDigitThatLeavesOneSolution) {
    SolveByBruteForce(GetParam().puzzle);
    // With a single stored solution, each hidden cell of a nonzero row would count one for its
    // digit and be listed, which says nothing about narrowing a choice.
    ASSERT_GE(app.solutions.records.size(), 2u) << "the case needs several solutions";
    // A line already in the pane shows that the analysis appends below it instead of replacing it.
    window.SetLines(memo::Memo3, {"before"});
    // A nonzero index, valid because there are at least two records, so that a reset to the first
    // solution would be noticed.
    app.currentsolution = 1;

    AnalyseDigitReveal();

    std::vector<std::string> expected = ExpectedRevealLines();
    expected.insert(expected.begin(), "before");
    EXPECT_EQ(ResultLines(), expected);
    EXPECT_EQ(app.currentsolution, 1u);
}

// The case's own name becomes the test name suffix; googletest needs it to be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(Puzzles, RevealTable, ::testing::ValuesIn(analysiscases),
                         [](const auto& info) { return std::string(info.param.name); });

using DigitReveal = KelvatroTest;

// Guards the table above: without findings, the comparison there would hold just "before" and pass
// for an analysis that does nothing.
TEST_F(DigitReveal, TableHasCasesWithFindings) {
    int withfindings = 0;
    for (const analysiscase& c : analysiscases) {
        SolveByBruteForce(c.puzzle);
        withfindings += !ExpectedRevealLines().empty();
    }
    EXPECT_GE(withfindings, 4);
}

// ＊２＊ and friends, as CP932 bytes.
const std::string wstar = "\x81\x96";
// CP932 places the full-width digits in a row from 0x82 0x4F, so W(2) is 0x82 0x51. The digit must
// be 0 to 9.
std::string W(int digit) { return std::string("\x82") + static_cast<char>(0x4F + digit); }

// 123 and 425 share the middle 2, so cell 0 yields 1 and 4 and cell 2 yields 3 and 5. The
// multiplier is shown and the product is masked by letters, so neither adds a line.
TEST_F(DigitReveal, KeepsTheWidthOfTheTypedRow) {
    struct widthcase {
        const char* name;
        std::string typed;
        std::vector<std::string> after;  // cell 0 with 1 and 4, cell 2 with 3 and 5
    };
    const widthcase cases[] = {
        {"full_width", wstar + W(2) + wstar, {W(1) + W(2) + wstar, W(4) + W(2) + wstar, wstar + W(2) + W(3), wstar + W(2) + W(5)}},
        {"ascii", "*2*", {"12*", "42*", "*23", "*25"}},
        // The width follows the text left after the deletion: "2＊" begins
        // with an ASCII character, "＊2" with a double-byte one.
        {"mixed", wstar + "2" + wstar, {"12" + wstar, "42" + wstar, wstar + "2" + W(3), wstar + "2" + W(5)}},
    };
    for (const widthcase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, and lines appended for the previous case would otherwise
        // stay in the pane.
        window.Clear(memo::Memo3);
        // The first string holds one character per cell, the second the text as typed. A
        // full-width cell takes two bytes there, so a cell index is not a byte offset into the
        // typed text.
        StorePuzzle({{"*2*", c.typed.c_str()}, {"1"}, {}, {"ABC"}});
        StoreSolution(123, 1);
        StoreSolution(425, 1);

        AnalyseDigitReveal();

        std::vector<std::string> expected = {revealrule, msgrevealheader};
        for (const std::string& after : c.after) expected.push_back(Reveal(msgrevealmultiplicand, c.typed, after));
        EXPECT_EQ(ResultLines(), expected);
    }
}

// The row for k = 2 must be printed as number 2, not 3, because the number counts typed rows and
// not multiplier digits.
TEST_F(DigitReveal, NumbersOnlyTheTypedPartialRows) {
    // Multiplier 305: partial rows k = 0 and k = 2 are typed, k = 1 is not.
    StorePuzzle({{"**"}, {"305"}, {{"***"}, {""}, {"***"}}, {"*****"}});
    StoreSolution(41, 305);  // 205, 123, 12505
    StoreSolution(43, 305);  // 215, 129, 13115
    AnalyseDigitReveal();

    const std::string row1 = msgrevealpartial + std::string("1") + msgrevealpartialend;
    const std::string row2 = msgrevealpartial + std::string("2") + msgrevealpartialend;
    // Just the cells where the two solutions differ appear. The leading 4 of 41 and 43 counts two
    // and is left out, as are the first and last digits of 12505 and 13115.
    const std::vector<std::string> expected = {
        revealrule, msgrevealheader,
        Reveal(msgrevealmultiplicand, "**", "*1"), Reveal(msgrevealmultiplicand, "**", "*3"),
        Reveal(row1, "***", "*0*"), Reveal(row1, "***", "*1*"),
        Reveal(row2, "***", "**3"), Reveal(row2, "***", "**9"),
        Reveal(msgrevealproduct, "*****", "*2***"), Reveal(msgrevealproduct, "*****", "*3***"),
        Reveal(msgrevealproduct, "*****", "**1**"), Reveal(msgrevealproduct, "*****", "**5**"),
        Reveal(msgrevealproduct, "*****", "***0*"), Reveal(msgrevealproduct, "*****", "***1*"),
    };
    EXPECT_EQ(ResultLines(), expected);
}

TEST_F(DigitReveal, IgnoresPartialRowsOfAThreeLinePuzzle) {
    // Stored first so that partial rows left over from it would show up as extra lines once the
    // three-line puzzle replaces it.
    StorePuzzle({{"**"}, {"*3"}, {{"**"}, {"**"}}, {"***"}});
    StorePuzzle({{"A*"}, {"BC"}, {}, {"DEF"}});
    StoreSolution(12, 34);
    StoreSolution(15, 34);
    AnalyseDigitReveal();
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{revealrule, msgrevealheader,
                                                       Reveal(msgrevealmultiplicand, "A*", "A2"),
                                                       Reveal(msgrevealmultiplicand, "A*", "A5")}));
}

TEST_F(DigitReveal, FindsNothing) {
    // Masks that take other digits in each solution, a hidden cell that
    // holds the same digit in both, and shown digits.
    StorePuzzle({{"AB*"}, {"1"}, {}, {"AB5"}});
    StoreSolution(125, 1);
    StoreSolution(345, 1);
    AnalyseDigitReveal();
    // Without a finding, even the dashes and the header must be left out.
    EXPECT_TRUE(ResultLines().empty());
}

TEST_F(DigitReveal, HeaderComesOnceBeforeTheFirstFindingOfAnySection) {
    // Only the product differs in hidden cells: the header stands right
    // before the product section's lines.
    StorePuzzle({{"AB"}, {"C"}, {}, {"**"}});
    StoreSolution(12, 3);  // 36
    StoreSolution(21, 3);  // 63
    AnalyseDigitReveal();
    // Lines run by cell, then by rising digit, not by solution: for the second cell "*3" from 63
    // comes before "*6" from 36.
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{revealrule, msgrevealheader,
                                                       Reveal(msgrevealproduct, "**", "3*"), Reveal(msgrevealproduct, "**", "6*"),
                                                       Reveal(msgrevealproduct, "**", "*3"), Reveal(msgrevealproduct, "**", "*6")}));
}

}  // namespace
