// The uniqueness command after a real solve: puzzles typed into the problem
// pane, solved by the Solve command, analysed from the list it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/condition.h"
#include "analysis/oracle.h"
#include "analysis/pacing.h"
#include "core/texts.h"
#include "shell/solve.h"
#include "support/fixture.h"

namespace {

const std::vector<std::string> severalsolutions = {"***", "**", "2**", "21* ", "2***"};

// The lines the command appends to the result pane.
std::vector<std::string> RunUniquenessCommand(headlesswindow& window) {
    const std::size_t before = window.Lines(memo::Memo3).size();
    Button11Click();
    const auto& lines = window.Lines(memo::Memo3);
    return std::vector<std::string>(lines.begin() + before, lines.end());
}

std::vector<std::string> ExpectedLines() {
    std::vector<std::string> expected = ExpectedConditionLines();
    for (const std::string& line : ExpectedRevealLines()) expected.push_back(line);
    return expected;
}

using Uniqueness = KelvatroTest;

TEST_F(Uniqueness, AfterASolveWithSeveralSolutions) {
    struct solvedcase {
        const char* name;
        std::vector<std::string> problem;
        std::string condition;
    };
    const solvedcase cases[] = {
        {"several", severalsolutions, ""},
        {"several_condition", severalsolutions, "0"},
        {"three_lines", {"*2*", "*", "**1*"}, "8"},
        {"zero_digit", {"*5*", "4**", "***", "6*4  ", "**5**"}, ""},
    };
    for (const solvedcase& c : cases) {
        SCOPED_TRACE(c.name);
        TypeProblem(c.problem, c.condition);
        Button1Click();
        ASSERT_GE(app.solutioncount, 2);
        ASSERT_TRUE(window.ButtonEnabled(button::Button11));
        const std::size_t shown = app.currentsolution;

        const std::vector<std::string> appended = RunUniquenessCommand(window);

        EXPECT_EQ(appended, ExpectedLines());
        EXPECT_EQ(app.currentsolution, shown);
    }
}

TEST_F(Uniqueness, FindsTheOneConditionOfTheSeveralSample) {
    TypeProblem(severalsolutions);
    Button1Click();
    const std::vector<std::string> appended = RunUniquenessCommand(window);
    ASSERT_GE(appended.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(appended.begin(), appended.begin() + 3),
              (std::vector<std::string>{std::string(40, '-'), msgconditionheader, msgconditionline + std::string("3")}));
}

TEST_F(Uniqueness, CommandUnavailableAfterAUniqueSolve) {
    TypeProblem({"**7", "2*", "7**", "**4 ", "*3*2"});
    Button1Click();
    EXPECT_EQ(app.solutioncount, 1);
    EXPECT_FALSE(window.ButtonEnabled(button::Button11));
}

// Every proposal, applied to the puzzle and solved again, leaves exactly one
// solution: the condition typed into the condition box, a revealed digit
// typed into its row.
TEST_F(Uniqueness, EveryProposalMakesThePuzzleUnique) {
    TypeProblem(severalsolutions);
    Button1Click();
    const std::vector<std::string> appended = RunUniquenessCommand(window);

    const std::string arrow = msgrevealarrow;
    const std::string partial = msgrevealpartial;
    int proposals = 0;
    for (const std::string& line : appended) {
        std::vector<std::string> problem = severalsolutions;
        std::string condition;
        if (line.rfind(msgconditionline, 0) == 0) {
            condition = line.substr(std::string(msgconditionline).size());
        } else if (const std::size_t at = line.find(arrow); at != std::string::npos) {
            const std::string after = line.substr(at + arrow.size());
            std::size_t row;
            if (line.rfind(msgrevealmultiplicand, 0) == 0) row = 0;
            else if (line.rfind(msgrevealmultiplier, 0) == 0) row = 1;
            else if (line.rfind(msgrevealproduct, 0) == 0) row = problem.size() - 1;
            else row = 1 + std::stoul(line.substr(partial.size()));  // "  部分積n行目: "
            const std::string& typed = problem[row];
            problem[row] = after + typed.substr(typed.find_last_not_of(' ') + 1);  // keep the shifting blanks
        } else {
            continue;  // a header line
        }
        SCOPED_TRACE(line);
        ++proposals;
        window.Clear(memo::Memo3);
        TypeProblem(problem, condition);
        Button1Click();
        EXPECT_EQ(app.solutioncount, 1);
    }
    EXPECT_EQ(proposals, 27);
}

// Full-width typing changes only the texts of the reveal lines: each typed
// row and its revealed form come in full width.
std::string Widen(const std::string& ascii) {
    std::string wide;
    for (char c : ascii) wide += c == '*' ? std::string("\x81\x96") : std::string("\x82") + static_cast<char>(0x4F + c - '0');
    return wide;
}

TEST_F(Uniqueness, ForAPuzzleTypedInFullWidth) {
    TypeProblem(severalsolutions);
    Button1Click();
    const std::vector<std::string> ascii = RunUniquenessCommand(window);

    std::vector<std::string> widelines;
    for (const std::string& line : severalsolutions) {
        std::string row = line.substr(0, line.find(' '));
        widelines.push_back(Widen(row) + line.substr(row.size()));
    }
    window.Clear(memo::Memo3);
    TypeProblem(widelines);
    Button1Click();
    ASSERT_EQ(app.solutioncount, 15);
    const std::vector<std::string> wide = RunUniquenessCommand(window);

    const std::string arrow = msgrevealarrow;
    ASSERT_EQ(wide.size(), ascii.size());
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        const std::size_t at = ascii[i].find(arrow);
        if (at == std::string::npos) {
            EXPECT_EQ(wide[i], ascii[i]);
            continue;
        }
        const std::size_t start = ascii[i].rfind(": ", at) + 2;
        const std::string expected = ascii[i].substr(0, start) + Widen(ascii[i].substr(start, at - start)) + arrow +
                                     Widen(ascii[i].substr(at + arrow.size()));
        EXPECT_EQ(wide[i], expected);
    }
}

// A long analysis looks at the window every stride of solutions: the bar
// moves, only Abort is offered meanwhile, and Abort stops it with the abort
// text after what was found; afterwards the commands are as before.
TEST_F(Uniqueness, LongAnalysisShowsProgressAndStopsAtAbort) {
    TypeProblem({"****", "**", "*****"});
    Button1Click();
    ASSERT_GT(SolutionTotal(), 2 * analysisstride);
    bool before[buttoncount + 1] = {};
    for (int b = 1; b <= buttoncount; ++b) before[b] = window.ButtonEnabled(ButtonNumber(b));

    struct look {
        int position;
        bool busy, bar, abortonly;
    };
    std::vector<look> looks;
    window.pumpcalls = 0;
    window.onprocessevents = [this, &looks] {
        bool abortonly = window.ButtonEnabled(abortbutton);
        for (int b = 1; b < buttoncount; ++b) abortonly = abortonly && !window.ButtonEnabled(ButtonNumber(b));
        looks.push_back({window.progressposition, window.busy, window.progressvisible, abortonly});
        if (looks.size() == 2) Button12Click();  // Abort
    };
    const std::vector<std::string> appended = RunUniquenessCommand(window);

    ASSERT_EQ(looks.size(), 2u);  // the stop came at the next look
    EXPECT_GT(looks[1].position, looks[0].position);
    for (const look& l : looks) EXPECT_TRUE(l.busy && l.bar && l.abortonly);
    ASSERT_FALSE(appended.empty());
    EXPECT_EQ(appended.back(), msgaborted);
    EXPECT_FALSE(window.busy);
    EXPECT_FALSE(window.progressvisible);
    for (int b = 1; b <= buttoncount; ++b) EXPECT_EQ(window.ButtonEnabled(ButtonNumber(b)), before[b]) << b;

    // Run again without Abort: it goes through to the end.
    window.onprocessevents = nullptr;
    const std::vector<std::string> whole = RunUniquenessCommand(window);
    EXPECT_EQ(std::count(whole.begin(), whole.end(), std::string(msgaborted)), 0);
}

}  // namespace
