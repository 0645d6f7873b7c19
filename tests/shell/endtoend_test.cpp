// Whole solves from problem files: load, Solve, browse. The expected
// solutions come from the tests' brute force (support/bruteforce.h), which
// has none of the solver's pruning.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/appstate.h"
#include "core/texts.h"
#include "files/problemfile.h"
#include "shell/solve.h"
#include "shell/view.h"
#include "solver/solutions.h"
#include "support/bruteforce.h"
#include "support/fixture.h"

namespace {

using factors = bruteforce::pair;  // multiplicand, multiplier

// The puzzle is the file's content written out again by hand for the brute force. The two must be
// changed together, or the solution sets differ.
struct filecase {
    const char* file;
    puzzlecells puzzle;
    factors first;  // the first solution shown
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// filecase. Failures then show the file name instead of raw bytes.
void PrintTo(const filecase& c, std::ostream* os) { *os << c.file; }

class SolveFromFile : public KelvatroTest, public ::testing::WithParamInterface<filecase> {};

TEST_P(SolveFromFile, FindsExactlyTheBruteForceSolutions) {
    const filecase& c = GetParam();
    window.openanswers.push_back(std::string(KELV_TEST_DATA "/") + c.file);
    LoadProblemFile();
    ASSERT_TRUE(window.messages.empty());
    // The end is "searched" even when nothing is found; only the outcome line tells the cases
    // apart.
    EXPECT_EQ(SolveProblem(), solveend::searched);

    std::vector<factors> expected = bruteforce::Solve(c.puzzle);
    std::string outcome = expected.empty()       ? msgnosolution
                          : expected.size() == 1 ? msgunique
                                                 : std::to_string(expected.size()) + msgsolutioncount;
    // The size is unsigned, so the index size() - 2 below would wrap on a shorter result.
    ASSERT_GE(ResultLines().size(), 3u);
    // Counted from the end, because other messages can stand between the start line and the
    // outcome.
    EXPECT_EQ(ResultLines()[ResultLines().size() - 2], outcome);

    // The set ignores order and would hide a pair listed twice; the count in the outcome line,
    // compared with expected.size(), covers that.
    std::set<factors> listed;
    for (std::size_t i = 0; i < SolutionTotal(); ++i) {
        const solutionvec& s = SolutionAt(i);
        EXPECT_EQ(SolutionNumber(i), static_cast<int32_t>(i + 1));
        EXPECT_EQ(SolutionValue(s, multiplicandrow) * SolutionValue(s, multiplierrow), SolutionValue(s, productrow));
        listed.insert({SolutionValue(s, multiplicandrow), SolutionValue(s, multiplierrow)});
    }
    EXPECT_EQ(listed, std::set<factors>(expected.begin(), expected.end()));
    // Without solutions there is no first one to show, and min_element would return end(), which
    // must not be dereferenced.
    if (expected.empty()) return;

    // Multiplicands come in ascending order, so the first shown has the smallest.
    EXPECT_EQ(c.first.first, std::min_element(expected.begin(), expected.end())->first);
    EXPECT_EQ(window.Line(memo::Memo2, 0), std::to_string(c.first.first));
    EXPECT_EQ(window.Line(memo::Memo2, 1), "X  " + std::to_string(c.first.second));
    EXPECT_EQ(window.Text(memo::Memo5), "1");
    EXPECT_EQ(window.Text(memo::Memo8), std::to_string(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, SolveFromFile,
    ::testing::Values(
        filecase{"e2e-threelines.txt", {"1*", "**", {}, "***"}, {10, 10}},
        filecase{"e2e-shiftzero.txt", {"95*", "***", {"*55*", "", "76**"}, "**9***"}, {951, 809}},
        filecase{"e2e-sequential.txt", {"***", "**", {"2**", "21*"}, "2***"}, {105, 22}},
        filecase{"e2e-masks.txt", {"*AA", "*B", {"**BB", "A*5*"}, "AC*4B", 4}, {311, 59}},
        filecase{"e2e-masksfree.txt", {"*AA", "*B", {"**BB", "A*5*"}, "AC*4B"}, {211, 59}},
        filecase{"e2e-fullwidth.txt", {"**7", "2*", {"7**", "**4"}, "*3*2"}, {127, 26}},
        filecase{"e2e-none.txt", {"**7", "2*", {"7**", "**4"}, "*4*2"}, {0, 0}},
        filecase{"e2e-condition.txt", {"1**", "**", {"***", "***"}, "****", 0}, {111, 11}}));

using FileEndToEnd = KelvatroTest;

TEST_F(FileEndToEnd, LayoutErrorFromAFileStopsBeforeTheSearch) {
    window.openanswers.push_back(KELV_TEST_DATA "/e2e-layouterror.txt");
    LoadProblemFile();
    EXPECT_EQ(SolveProblem(), solveend::layout);
    // The last line is compared with itself, so its text is left open; the check fixes the first
    // three lines and the count of four.
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{fake.datetime + msgstarted, msgmultiplicandrightblank,
                                                       msgnosolution, ResultLines().back()}));
    EXPECT_EQ(SolutionTotal(), 0u);
}

TEST_F(FileEndToEnd, EverySampleSolvesAsItsNameSays) {
    struct sample {
        const char* file;
        std::string outcome;
    } samples[] = {
        {"several.txt", std::string("15") + msgsolutioncount},
        {"unique.txt", msgunique},
        {"masks.txt", msgunique},
        {"zero.txt", msgunique},
        {"none.txt", msgnosolution},
    };
    for (const sample& s : samples) {
        window.openanswers.push_back(std::string(KELV_SAMPLES "/") + s.file);
        LoadProblemFile();
        ASSERT_TRUE(window.messages.empty()) << s.file;
        EXPECT_FALSE(window.Lines(memo::Memo6).empty()) << s.file << " has notes";
        EXPECT_EQ(SolveProblem(), solveend::searched) << s.file;
        EXPECT_EQ(ResultLines()[1], s.outcome) << s.file;
    }
}

}  // namespace
