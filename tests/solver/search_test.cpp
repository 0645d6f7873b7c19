// The digit search against an independent brute force, its finding order,
// the condition, 64-bit limits, zero digits, checkpoints and Abort.
#include <algorithm>
#include <string>
#include <vector>

#include "core/texts.h"
#include "solver/checkpoint.h"
#include "solver/search.h"
#include "solver/solutions.h"
#include "support/bruteforce.h"
#include "support/fixture.h"
#include "support/solvechain.h"

namespace {

using bruteforce::pair;

// These tests pin the laid-out two-phase search (its checkpoints, its pumps,
// its finding order), so they run it whatever engine the entry point would pick.
class PlainSearchTest : public KelvatroTest {
protected:
    void SetUp() override {
        KelvatroTest::SetUp();
        app.engine = searchengine::plain;
    }
};

std::vector<pair> Found() {
    std::vector<pair> found;
    for (std::size_t i = 0; i < SolutionTotal(); ++i) {
        const solutionvec& s = SolutionAt(i);
        found.emplace_back(SolutionValue(s, multiplicandrow), SolutionValue(s, multiplierrow));
    }
    return found;
}

// Every record: numbered in order, product and partial products consistent.
void ExpectRecordsConsistent() {
    const puzzledata& p = app.puzzle;
    ASSERT_EQ(SolutionTotal(), static_cast<std::size_t>(app.solutioncount));
    for (std::size_t i = 0; i < SolutionTotal(); ++i) {
        const solutionvec& s = SolutionAt(i);
        EXPECT_EQ(SolutionNumber(i), static_cast<int32_t>(i + 1));
        const int64_t a = SolutionValue(s, multiplicandrow), b = SolutionValue(s, multiplierrow);
        EXPECT_EQ(SolutionValue(s, productrow), a * b);
        if (!p.haspartials) continue;
        int64_t rest = b;
        for (int k = 0; k < p.rows[multiplierrow].length; ++k, rest /= 10) {
            EXPECT_EQ(SolutionValue(s, firstpartialrow + k), a * (rest % 10)) << "partial row " << k;
        }
    }
}

struct searchcase {
    const char* why;
    puzzlecells puzzle;
};

const searchcase kPuzzles[] = {
    {"no partial rows", {"1*", "**", {}, "***"}},
    {"letter shared by both factors", {"*A", "A*", {}, "***"}},
    {"zero middle digit", {"**", "*0*", {"***", "", "**"}, "****"}},
    {"one-digit multiplier", {"***", "*", {}, "***"}},
    {"letters across rows", {"AB", "B*", {"*A*", "**"}, "****"}},
    {"letters in partial rows", {"A*B", "*A", {"***", "B**"}, "****"}},
    {"condition: letter may hold it in the multiplicand", {"*A", "*", {}, "*A", 5}},
    {"condition: letter may hold it in the multiplier", {"**", "*A", {}, "**A", 0}},
    {"known product", {"**", "**", {}, "1998"}},
    {"longer partial row", {"**", "**", {"***", "**"}, "***"}},
    {"longer tens row", {"**", "**", {"**", "***"}, "****"}},
    {"letter in a partial row", {"*A", "**", {"**A", "**"}, "***"}},
    {"condition with partial rows", {"**", "**", {"**", "**"}, "***", 1}},
    {"shown cells", {"*7", "2*", {"**", "1**"}, "1***"}},
};

}  // namespace

TEST_F(PlainSearchTest, SearchFindsExactlyTheBruteForceSolutions) {
    for (const auto& c : kPuzzles) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(SolveCells(c.puzzle), 0);
        std::vector<pair> found = Found();
        // Multiplicands come in ascending order.
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), [](pair x, pair y) { return x.first < y.first; }));
        std::sort(found.begin(), found.end());
        const std::vector<pair> expected = bruteforce::Solve(c.puzzle);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(found, expected);
        ExpectRecordsConsistent();
        // A search that ran to its end leaves the letter tables as it found them.
        for (int l = 0; l < maxmasks; ++l) EXPECT_EQ(app.puzzle.letterdigit[l], -1);
        for (int d = 0; d < 10; ++d) EXPECT_EQ(app.puzzle.digitused[d], -1);
    }
}

TEST_F(PlainSearchTest, TypedPuzzlesSolveLikeTheirCells) {
    struct typedcase {
        const char* why;
        std::vector<std::string> lines;
        std::string condition;
        puzzlecells cells;  // the same puzzle for the brute force
    };
    const typedcase cases[] = {
        {"zero digit shown", {"**", "*0*", "***", "**  ", "****"}, "", {"**", "*0*", {"***", "", "**"}, "****"}},
        // The column checks turn the middle digit into 0.
        {"zero digit from a missing row", {"**", "***", "***", "**  ", "****"}, "", {"**", "*0*", {"***", "", "**"}, "****"}},
        // The units column binds A from the first partial row.
        {"units column", {"*A", "**", "**6", "**", "***A"}, "", {"*A", "**", {"**6", "**"}, "***A"}},
        {"condition", {"**", "**", "**", "**", "***"}, "1", {"**", "**", {"**", "**"}, "***", 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(SolveTyped(window, c.lines, c.condition), 0);
        std::vector<pair> found = Found();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, bruteforce::Solve(c.cells));
        ExpectRecordsConsistent();
    }
}

TEST_F(PlainSearchTest, FindingOrderFollowsTheMultiplierOrder) {
    // Order 0, 1: for one multiplicand the units digit varies slowest.
    ASSERT_EQ(SolveCells({"1*", "**", {}, "***"}), 0);
    const std::vector<pair> found = Found();
    ASSERT_GE(found.size(), 10u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(found[i], pair(10, 10 * (i + 1))) << "solution " << i + 1;
    EXPECT_EQ(found[9], pair(10, 11));
}

TEST_F(PlainSearchTest, LetterBoundToZeroNeverLeadsTheMultiplier) {
    ASSERT_EQ(SolveCells({"*A", "A*", {}, "***"}), 0);
    for (const pair& s : Found()) EXPECT_NE(s.first % 10, 0) << s.first << " x " << s.second;
    EXPECT_EQ(Found().front(), pair(11, 10));
}

TEST_F(PlainSearchTest, ConditionKeepsStarsClearButNotLetters) {
    // * != 5: A may be 5 although it is enumerated in the multiplicand.
    ASSERT_EQ(SolveCells({"*A", "*", {}, "*A", 5}), 0);
    std::vector<pair> found = Found();
    EXPECT_NE(std::find(found.begin(), found.end(), pair(15, 3)), found.end());
    for (const pair& s : found) {
        EXPECT_NE(s.first / 10, 5);
        EXPECT_NE(s.second, 5);
        EXPECT_NE(s.first * s.second / 10, 5);
    }
    // * != 0: A may be 0 although it is enumerated in the multiplier.
    ASSERT_EQ(SolveCells({"**", "*A", {}, "**A", 0}), 0);
    found = Found();
    EXPECT_NE(std::find(found.begin(), found.end(), pair(12, 10)), found.end());
}

TEST_F(PlainSearchTest, ProductsBeyond64BitsNeverMatch) {
    struct widecase {
        const char* why;
        puzzlecells puzzle;
        int32_t solutions;
    };
    const widecase cases[] = {
        // 999999999999999999 x 19 wraps to an 18-digit number in 64 bits.
        {"no partial rows", {"999999999999999999", "**", {}, "******************"}, 0},
        {"with partial rows", {"999999999999999999", "**", {"******************", "******************"}, "******************"}, 0},
        {"hidden multiplicand", {"99999999999999999*", "**", {}, "******************"}, 0},
        // d x 10^17 times r fits while d * r <= 9.
        {"fits", {"*00000000000000000", "*", {}, "*00000000000000000"}, 23},
        {"largest 18-digit values", {"99999999999999999*", "1", {}, "******************"}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(SolveCells(c.puzzle), 0);
        EXPECT_EQ(app.solutioncount, c.solutions);
        ExpectRecordsConsistent();
    }
}

TEST_F(PlainSearchTest, SetupProgressPicksTheSecondBranchingCell) {
    struct progresscase {
        const char* multiplicand;
        const char* multiplier;
        int checkpoint;
    };
    const progresscase cases[] = {
        {"***", "**", 2},     // second multiplicand cell branches
        {"**", "**", 100},    // ... and is the last one: each complete multiplicand
        {"AA*", "*", 100},    // a repeated letter does not branch again
        {"1*", "**", 101},    // first multiplier cell
        {"A1A", "*A*", 101},
        {"1*", "*", -1},      // second branching cell is the last multiplier cell
        {"123", "45", -1},
        {"12", "3*", -1},
        {"A*", "**", 100},    // a star after a letter branches
        {"1A", "AB*", 102},   // B differs from A
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.multiplicand) + " x " + c.multiplier);
        FillPuzzle({c.multiplicand, c.multiplier, {}, "****"});
        window.progressposition = 42;
        SetupProgress();
        EXPECT_EQ(app.checkpointdepth, c.checkpoint);
        EXPECT_EQ(window.progressposition, 0);
        EXPECT_EQ(window.progressmax, 100);
    }
}

TEST_F(PlainSearchTest, AbortStopsAtTheCheckpointKeepingTheSolutionsFound) {
    struct abortcase {
        const char* why;
        puzzlecells puzzle;
        int checkpoint;
    };
    const abortcase cases[] = {
        {"checkpoint inside the multiplicand", {"***", "*", {}, "***"}, 2},
        {"checkpoint at each multiplicand", {"**", "**", {}, "***"}, 100},
        {"checkpoint inside the multiplier", {"1*", "**", {}, "***"}, 101},
        {"with partial rows", {"**", "**", {"**", "**"}, "***"}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        window.SetButtonEnabled(button::Button12, true);
        window.progressposition = 0;
        // The user presses Abort once two solutions are listed.
        window.onprocessevents = [] {
            if (app.solutioncount >= 2) app.abortrequested = true;
        };
        try {
            SolveCells(c.puzzle);
            ADD_FAILURE() << "the search ran to its end";
        } catch (const abortsignal& signal) {
            EXPECT_EQ(signal.message, msgaborted);
        }
        window.onprocessevents = nullptr;
        EXPECT_EQ(app.checkpointdepth, c.checkpoint);
        EXPECT_GE(app.solutioncount, 2);
        EXPECT_LT(static_cast<std::size_t>(app.solutioncount), bruteforce::Solve(c.puzzle).size());
        EXPECT_FALSE(window.ButtonEnabled(button::Button12));
        EXPECT_GT(window.progressposition, 0);
        ExpectRecordsConsistent();
    }
}

TEST_F(PlainSearchTest, AbortIsSeenBetweenCheckpointsFarApart) {
    // A one-digit multiplicand puts the checkpoint at the first multiplier
    // digit placed: a million multipliers lie between two of its passes.
    // Abort pressed once the first solution is listed must stop the walk
    // long before the next pass.
    const puzzlecells puzzle{"*", "*******", {}, "*******"};
    window.SetButtonEnabled(button::Button12, true);
    window.onprocessevents = [] {
        if (app.solutioncount > 0) app.abortrequested = true;
    };
    EXPECT_THROW(SolveCells(puzzle), abortsignal);
    window.onprocessevents = nullptr;
    EXPECT_EQ(app.checkpointdepth, MultiplierCheckpoint(1));
    EXPECT_LE(app.solutioncount, static_cast<int>(abortplaces::every));
    ExpectRecordsConsistent();
}

TEST_F(PlainSearchTest, AbortBeforeTheFirstCheckpointStopsThere) {
    puzzlecells puzzle{"**", "**", {}, "***"};
    ResetForSolve();
    FillPuzzle(puzzle);
    window.onprocessevents = [] { app.abortrequested = true; };
    EXPECT_THROW(PrepareAndSearch(), abortsignal);
    EXPECT_EQ(app.solutioncount, 0);
}

TEST_F(PlainSearchTest, WithoutCheckpointAbortHasNoEffect) {
    window.SetButtonEnabled(button::Button12, true);
    window.onprocessevents = [] { app.abortrequested = true; };
    const puzzlecells puzzle{"1*", "3", {}, "**"};
    EXPECT_NO_THROW(SolveCells(puzzle));
    EXPECT_EQ(app.checkpointdepth, -1);
    EXPECT_TRUE(app.abortrequested);
    EXPECT_TRUE(window.ButtonEnabled(button::Button12));
    EXPECT_EQ(window.progressposition, 0);
    EXPECT_EQ(Found(), bruteforce::Solve(puzzle));
    EXPECT_EQ(app.solutioncount, 10);
}

TEST_F(PlainSearchTest, EventsArePumpedThroughTheGate) {
    app.gate.pumpinterval = 1024;
    app.gate.countdown = 1024;
    window.pumpcalls = 0;
    ASSERT_EQ(SolveCells({"1*", "3", {}, "**"}), 0);  // no checkpoint: only gated pumps
    // 1 + 10 + 10 invocations pump, fewer than one gate interval.
    EXPECT_EQ(window.pumpcalls, 0);
    app.gate.pumpinterval = 0;
    app.gate.countdown = 0;
    ASSERT_EQ(SolveCells({"1*", "3", {}, "**"}), 0);
    EXPECT_GT(window.pumpcalls, 20);
}
