// The kinds of the mixed generator (tests/support/puzzlemix.h) on small
// shapes: alphametics, squares by masks, multipliers longer than the
// multiplicand, masks with a condition, and the plainer kinds beside them.
// The column search, the units-first search and the propagation search must
// record the plain search's list item by item, and
// that list must hold exactly the brute force's pairs, the true
// multiplication among them.
//
// The default run takes a few seconds. A long run over bigger puzzles
// (KELV_MIX_CELLS: rows of up to that many cells; KELV_MIX_WORK: log10 of
// the brute force's pairs a puzzle may take):
//   KELV_MIX_PUZZLES=400 KELV_MIX_CELLS=7 KELV_MIX_WORK=7 ./solver_tests --gtest_filter='MixedKinds*'
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "solver/columnsearch.h"
#include "solver/solutions.h"
#include "support/bruteforce.h"
#include "support/envnumber.h"
#include "support/fixture.h"
#include "support/puzzlemix.h"
#include "support/solvechain.h"

namespace {

using bruteforce::pair;

struct run {
    bool searched = false;  // neither refused nor cut short by a full list
    std::vector<pair> list;
    int32_t letters[maxmasks] = {};
    int32_t used[10] = {};
};

// log10 of the pairs the brute force multiplies out: each factor's free
// cells and letters, counted per row as it enumerates them.
int BruteForceWork(const puzzlecells& c) {
    auto free = [](const std::string& row) {
        std::set<char> letters;
        int count = 0;
        for (char ch : row) {
            if (ch == '*') ++count;
            else if (ch >= 'A' && ch <= 'J') letters.insert(ch);
        }
        return count + static_cast<int>(letters.size());
    };
    return free(c.multiplicand) + free(c.multiplier);
}

bool Holds(const std::vector<pair>& list, int64_t a, int64_t b) {
    return std::find(list.begin(), list.end(), pair{a, b}) != list.end();
}

class MixedKindsDifferentialTest : public KelvatroTest {
protected:
    void SetUp() override {
        KelvatroTest::SetUp();
        app.gate.pumpinterval = 1024;
        app.solutions.limit = 200000;
    }

    // One engine on the puzzle: its rows written into the model, or its
    // lines typed and taken through the reader and the column checks.
    run Run(const puzzlemix::puzzle& p, searchengine engine, bool typed) {
        app.engine = engine;
        run r;
        try {
            r.searched = (typed ? SolveTyped(window, p.lines, p.condition) : SolveCells(p.cells)) == 0;
        } catch (const solutionlistfull&) {
            r.searched = false;
        }
        for (const solutionvec& s : app.solutions.records) r.list.emplace_back(s.multiplicand, s.multiplier);
        std::memcpy(r.letters, app.puzzle.letterdigit, sizeof r.letters);
        std::memcpy(r.used, app.puzzle.digitused, sizeof r.used);
        return r;
    }

    // Both engines on both paths, and the brute force on the rows; returns
    // false when the puzzle was too big for the brute force or the list.
    bool Check(const puzzlemix::puzzle& p) {
        const std::string label = "seed " + std::to_string(p.seed) + ": " + puzzlemix::Describe(p);
        for (bool typed : {false, true}) {
            const run plain = Run(p, searchengine::plain, typed);
            if (!plain.searched) return false;
            for (searchengine other : {searchengine::columns, searchengine::columnsbranching, searchengine::unitsfirst,
                                        searchengine::propagation}) {
                const run columns = Run(p, other, typed);
                EXPECT_TRUE(columns.searched) << label;
                EXPECT_EQ(columns.list, plain.list) << (typed ? "typed " : "") << label;
                EXPECT_EQ(0, std::memcmp(columns.letters, plain.letters, sizeof plain.letters)) << label;
                EXPECT_EQ(0, std::memcmp(columns.used, plain.used, sizeof plain.used)) << label;
            }
            EXPECT_TRUE(Holds(plain.list, p.multiplicand, p.multiplier)) << (typed ? "typed " : "") << label;
            if (!typed) {
                std::vector<pair> sorted = plain.list;
                std::sort(sorted.begin(), sorted.end());
                EXPECT_EQ(sorted, bruteforce::Solve(p.cells)) << label;
            }
        }
        return true;
    }

    // `count` puzzles of the kind that the brute force takes, seeds from `first`.
    void CheckKind(puzzlemix::kind kind, uint64_t first, int count) {
        puzzlemix::limits limits;
        limits.mostcells = EnvNumber("KELV_MIX_CELLS", 5);
        limits.compose = false;
        const int work = EnvNumber("KELV_MIX_WORK", 5);
        int checked = 0, solutions = 0;
        for (uint64_t seed = first; checked < count && seed < first + 50 * static_cast<uint64_t>(count); ++seed) {
            const puzzlemix::puzzle p = puzzlemix::GenerateKind(kind, seed, limits);
            if (BruteForceWork(p.cells) > work) continue;
            if (Check(p)) {
                ++checked;
                solutions += app.solutioncount;
            }
        }
        EXPECT_EQ(checked, count) << puzzlemix::KindName(kind) << ": too few puzzles small enough";
        EXPECT_GT(solutions, checked) << puzzlemix::KindName(kind) << ": some puzzles have several solutions";
    }
};

struct kindcount {
    puzzlemix::kind kind;
    int share;  // puzzles per 100 of KELV_MIX_PUZZLES
};

// The kinds the engines were not tuned on get the larger shares.
const kindcount kinds[] = {
    {puzzlemix::kind::alphametic, 30},     {puzzlemix::kind::square, 15},     {puzzlemix::kind::longmultiplier, 30},
    {puzzlemix::kind::maskscondition, 30}, {puzzlemix::kind::masks, 15},      {puzzlemix::kind::zerodigits, 15},
    {puzzlemix::kind::somerows, 15},       {puzzlemix::kind::threelines, 15}, {puzzlemix::kind::sparse, 15},
};

TEST_F(MixedKindsDifferentialTest, EveryKindGivesTheBruteForceSolutionsInThePlainOrder) {
    const int puzzles = EnvNumber("KELV_MIX_PUZZLES", 100);
    for (const kindcount& k : kinds) {
        SCOPED_TRACE(puzzlemix::KindName(k.kind));
        CheckKind(k.kind, 1000 * static_cast<uint64_t>(k.kind), std::max(1, puzzles * k.share / 100));
    }
}

// The examples of each kind at their smallest: a three-letter square, a
// letter puzzle whose every shown digit is a letter, a one-digit
// multiplicand under a long multiplier, masks beside a condition digit that
// a letter may hold.
TEST_F(MixedKindsDifferentialTest, HandPickedKinds) {
    const puzzlemix::puzzle cases[] = {
        {puzzlemix::kind::square, 0, {"AB", "AB", {"***", "***"}, "****"}, {"AB", "AB", "***", "*** ", "****"}, "", 37, 37},
        {puzzlemix::kind::alphametic, 0, {"A*", "BC", {"*A", "C*"}, "**A"}, {"A*", "BC", "*A", "C* ", "**A"}, "", 17, 23},
        {puzzlemix::kind::longmultiplier, 0, {"3", "*****", {}, "*1*3*"}, {"3", "*****", "*1*3*"}, "", 3, 10378},
        {puzzlemix::kind::maskscondition, 0, {"A*", "*B", {"A**", "**"}, "****", 4}, {"A*", "*B", "A**", "** ", "****"}, "4", 27, 38},
    };
    for (const puzzlemix::puzzle& p : cases) {
        if (!Check(p)) ADD_FAILURE() << "too big: " << puzzlemix::Describe(p);
    }
}

}  // namespace
