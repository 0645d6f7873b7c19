// The column search against the plain search: on generated puzzles of many
// shapes, both must record the same solutions, item by item, in the same
// order with the same numbers and row values, and end the same way.
//
// The default run takes a few seconds. For a long run over bigger puzzles
// (KELV_DIFF_LONG=1: rows of up to 18 cells):
//   KELV_DIFF_PUZZLES=5000 KELV_DIFF_HIDDEN=7 ./solver_tests --gtest_filter='Differential*'
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "solver/columnsearch.h"
#include "solver/solutions.h"
#include "support/envnumber.h"
#include "support/fixture.h"
#include "support/puzzlegen.h"
#include "support/solvechain.h"

namespace {

enum class ending { searched, lettersrefused, listfull, aborted };

struct outcome {
    ending end = ending::searched;
    std::vector<solutionvec> records;
    int32_t letters[maxmasks] = {};
    int32_t used[10] = {};
};

outcome RunEngine(const puzzlecells& cells, searchengine engine, bool typed, headlesswindow& window) {
    app.engine = engine;
    outcome o;
    try {
        int refused = typed ? SolveTyped(window, puzzlegen::TypedLines(cells), cells.condition < 0 ? "" : std::to_string(cells.condition))
                            : SolveCells(cells);
        if (refused) o.end = ending::lettersrefused;
    } catch (const solutionlistfull&) {
        o.end = ending::listfull;
    } catch (const abortsignal&) {
        o.end = ending::aborted;
    }
    o.records.assign(app.solutions.records.begin(), app.solutions.records.end());
    std::memcpy(o.letters, app.puzzle.letterdigit, sizeof o.letters);
    std::memcpy(o.used, app.puzzle.digitused, sizeof o.used);
    return o;
}

// Compares two outcomes; returns an empty text when they agree.
std::string Difference(const outcome& plain, const outcome& columns) {
    if (plain.end != columns.end) return "different endings";
    if (plain.records.size() != columns.records.size()) {
        return "plain found " + std::to_string(plain.records.size()) + ", columns " + std::to_string(columns.records.size());
    }
    for (std::size_t i = 0; i < plain.records.size(); ++i) {
        const solutionvec& p = plain.records[i];
        const solutionvec& c = columns.records[i];
        if (p.multiplicand != c.multiplicand || p.multiplier != c.multiplier) {
            return "record " + std::to_string(i) + ": plain " + std::to_string(p.multiplicand) + " x " +
                   std::to_string(p.multiplier) + ", columns " + std::to_string(c.multiplicand) + " x " +
                   std::to_string(c.multiplier);
        }
    }
    if (plain.end == ending::searched &&
        (std::memcmp(plain.letters, columns.letters, sizeof plain.letters) != 0 ||
         std::memcmp(plain.used, columns.used, sizeof plain.used) != 0)) {
        return "letter tables differ after the search";
    }
    return "";
}

// A spread of shapes from 2x1 to 12x8 with every feature the search knows.
puzzlegen::shape ShapeFor(int i, int hiddenlimit) {
    puzzlegen::generator g{static_cast<uint64_t>(i) * 104729 + 3};
    puzzlegen::shape s;
    static const bool longrows = EnvNumber("KELV_DIFF_LONG", 0) != 0;  // up to 18 cells
    s.n = 2 + g.Below(longrows ? 17 : 11);
    s.m = 1 + g.Below(longrows ? 17 : 8);
    while (s.n + s.m > 19) --s.m;
    s.partials = g.Below(5) != 0;
    s.zerodigits = g.Below(3) == 0;
    s.masks = g.Below(4);
    s.condition = g.Below(3) == 0;
    s.hide = 0.45 + 0.4 * g.Below(100) / 100.0;
    s.hiddenmultiplier = std::min(s.m, g.Below(5));
    // The plain search walks every multiplicand (and, in three lines, every
    // multiplier): keep the hidden cells within what it does quickly.
    int hidden = std::min(s.n, 1 + g.Below(hiddenlimit));
    s.hiddenmultiplicand = hidden;
    if (!s.partials) {
        s.hiddenmultiplicand = std::min(s.n, std::max(1, hidden - 1));
        s.hiddenmultiplier = std::min(s.m, std::max(0, hiddenlimit - s.hiddenmultiplicand - 1));
        s.hiddenmultiplier = std::min(s.hiddenmultiplier, g.Below(s.m + 1));
    }
    return s;
}

class DifferentialEngineTest : public KelvatroTest {
protected:
    void SetUp() override {
        KelvatroTest::SetUp();
        app.gate.pumpinterval = 1024;
        app.solutions.limit = 20000;
    }
    void TearDown() override {
        window.onprocessevents = nullptr;
        KelvatroTest::TearDown();
    }
    // Runs both engines; the plain search's outcome is the reference.
    void Compare(const puzzlecells& cells, bool typed, const std::string& label,
                 searchengine other = searchengine::columns) {
        outcome plain = RunEngine(cells, searchengine::plain, typed, window);
        outcome columns = RunEngine(cells, other, typed, window);
        EXPECT_EQ(Difference(plain, columns), "") << label << ": " << puzzlegen::Describe(cells);
        total += plain.records.size();
    }
    // Compares the engines on `count` generated puzzles, seeds `first` on.
    void CompareGenerated(int first, int count, int hiddenlimit, bool typed, const std::string& label,
                          searchengine other = searchengine::columns) {
        for (int i = 0; i < count; ++i) {
            const puzzlegen::shape s = ShapeFor(first + i, hiddenlimit);
            Compare(puzzlegen::Generate(static_cast<uint64_t>(first + i), s), typed, label + " " + std::to_string(i),
                    other);
        }
    }
    std::size_t total = 0;
};

TEST_F(DifferentialEngineTest, GeneratedPuzzlesGiveTheSameOrderedSolutions) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240);
    CompareGenerated(0, count, EnvNumber("KELV_DIFF_HIDDEN", 5), false, "puzzle");
    EXPECT_GT(total, static_cast<std::size_t>(count));  // the puzzles do have solutions
}

// The columns choosing the multiplier's digits where partial rows are shown,
// as the plan has them do for big puzzles whose rows show little.
TEST_F(DifferentialEngineTest, ColumnsChoosingMultiplierDigitsGiveTheSameOrderedSolutions) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240);
    CompareGenerated(500000, count, EnvNumber("KELV_DIFF_HIDDEN", 5), false, "puzzle", searchengine::columnsbranching);
    const puzzlecells cases[] = {
        {"1**", "**", {"***", "***"}, "****"},
        {"A*", "*A", {"**A", "***"}, "****"},
        {"1*", "*0*", {"**", "", "**"}, "****"},
        {"**", "*3", {"**", "**"}, "***", 1},
    };
    for (const auto& cells : cases) Compare(cells, false, "hand-picked", searchengine::columnsbranching);
}

// Through the reader and the column checks, which force digits and bind
// letters before the search.
TEST_F(DifferentialEngineTest, TypedPuzzlesGiveTheSameOrderedSolutions) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240) / 3;
    CompareGenerated(100000, count, EnvNumber("KELV_DIFF_HIDDEN", 5), true, "typed puzzle");
}

// The shapes that were slow for the column search, with few enough hidden
// multiplicand cells for the plain search to walk: long multiplicands with
// masks in the partial rows and the product, zero multiplier digits, three
// lines with a one-digit multiplier, two-digit multipliers with many
// solutions.
TEST_F(DifferentialEngineTest, SlowFamiliesGiveTheSameOrderedSolutions) {
    struct family {
        int n, m, hidden, masks;
        double hide;
        bool partials, zerodigits;
    };
    const family families[] = {
        {11, 3, 5, 2, 0.7, true, false}, {10, 2, 5, 2, 0.6, true, false}, {8, 3, 5, 0, 0.7, true, true},
        {14, 1, 5, 0, 0.6, false, false}, {12, 2, 5, 0, 0.9, true, false},
    };
    const int count = std::max(1, EnvNumber("KELV_DIFF_PUZZLES", 240) / 24);
    for (const family& f : families) {
        for (int i = 0; i < count; ++i) {
            puzzlegen::shape s;
            s.n = f.n, s.m = f.m, s.hiddenmultiplicand = f.hidden, s.masks = f.masks, s.hide = f.hide;
            s.partials = f.partials, s.zerodigits = f.zerodigits;
            const uint64_t seed = 400000 + static_cast<uint64_t>(i);
            puzzlecells cells = puzzlegen::Generate(seed, s);
            Compare(cells, false, "family " + std::to_string(f.n) + "x" + std::to_string(f.m) + " seed " + std::to_string(seed));
        }
    }
}

// Letters in the multiplicand alone: the multiplier's replay binds nothing
// and takes the quick tests, while the multiplicand's letters still bind by
// the cell rules, from the left.
TEST_F(DifferentialEngineTest, LettersInTheMultiplicandAloneGiveTheSameOrderedSolutions) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240) / 2;
    int masked = 0;
    for (int i = 0; i < count; ++i) {
        puzzlegen::shape s = ShapeFor(700000 + i, EnvNumber("KELV_DIFF_HIDDEN", 5));
        s.masks = 0;
        s.condition = false;
        puzzlecells cells = puzzlegen::Generate(static_cast<uint64_t>(700000 + i), s);
        puzzlegen::generator g{static_cast<uint64_t>(i)};
        char letter = 'A';
        for (char& ch : cells.multiplicand) {
            if (ch == '*') continue;
            const char digit = ch;
            if (!g.Chance(0.5) || letter > 'B') continue;
            for (char& same : cells.multiplicand) {
                if (same == digit && g.Chance(0.8)) same = letter;
            }
            ++letter;
        }
        masked += letter > 'A';
        Compare(cells, false, "puzzle " + std::to_string(i));
    }
    EXPECT_GT(masked, count / 4);
}

// The fixed examples of the search's own rules.
TEST_F(DifferentialEngineTest, HandPickedPuzzles) {
    const puzzlecells cases[] = {
        {"1*", "**", {}, "***"},                                // solutions 10x10 .. 10x90, then 10x11
        {"*A", "A*", {}, "***"},                                // A bound in the multiplicand, never a leading 0
        {"**", "*3", {"**", "**"}, "***", 1},                   // a condition over partial rows
        {"1*", "*0*", {"**", "", "**"}, "****"},                // a zero multiplier digit
        {"A*", "*A", {"**A", "***"}, "****"},                   // a letter first bound in a partial row
        {"***", "**", {"***", "****"}, "*****"},                // a longer partial product
        {"**", "**", {}, "**", 0},                              // nothing fits
        {"*****", "9", {}, "*****"},                            // a long multiplicand, three lines
        // Thousands of solutions in one interval, several multipliers to a
        // multiplicand: the interval's sort must put them in finding order.
        {"1**", "**", {}, "****"},
        {"1**", "**", {"***", "***"}, "****"},
        // A run of product digits shown above the multiplier's low digits: a
        // multiplicand's multipliers are split, and its many low parts search
        // the sorted high parts.
        {"5123**", "****", {"*******", "*******", "*******", "*******"}, "****27****"},
        // The product shows two runs of digits high up (3456 x 789 =
        // 2726784): the multipliers are walked from the top digit down, cut
        // by the runs' residues and by the product's range.
        {"3***", "***", {"*****", "*****", "*****"}, "27*6***"},
        {"3***", "***", {"*****", "*****", "*****"}, "*7*6*8*"},
        // Nothing shown but the lengths: each multiplicand's multipliers are
        // listed in finding order, the multiplicands come in the columns'
        // order, and the interval puts the lists in order.
        {"1***", "***", {"****", "****", "****"}, "******"},
    };
    for (const auto& cells : cases) Compare(cells, false, "hand-picked");
}

// Records of an aborted run must be the reference's first ones (a record's
// number is its position); returns an empty text when they are.
std::string PrefixDifference(const outcome& reference, const outcome& run) {
    if (run.records.size() > reference.records.size()) return "more records than the reference";
    for (std::size_t i = 0; i < run.records.size(); ++i) {
        if (run.records[i].multiplicand != reference.records[i].multiplicand ||
            run.records[i].multiplier != reference.records[i].multiplier) {
            return "record " + std::to_string(i) + " differs";
        }
    }
    return "";
}

// The same limits with the intervals searched on three threads, however
// short the search (each puzzle whose replay binds no letters).
searchlimits OnThreads(searchlimits limits) {
    limits.threads = 3;
    limits.threadedsteps = 0;
    return limits;
}

// Each path and rule of the column search turned off alone: the list stays
// the plain search's and the path is never taken. With every one on, each
// is taken on some of the puzzles, so that turning it off is seen.
TEST_F(DifferentialEngineTest, EachPathOrRuleTurnedOffKeepsTheList) {
    const struct {
        uint32_t part;
        const char* name;
    } parts[] = {
        {partfixedcolumns, "fixed columns"}, {partjumps, "jumps"},        {partlist, "listing in order"},
        {partfromtop, "walk from the top"}, {partsplit, "split and join"}, {partthreads, "threads"},
        {partjoint, "joint product"},       {parthulls, "range hulls"},   {partrowdigits, "rows' inner digits"},
        {partadmits, "admitted digits"},    {partbranching, "columns choosing the multiplier"},
    };
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240) / 6;
    const int hiddenlimit = EnvNumber("KELV_DIFF_HIDDEN", 5);
    std::vector<puzzlecells> puzzles;
    for (int i = 0; i < count; ++i) {
        puzzles.push_back(puzzlegen::Generate(static_cast<uint64_t>(i), ShapeFor(i, hiddenlimit)));
    }
    // Multipliers listed, split and joined, and walked from the top, after
    // whatever the generated puzzles leave behind.
    puzzles.push_back({"1***", "***", {"****", "****", "****"}, "******"});
    puzzles.push_back({"5123**", "****", {"*******", "*******", "*******", "*******"}, "****27****"});
    puzzles.push_back({"3***", "***", {"*****", "*****", "*****"}, "27*6***"});
    uint32_t taken = 0;
    for (int i = 0; i < static_cast<int>(puzzles.size()); ++i) {
        const puzzlecells& cells = puzzles[static_cast<std::size_t>(i)];
        const searchlimits limits = i % 2 == 0 ? searchlimits{} : OnThreads(searchlimits{});
        const searchengine engine = i % 3 == 0 ? searchengine::columnsbranching : searchengine::columns;
        app.columnlimits = limits;
        const outcome plain = RunEngine(cells, searchengine::plain, false, window);
        RunEngine(cells, engine, false, window);
        taken |= app.columnpartsran;
        for (const auto& p : parts) {
            app.columnlimits = limits;
            app.columnlimits.parts = allparts & ~p.part;
            const outcome columns = RunEngine(cells, engine, false, window);
            const std::string label = std::string(p.name) + " off, puzzle " + std::to_string(i) + ": " + puzzlegen::Describe(cells);
            EXPECT_EQ(Difference(plain, columns), "") << label;
            EXPECT_EQ(app.columnpartsran & p.part, 0u) << label;
        }
    }
    for (const auto& p : parts) EXPECT_NE(taken & p.part, 0u) << p.name << " was never taken";
}

// Abort in the middle of a column search records exactly the plain search's
// first solutions: never a solution out of order, never one skipped; on one
// thread and on three.
TEST_F(DifferentialEngineTest, AbortKeepsAPrefixOfTheFindingOrder) {
    puzzlegen::shape s;
    s.n = 6, s.m = 2, s.hiddenmultiplicand = 6, s.hide = 0.8;
    puzzlecells cells = puzzlegen::Generate(42, s);
    outcome plain = RunEngine(cells, searchengine::plain, false, window);
    ASSERT_EQ(plain.end, ending::searched);
    ASSERT_GT(plain.records.size(), 20u);

    bool cutinside = false;  // some abort kept part of the solutions
    // Abort is looked at every so many steps; this puzzle takes few of them.
    searchlimits often;
    often.stepsperprogress = 64;
    for (int presses : {1, 3, 10, 20, 40, 100, 200, 400, 1000, 4000}) {
        app.columnlimits = presses % 2 == 0 ? OnThreads(often) : often;
        int calls = 0;
        window.onprocessevents = [&] {
            if (++calls == presses) app.abortrequested = true;
        };
        outcome columns = RunEngine(cells, searchengine::columns, false, window);
        window.onprocessevents = nullptr;
        if (presses == 1) {
            ASSERT_EQ(columns.end, ending::aborted);
        }
        if (columns.end == ending::searched) {
            ASSERT_EQ(columns.records.size(), plain.records.size());
        }
        ASSERT_EQ(PrefixDifference(plain, columns), "") << "after " << presses << " pump calls";
        cutinside = cutinside || (columns.end == ending::aborted && !columns.records.empty());
    }
    EXPECT_TRUE(cutinside);
}

// Intervals far smaller than the real ones, so that even small puzzles are
// split, dropped and searched again many times, on one thread and on three:
// the list must not change.
TEST_F(DifferentialEngineTest, SplitIntervalsGiveTheSameOrderedSolutions) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240) / 4;
    const int hiddenlimit = EnvNumber("KELV_DIFF_HIDDEN", 5);
    const searchlimits tiny[] = {{2, 1u << 30, 1u << 16}, {8, 2000, 1u << 16}, {64, 300, 1u << 16}};
    // Puzzle 78 fills the buffer inside a walk that then gives up, so the
    // walk must take back only its own candidates of those the buffer kept.
    std::vector<int> puzzles;
    for (int i = 0; i < count; ++i) puzzles.push_back(i);
    if (count <= 78) puzzles.push_back(78);
    for (int i : puzzles) {
        puzzlegen::shape s = ShapeFor(200000 + i, hiddenlimit);
        puzzlecells cells = puzzlegen::Generate(static_cast<uint64_t>(200000 + i), s);
        app.columnlimits = searchlimits{};
        outcome plain = RunEngine(cells, searchengine::plain, false, window);
        for (const searchlimits& limits : {tiny[i % std::size(tiny)], OnThreads(tiny[i % std::size(tiny)])}) {
            app.columnlimits = limits;
            outcome columns = RunEngine(cells, searchengine::columns, false, window);
            EXPECT_EQ(Difference(plain, columns), "")
                << "puzzle " << i << " on " << limits.threads << " threads: " << puzzlegen::Describe(cells);
        }
    }
}

// Generated puzzles without letters or a condition, whose intervals the
// threads search: with the usual limits, and with tiny ones that split,
// cut short and drop intervals while others are out with the threads.
TEST_F(DifferentialEngineTest, IntervalsOnThreadsGiveTheSameOrderedSolutions) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240) / 2;
    const searchlimits limits[] = {{}, {2, 1u << 30, 1u << 16}, {8, 2000, 1u << 16}, {64, 300, 1u << 16}};
    for (int i = 0; i < count; ++i) {
        puzzlegen::shape s = ShapeFor(400000 + i, EnvNumber("KELV_DIFF_HIDDEN", 5));
        s.masks = 0;
        s.condition = false;
        puzzlecells cells = puzzlegen::Generate(static_cast<uint64_t>(400000 + i), s);
        app.columnlimits = searchlimits{};
        outcome plain = RunEngine(cells, searchengine::plain, false, window);
        app.columnlimits = OnThreads(limits[i % std::size(limits)]);
        outcome columns = RunEngine(cells, searchengine::columns, false, window);
        EXPECT_EQ(Difference(plain, columns), "") << "puzzle " << i << ": " << puzzlegen::Describe(cells);
    }
}

// 428,571 solutions, more than the list's first 2 MB chunk holds: on three
// threads, which fault in the list's chunks for the calling thread, the list
// is the one thread's, and so is a list cut at its limit.
TEST_F(DifferentialEngineTest, AListOfManyChunksOnThreadsIsTheOneThreadsList) {
    const puzzlecells cells{"******************", "7", {}, "*5*1***9*6470918*1"};
    for (const std::size_t limit : {std::size_t{INT32_MAX}, std::size_t{300000}}) {
        app.columnlimits = searchlimits{};
        app.columnlimits.threads = 1;
        app.solutions.limit = limit;
        outcome one = RunEngine(cells, searchengine::columns, false, window);
        ASSERT_EQ(one.records.size(), std::min<std::size_t>(limit, 428571));
        app.columnlimits = OnThreads(searchlimits{});
        app.solutions.limit = limit;
        outcome three = RunEngine(cells, searchengine::columns, false, window);
        EXPECT_EQ(Difference(one, three), "") << "limit " << limit;
    }
    app.solutions.limit = INT32_MAX;
}

// Abort pressed at a pseudo-random moment of a column search with small
// intervals, every other puzzle on three threads: the search stops with the
// plain search's first solutions, never one out of order or skipped.
TEST_F(DifferentialEngineTest, AbortAtRandomMomentsKeepsAPrefix) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240) / 4;
    puzzlegen::generator random{77};
    int kept = 0;  // aborts that kept some solutions but not all
    for (int i = 0; i < count; ++i) {
        puzzlegen::shape s = ShapeFor(300000 + i, 5);
        puzzlecells cells = puzzlegen::Generate(static_cast<uint64_t>(300000 + i), s);
        app.columnlimits = searchlimits{};
        app.gate.pumpinterval = 1024;
        outcome plain = RunEngine(cells, searchengine::plain, false, window);
        if (plain.end != ending::searched) continue;

        const searchlimits limits{static_cast<std::size_t>(4 + random.Below(64)), 500u + random.Below(5000), 64};
        app.columnlimits = i % 2 == 0 ? limits : OnThreads(limits);
        app.gate.pumpinterval = 4;
        // The moment: somewhere in the pumps of a whole run.
        int calls = 0;
        window.onprocessevents = [&] { ++calls; };
        RunEngine(cells, searchengine::columns, false, window);
        const int press = 1 + random.Below(calls + 1);
        calls = 0;
        window.onprocessevents = [&] {
            if (++calls == press) app.abortrequested = true;
        };
        outcome columns = RunEngine(cells, searchengine::columns, false, window);
        window.onprocessevents = nullptr;
        const std::string label = "puzzle " + std::to_string(i) + " on " + std::to_string(app.columnlimits.threads) +
                                  " threads, pressed at " + std::to_string(press) + ": " + puzzlegen::Describe(cells);
        if (columns.end == ending::searched) {
            EXPECT_EQ(Difference(plain, columns), "") << label;
            continue;
        }
        ASSERT_EQ(columns.end, ending::aborted) << label;
        EXPECT_EQ(PrefixDifference(plain, columns), "") << label;
        if (!columns.records.empty() && columns.records.size() < plain.records.size()) ++kept;
    }
    EXPECT_GT(kept, 3);
}

// A puzzle without a checkpoint still stops for Abort, at the engines'
// coarse places; the bar stays where it is and what was recorded is the
// plain search's first solutions.
TEST_F(DifferentialEngineTest, AbortWithoutACheckpointStillStops) {
    const puzzlecells cells{"AAAAAAAA", "A", {}, "*********"};
    outcome plain = RunEngine(cells, searchengine::plain, false, window);
    ASSERT_EQ(plain.end, ending::searched);
    window.SetButtonEnabled(abortbutton, true);
    window.onprocessevents = [] { app.abortrequested = true; };
    outcome columns = RunEngine(cells, searchengine::columns, false, window);
    window.onprocessevents = nullptr;
    EXPECT_EQ(app.checkpointdepth, -1);
    EXPECT_EQ(columns.end, ending::aborted);
    EXPECT_FALSE(window.ButtonEnabled(abortbutton));
    EXPECT_EQ(window.progressposition, 0);
    EXPECT_EQ(PrefixDifference(plain, columns), "");
}

// ---- The units-first search against the plain search ----------------------

// The engines that find a box of the finding order at a time in an order
// of their own (solver/boxsplit.h): the units-first search and the
// propagation search.
class BoxEngineTest : public DifferentialEngineTest, public testing::WithParamInterface<searchengine> {};

// Generated puzzles of every shape, through the cells and through the
// reader; the same with boxes so small that most puzzles split them again
// and again at the key's digits.
TEST_P(BoxEngineTest, GivesTheSameOrderedSolutions) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240);
    CompareGenerated(600000, count, EnvNumber("KELV_DIFF_HIDDEN", 5), false, "puzzle", GetParam());
    CompareGenerated(610000, count / 3, EnvNumber("KELV_DIFF_HIDDEN", 5), true, "typed puzzle", GetParam());
    for (const std::size_t most : {std::size_t{1}, std::size_t{3}, std::size_t{40}}) {
        app.columnlimits = searchlimits{};
        app.columnlimits.mostbuffered = most;
        CompareGenerated(620000, count / 4, EnvNumber("KELV_DIFF_HIDDEN", 5), false,
                         "boxes of " + std::to_string(most), GetParam());
    }
}

// The kinds these searches are for: a multiplier longer than the
// multiplicand (three lines and with partial rows), every shown digit a
// letter, squares by masks, masks with a condition digit.
TEST_P(BoxEngineTest, OnLongMultipliersLettersAndConditions) {
    const puzzlecells cases[] = {
        {"3", "*******", {}, "*1*3*5*"},
        {"1", "*****", {}, "*2*4*"},
        {"7", "*0**", {"*", "", "**", "**"}, "*****"},
        {"**", "*****", {}, "**0*4*8"},
        {"ABC", "ABC", {"****", "****", "***"}, "******"},
        {"AB*", "AB*", {"****", "***", "***"}, "*****"},
        {"*AB", "CA", {"***", "B**"}, "**C*"},
        {"A*B", "*C", {"**A*", "*B*"}, "*C***", 4},
        {"**A", "*B", {"***", "**A"}, "****", 0},
        {"*9*", "**", {"****", "***"}, "*****", 9},
    };
    for (const auto& cells : cases) Compare(cells, false, "hand-picked", GetParam());
    // Generated ones: one to three multiplicand cells under multipliers of
    // four to eight, few of their cells hidden so that the plain search
    // walks them quickly.
    for (int i = 0; i < EnvNumber("KELV_DIFF_PUZZLES", 240) / 4; ++i) {
        puzzlegen::generator g{static_cast<uint64_t>(i) * 7919 + 5};
        puzzlegen::shape s;
        s.n = 1 + g.Below(3);
        s.m = 4 + g.Below(5);
        s.partials = g.Below(2) == 0;
        s.hiddenmultiplicand = s.n;
        s.hiddenmultiplier = std::min(s.m, s.partials ? 4 : 3);
        s.masks = g.Below(4);
        s.condition = g.Below(2) == 0;
        s.zerodigits = g.Below(3) == 0;
        s.hide = 0.5 + 0.4 * g.Below(100) / 100.0;
        Compare(puzzlegen::Generate(630000 + static_cast<uint64_t>(i), s), false, "long multiplier " + std::to_string(i),
                GetParam());
    }
}

// Rows and products whose lengths and shown high digits pin the factors'
// values, some exactly at the bound (a row that is the multiplicand times
// its digit to the last unit, a product shown whole), with zero multiplier
// digits between rows and a multiplicand complete long before the
// multiplier: the spans the units-first search narrows keep every solution.
TEST_P(BoxEngineTest, WhereRangesPinTheFactors) {
    const puzzlecells cases[] = {
        {"**", "*4", {"100", "***"}, "****"},
        {"***", "***", {}, "123456"},
        {"***", "**", {"9**", "1**"}, "1****"},
        {"***", "*0*", {"8**", "", "1**"}, "1****"},
        {"4*", "*****", {}, "1******"},
        {"*", "****", {}, "9999"},
        {"**", "**", {"99", "10"}, "199"},
        {"****", "***", {"1***", "****", "9***"}, "99****"},
    };
    for (const auto& cells : cases) Compare(cells, false, "pinned", GetParam());
}

// Abort at a pseudo-random moment of a search with small
// boxes: what was recorded is the plain search's first solutions.
TEST_P(BoxEngineTest, AbortKeepsAPrefix) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240) / 4;
    puzzlegen::generator random{91};
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        puzzlecells cells = puzzlegen::Generate(static_cast<uint64_t>(640000 + i), ShapeFor(640000 + i, 5));
        app.columnlimits = searchlimits{};
        app.gate.pumpinterval = 1024;
        outcome plain = RunEngine(cells, searchengine::plain, false, window);
        if (plain.end != ending::searched) continue;
        app.columnlimits.mostbuffered = static_cast<std::size_t>(2 + random.Below(16));
        app.columnlimits.stepsperprogress = 64;
        app.gate.pumpinterval = 4;
        int calls = 0;
        window.onprocessevents = [&] { ++calls; };
        RunEngine(cells, GetParam(), false, window);
        const int press = 1 + random.Below(calls + 1);
        calls = 0;
        window.onprocessevents = [&] {
            if (++calls == press) app.abortrequested = true;
        };
        outcome run = RunEngine(cells, GetParam(), false, window);
        window.onprocessevents = nullptr;
        const std::string label = "puzzle " + std::to_string(i) + ", pressed at " + std::to_string(press) + ": " +
                                  puzzlegen::Describe(cells);
        if (run.end == ending::searched) {
            EXPECT_EQ(Difference(plain, run), "") << label;
            continue;
        }
        ASSERT_EQ(run.end, ending::aborted) << label;
        EXPECT_EQ(PrefixDifference(plain, run), "") << label;
        if (!run.records.empty() && run.records.size() < plain.records.size()) ++kept;
    }
    EXPECT_GT(kept, 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, BoxEngineTest, testing::Values(searchengine::unitsfirst, searchengine::propagation),
                         [](const testing::TestParamInfo<searchengine>& info) {
                             return info.param == searchengine::unitsfirst ? std::string("UnitsFirst") : std::string("Propagation");
                         });

// The engine choice races the column search against the propagation search
// in turns. A clock that moves a few milliseconds at every reading ends
// every turn after a handful of checkpoints, so that the column search
// starts again, and the propagation search goes on where it stopped, many
// times after the other recorded some solutions: the list is the plain
// search's all the same.
TEST_F(DifferentialEngineTest, RacingEnginesGiveTheSameOrderedSolutions) {
    const int count = EnvNumber("KELV_DIFF_PUZZLES", 240) / 2;
    const puzzlecells cases[] = {
        {"1", "******", {}, "*2*4*6"},
        {"3", "*****", {"*", "*", "*", "*", "*"}, "*1*3*5"},
        {"A**B", "*A", {"****", "**B*"}, "*****"},
    };
    auto race = [&](const puzzlecells& cells, const std::string& label) {
        app.columnlimits = searchlimits{};
        fake.tickstep = 0;
        outcome plain = RunEngine(cells, searchengine::plain, false, window);
        app.columnlimits.stepsperprogress = 16;
        app.columnlimits.mostbuffered = 64;
        fake.tickstep = 7;
        outcome raced = RunEngine(cells, searchengine::chosen, false, window);
        fake.tickstep = 0;
        EXPECT_EQ(Difference(plain, raced), "") << label << ": " << puzzlegen::Describe(cells);
    };
    for (const auto& cells : cases) race(cells, "hand-picked");
    for (int i = 0; i < count; ++i) {
        puzzlegen::shape s = ShapeFor(650000 + i, EnvNumber("KELV_DIFF_HIDDEN", 5));
        race(puzzlegen::Generate(static_cast<uint64_t>(650000 + i), s), "puzzle " + std::to_string(i));
    }
}

}  // namespace
