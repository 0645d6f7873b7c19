// Matching a number against a row's pattern, with the letter bindings it makes.
#include <string>

#include "shell/preparesolve.h"
#include "solver/match.h"
#include "solver/replay.h"
#include "solver/search.h"
#include "solver/searchrules.h"
#include "support/fixture.h"
#include "support/solvechain.h"

using Match = KelvatroTest;

TEST_F(Match, PatternMatch) {
    struct matchcase {
        const char* why;
        std::string pattern;
        int64_t value;
        int condition;
        int boundA;       // A bound before the match, -1 free
        int result;
        int afterA;       // A after the match
        int afterB;
    };
    const matchcase cases[] = {
        {"empty row takes the zero product", "", 0, -1, -1, 0, -1, -1},
        {"empty row refuses a nonzero value", "", 5, -1, -1, 1, -1, -1},
        {"zero against one hidden cell", "*", 0, -1, -1, 0, -1, -1},
        {"too short", "***", 99, -1, -1, 1, -1, -1},
        {"too long", "***", 1000, -1, -1, 1, -1, -1},
        {"hidden cells", "***", 123, -1, -1, 0, -1, -1},
        {"hidden cell holds the condition digit", "***", 123, 2, -1, 2, -1, -1},
        {"shown digits", "1*3", 123, -1, -1, 0, -1, -1},
        {"shown digit differs", "1*4", 123, -1, -1, 2, -1, -1},
        {"free letters bind", "AB*", 121, -1, -1, 0, 1, 2},
        {"letter repeats", "A*A", 121, -1, -1, 0, 1, -1},
        {"letter repeats with another digit, binding stays", "A*A", 123, -1, -1, 2, 1, -1},
        {"two letters, one digit", "AB", 11, -1, -1, 2, 1, -1},
        {"bound letter agrees", "A*", 71, -1, 7, 0, 7, -1},
        {"bound letter differs", "A*", 81, -1, 7, 2, 7, -1},
        {"digit held by a letter refuses a free one", "B*", 71, -1, 7, 2, 7, -1},
        {"a letter may hold the condition digit", "A*", 12, 1, -1, 0, 1, -1},
        {"18 digits", "******************", 999999999999999999, -1, -1, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (int target : {0, 1}) {  // a partial row, then the product
            ResetForSolve();
            FillPuzzle({"**", "**", {c.pattern, "**"}, c.pattern});
            app.puzzle.conditiondigit = c.condition;
            if (c.boundA >= 0) {
                app.puzzle.letterdigit[0] = c.boundA;
                app.puzzle.digitused[c.boundA] = 1;
            }
            int result = target == 0 ? MatchPartialRow(c.value, 0) : MatchProduct(c.value);
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(app.puzzle.letterdigit[0], c.afterA);
            EXPECT_EQ(app.puzzle.letterdigit[1], c.afterB);
            if (c.afterA >= 0) {
                EXPECT_EQ(app.puzzle.digitused[c.afterA], 1);
            }
        }
    }
}

TEST_F(Match, MaskStateRoundTrip) {
    ResetForSolve();
    int32_t letters[10], used[10];
    app.puzzle.letterdigit[3] = 4;
    app.puzzle.digitused[4] = 1;
    SaveMaskState(letters, used);
    app.puzzle.letterdigit[3] = -1;
    app.puzzle.letterdigit[5] = 9;
    app.puzzle.digitused[9] = 1;
    app.puzzle.digitused[4] = -1;
    RestoreMaskState(letters, used);
    EXPECT_EQ(app.puzzle.letterdigit[3], 4);
    EXPECT_EQ(app.puzzle.letterdigit[5], -1);
    EXPECT_EQ(app.puzzle.digitused[4], 1);
    EXPECT_EQ(app.puzzle.digitused[9], -1);
}

// A multiplicand is judged by the digits the match plan fixed for each cell
// but a letter's, then its letters by the cell rules; every candidate must
// fare as under the cell rules alone (shown digits, the cells' ranges, the
// condition digit, the leading zero) and bind its letters to the same digits.
TEST_F(Match, MultiplicandPlanJudgesAsTheCellRules) {
    struct plancase {
        const char* why;
        puzzlecells puzzle;
    };
    const plancase cases[] = {
        {"three lines", {"***", "7", {}, "****"}},
        {"partial rows bound the cells", {"***", "**", {"***", "****"}, "*****"}},
        {"shown digits and a condition digit", {"*4*", "*3", {"****", "***"}, "*****", 5}},
        {"a shown leading digit", {"3**", "*", {}, "****", 0}},
        {"a letter twice", {"A*A", "*", {}, "****"}},
        {"a leading letter and a letter beside a bounded cell", {"AB*", "**", {"***", "****"}, "*****"}},
        {"a letter and a condition digit", {"*A*", "*3", {"****", "***"}, "*****", 5}},
    };
    struct verdict {
        bool accepted;
        std::vector<int32_t> letters;
        bool operator==(const verdict&) const = default;
    };
    for (const plancase& c : cases) {
        SCOPED_TRACE(c.why);
        ResetForSolve();
        FillPuzzle(c.puzzle);
        app.puzzle.conditiondigit = c.puzzle.condition;
        ASSERT_EQ(PrepareForSearch(), preparation::ready);
        int32_t letters[maxmasks], used[10];
        SaveMaskState(letters, used);
        auto judge = [&](int64_t m) {
            verdict v{PlainAcceptsMultiplicand(m), {}};
            if (v.accepted) {
                v.letters.assign(app.puzzle.letterdigit, app.puzzle.letterdigit + maxmasks);
                v.letters.insert(v.letters.end(), app.puzzle.digitused, app.puzzle.digitused + 10);
            }
            RestoreMaskState(letters, used);
            return v;
        };
        std::vector<verdict> byrules;
        for (int64_t m = 0; m <= 1000; ++m) byrules.push_back(judge(m));
        matchplanscope plan;
        ASSERT_TRUE(app.matches.multiplicandfixed);
        int accepted = 0;
        for (int64_t m = 0; m <= 1000; ++m) {
            const verdict& expected = byrules[static_cast<std::size_t>(m)];
            EXPECT_TRUE(judge(m) == expected) << m;
            accepted += expected.accepted;
        }
        EXPECT_GT(accepted, 0);
        EXPECT_LT(accepted, 1000);
    }
}

// The replay tests a chosen multiplier digit against its partial row's
// range by multiplying; the plain search divides the range by the
// multiplicand. Both must take the same digits.
TEST_F(Match, MultiplierDigitRangeByProductAgreesWithDivision) {
    const puzzlecells cases[] = {
        {"***", "**", {"***", "****"}, "*****"},
        {"*4*", "*3", {"****", "***"}, "*****", 5},
        {"2**", "**", {"7**", "5**"}, "*****"},
        {"**", "***", {"1**", "**", "9*"}, "****"},
    };
    auto holds = [](digitrange r, int x) { return x >= r.low && x <= r.high; };
    for (const puzzlecells& c : cases) {
        ResetForSolve();
        FillPuzzle(c);
        app.puzzle.conditiondigit = c.condition;
        ASSERT_EQ(PrepareForSearch(), preparation::ready);
        const puzzledata& pz = app.puzzle;
        int differences = 0, inside = 0, outside = 0;
        for (int64_t m = 1; m <= 1000; ++m) {
            for (int k = 0; k < pz.rows[multiplierrow].length; ++k) {
                for (int x = 0; x <= 9; ++x) {
                    const bool divided = holds(MultiplierDigitRange(pz, m, k), x);
                    differences += divided != holds(MultiplierDigitRangeHolding(pz, m, m * x, k), x);
                    (divided ? inside : outside) += 1;
                }
            }
        }
        EXPECT_EQ(differences, 0) << c.multiplicand << " x " << c.multiplier;
        EXPECT_GT(inside, 0);
        EXPECT_GT(outside, 0);
    }
}

// The cell rule in its two forms: the replay's one-digit test takes exactly
// the digits the plain search's walk offers, for every kind of cell, with
// and without the range held against a bound letter; a free letter taken is
// bound to the digit, and to nothing where it is refused.
TEST_F(Match, OneDigitCellRuleTakesWhatTheWalkOffers) {
    const struct {
        const char* why;
        char cell;
        digitrange range;
        int condition;
    } cases[] = {
        {"a shown digit, outside the range", '7', {1, 5}, -1},
        {"a star in the range", '*', {2, 8}, -1},
        {"a star less the condition digit", '*', {0, 9}, 4},
        {"a free letter, other letters holding 3 and 6", 'B', {1, 9}, -1},
        {"a bound letter inside the range", 'A', {0, 9}, -1},
        {"a bound letter outside the range", 'A', {0, 5}, -1},
        {"an empty range", '*', {1, 0}, -1},
    };
    for (const auto& c : cases) {
        for (bool boundinrange : {false, true}) {
            ResetForSolve();
            puzzledata& pz = app.puzzle;
            pz.conditiondigit = c.condition;
            pz.letterdigit[0] = 6, pz.digitused[6] = 1;  // A holds 6
            pz.letterdigit[2] = 3, pz.digitused[3] = 1;  // C holds 3
            uint16_t offered = 0;
            ForEachCellDigit(pz, c.cell, c.range, boundinrange, [&](int x) { offered |= static_cast<uint16_t>(1u << x); });
            uint16_t taken = 0;
            for (int x = 0; x <= 9; ++x) {
                int32_t letters[10], used[10];
                SaveMaskState(letters, used);
                const bool takes = TakeCellDigit(pz, c.cell, x, c.range, boundinrange);
                if (takes) taken |= static_cast<uint16_t>(1u << x);
                if (c.cell == 'B') {
                    EXPECT_EQ(pz.letterdigit[1], takes ? x : -1) << c.why << ", digit " << x;
                }
                RestoreMaskState(letters, used);
            }
            EXPECT_EQ(taken, offered) << c.why << (boundinrange ? ", bound held to the range" : "");
        }
    }
}
