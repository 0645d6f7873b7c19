// The explanation never lies: on generated puzzles solved by the search, no
// step removes a digit that some solution the search listed uses there (in a
// case split, some solution agreeing with the branch's assumptions), no
// branch it calls a contradiction holds a solution, and where it says it
// solved the puzzle, the search found exactly that one solution.
//
// A few hundred puzzles by default; a long run:
//   KELV_LOGIC_PUZZLES=20000 ./logic_tests --gtest_filter='ExplainSoundness*'
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/appstate.h"
#include "logic/explain.h"
#include "solver/solutions.h"
#include "support/envnumber.h"
#include "support/fixture.h"
#include "support/puzzlegen.h"
#include "support/solvechain.h"

namespace {

// The digit a solution puts in a cell.
int DigitOf(const solutionvec& s, cellplace cell) {
    // Place 0 is the ones digit, so each division drops one digit from the right: for a value of
    // 156 and place 1, 156 / 10 = 15 and 15 % 10 = 5. A place beyond the value's length gives 0.
    int64_t v = SolutionValue(s, cell.row);
    for (int i = 0; i < cell.place; ++i) v /= 10;
    return static_cast<int>(v % 10);
}

// One guess of a case split: `var` indexes the board's vars, `digit` is the value the branch gives
// it.
struct assumption {
    int var;
    int digit;
};

class ExplainSoundness : public KelvatroTest {
protected:
    // Whether a solution agrees with every assumption of the branch.
    bool Agrees(const logicboard& b, const solutionvec& s, const std::vector<assumption>& chain) {
        // An empty chain agrees with every solution, so outside a case split each step is held
        // against the whole list.
        for (const assumption& a : chain)
            if (DigitOf(s, b.vars[static_cast<std::size_t>(a.var)].cell) != a.digit) return false;
        return true;
    }

    // Checks every step against the search's list; returns the number of
    // narrowings checked.
    int CheckSteps(const std::string& what, const explanation& e, const std::vector<solutionvec>& solutions) {
        const logicboard& b = e.start;
        std::vector<assumption> chain;
        int checked = 0;
        for (const logicstep& step : e.steps) {
            // `depth` is how many assumptions still hold at this step, so the resize drops those
            // of branches already left: with two in the chain, a step of depth 1 keeps the first.
            // The min stops a larger depth from growing the chain with zero-filled assumptions
            // nobody made.
            chain.resize(static_cast<std::size_t>(std::min<int>(step.depth, static_cast<int>(chain.size()))));
            if (step.kind == stepkind::assume) {
                // An assumption is a guess, not a deduction: other solutions may use other digits
                // there, so it only joins the chain and is not checked as a removal.
                chain.push_back({step.narrowed[0].var, LowestDigit(step.narrowed[0].after)});
                continue;
            }
            for (const solutionvec& s : solutions) {
                // A step inside a branch may rule out solutions that differ from its assumptions;
                // only those that agree can refute it.
                if (!Agrees(b, s, chain)) continue;
                if (step.kind == stepkind::contradiction) {
                    ADD_FAILURE() << what << ": a branch called a contradiction holds " << s.multiplicand << " x "
                                  << s.multiplier << " (" << step.sentence.size() << "-byte step)";
                    return checked;
                }
                for (const narrowing& n : step.narrowed) {
                    const logicvar& v = b.vars[static_cast<std::size_t>(n.var)];
                    // Skipped before the count, so `checked` holds only real digit comparisons.
                    if (v.kind == varkind::zero) continue;
                    ++checked;
                    // `after` is the set of digits left, so the solution's digit must still be in
                    // it.
                    if (!HasDigit(n.after, DigitOf(s, v.cell))) {
                        ADD_FAILURE() << what << ": rule " << static_cast<int>(step.rule) << " removed digit "
                                      << DigitOf(s, v.cell) << " from row " << int(v.cell.row) << " place "
                                      << int(v.cell.place) << ", used by " << s.multiplicand << " x " << s.multiplier;
                        return checked;
                    }
                }
            }
        }
        return checked;
    }
};

struct generatedcase {
    const char* name;
    puzzlegen::shape shape;
};

const generatedcase cases[] = {
    {"3x2", {3, 2, true, 2, -1, 0.7, 0, false, false}},
    {"4x3", {4, 3, true, 3, -1, 0.75, 0, false, false}},
    {"3x3 zeros", {3, 3, true, 2, -1, 0.7, 0, false, true}},
    {"4x2 masks", {4, 2, true, 3, -1, 0.6, 2, false, false}},
    {"3x3 masks condition", {3, 3, true, 2, -1, 0.65, 3, true, false}},
    {"3x2 three lines", {3, 2, false, 2, -1, 0.6, 0, false, false}},
    {"4x2 three lines masks", {4, 2, false, 3, -1, 0.5, 2, true, false}},
    {"5x3 condition", {5, 3, true, 4, -1, 0.8, 0, true, false}},
};

TEST_F(ExplainSoundness, NoStepRemovesADigitTheSearchUses) {
    // With 320 puzzles and 8 shapes this is 320 / 8 + 1 = 41 seeds each; the + 1 keeps at least
    // one seed per shape when the number asked for is below 8.
    const int perShape = EnvNumber("KELV_LOGIC_PUZZLES", 320) / static_cast<int>(std::size(cases)) + 1;
    int several = 0, unique = 0, solvedclaims = 0, narrowings = 0;
    for (const generatedcase& c : cases) {
        for (int seed = 1; seed <= perShape; ++seed) {
            const puzzlecells cells = puzzlegen::Generate(static_cast<uint64_t>(seed), c.shape);
            // Shape name and seed are the two inputs of Generate, so a failure message is enough
            // to build the same puzzle again.
            const std::string what = std::string(c.name) + " seed " + std::to_string(seed) + ": " + puzzlegen::Describe(cells);
            // A negative condition means none and is typed as an empty text; otherwise it is a
            // single digit.
            const std::string condition = cells.condition >= 0 ? std::string(1, static_cast<char>('0' + cells.condition)) : "";
            if (SolveTyped(window, puzzlegen::TypedLines(cells), condition) != 0) continue;
            const std::size_t total = SolutionTotal();
            if (total > 20000) continue;  // the check walks the list for every step
            std::vector<solutionvec> solutions;
            for (std::size_t i = 0; i < total; ++i) solutions.push_back(SolutionAt(i));

            explanation e;
            // Reads app.puzzle, so it has to follow SolveTyped for the same cells.
            ASSERT_TRUE(ExplainPuzzle(app.puzzle, e)) << what;
            narrowings += CheckSteps(what, e, solutions);
            // ADD_FAILURE in CheckSteps does not end the test; this does. It also sees an EXPECT
            // that failed on an earlier puzzle.
            if (HasFailure()) return;
            if (total == 1) ++unique;
            if (total > 1) ++several;
            switch (e.end) {
                case explainend::solved:
                    ++solvedclaims;
                    // Must be an ASSERT: the next lines read solutions[0], which does not exist
                    // when the list is empty.
                    ASSERT_EQ(total, 1u) << what;
                    EXPECT_EQ(RowValue(e.final, multiplicandrow), solutions[0].multiplicand) << what;
                    EXPECT_EQ(RowValue(e.final, multiplierrow), solutions[0].multiplier) << what;
                    break;
                case explainend::several: EXPECT_GT(total, 1u) << what; break;
                case explainend::nosolution: EXPECT_EQ(total, 0u) << what; break;
                case explainend::stalled:
                case explainend::limit: ADD_FAILURE() << what << ": unbounded splits should decide it"; break;
            }
            // The converse of the solved case above: a single solution must also be recognised as
            // such.
            if (total == 1) {
                EXPECT_EQ(e.end, explainend::solved) << what;
            }
        }
    }
    // Skipped puzzles count nowhere, so these floors keep the test from passing on next to no
    // evidence. This one grows with the run: at 41 seeds per shape, at least 42 puzzles need
    // several solutions.
    EXPECT_GT(several, perShape) << "too few puzzles with several solutions to say much";
    EXPECT_GT(unique, 10);
    EXPECT_GT(narrowings, 1000);
    RecordProperty("several", several);
    RecordProperty("solved", solvedclaims);
}

}  // namespace
