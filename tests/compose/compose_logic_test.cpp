// The composer held to the explanation: with --logic-only every puzzle it
// makes is solved by the rules without a case split, with --max-depth N with
// splits nested at most N deep, and every puzzle's notes carry the
// explanation's difficulty.
#include <gtest/gtest.h>

#include <string>

#include "compose/compose.h"
#include "compose/logicrating.h"
#include "core/cp932.h"
#include "shell/unique.h"
#include "support/fixture.h"

namespace {

class ComposeLogic : public KelvatroTest {};

struct depthcase {
    int multiplicanddigits, multiplierdigits, masks, maxdepth;
};

TEST_F(ComposeLogic, PuzzlesStayWithinTheDepthAsked) {
    const depthcase cases[] = {{4, 3, 0, 0}, {5, 3, 2, 0}, {6, 4, 0, 1}, {4, 2, 0, 0}};
    for (const depthcase& c : cases) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            composerequest request;
            RandomMultiplication(c.multiplicanddigits, c.multiplierdigits, seed, request.multiplicand, request.multiplier);
            request.seed = seed;
            request.masks = c.masks;
            request.maxdepth = c.maxdepth;
            composedpuzzle puzzle;
            ASSERT_EQ(ComposePuzzle(request, puzzle), composeend::done);
            SCOPED_TRACE(std::to_string(request.multiplicand) + " x " + std::to_string(request.multiplier));
            EXPECT_TRUE(puzzle.logicsolved);
            EXPECT_LE(puzzle.logicdepth, c.maxdepth);
            if (c.maxdepth == 0) {
                EXPECT_EQ(puzzle.logicsplits, 0);
            }
            isolatedsolves scope;
            EXPECT_EQ(CheckUnique(puzzle.problem, puzzle.condition), uniqueness::one);
            explainlimits limits;
            limits.maxdepth = c.maxdepth;
            explanation e;
            ASSERT_TRUE(ExplainProblemLines(puzzle.problem, puzzle.condition, e, limits));
            EXPECT_EQ(e.end, explainend::solved);
        }
    }
}

// Without a limit the notes still say how hard the rules find it, and a
// puzzle held to the rules alone says why its digits stay.
TEST_F(ComposeLogic, NotesCarryTheDifficulty) {
    composerequest request;
    request.multiplicand = 680126;
    request.multiplier = 5657;
    request.seed = 2026;
    composedpuzzle free, held;
    ASSERT_EQ(ComposePuzzle(request, free), composeend::done);
    request.maxdepth = 0;
    ASSERT_EQ(ComposePuzzle(request, held), composeend::done);
    const std::string line = Cp932ToUtf8(free.notes.back());
    EXPECT_EQ(line.rfind("難しさ: 場合分け " + std::to_string(free.logicsplits) + " 回、深さ " + std::to_string(free.logicdepth), 0), 0u) << line;
    EXPECT_EQ(Cp932ToUtf8(held.notes.back()), "場合分けなしに規則だけで解けるように数字を残しています。");
    EXPECT_EQ(Cp932ToUtf8(held.notes[held.notes.size() - 2]).rfind("難しさ: 場合分け 0 回、深さ 0、使った規則 ", 0), 0u);
}

}  // namespace
