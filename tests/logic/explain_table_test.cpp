// Hand-made puzzles, each with the rule its explanation must use and a step
// it must print (sentences written here in UTF-8, compared as CP932).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/logicrating.h"
#include "core/appstate.h"
#include "logic/explain.h"
#include "logic/explaintext.h"
#include "core/cp932.h"
#include "support/fixture.h"

namespace {

struct handmade {
    const char* name;
    std::vector<std::string> lines;
    std::string condition;
    rulekind rule;            // a rule the main line must use
    const char* step;         // a sentence the main line must print (UTF-8)
    explainend end;
    int splits;               // -1: any
};

const handmade puzzles[] = {
    // The 5 makes the first row end in 0 or 5, the rows' high digits must
    // add up to the product's 2, 0, 1, and 22** = *** x 5 fixes the
    // multiplicand's first digit.
    {"ABC x D5",
     {"***", "*5", "22**", "**** ", "2011*"},
     "",
     rulekind::digit,
     "1段目の部分積の百の位は、被乗数の百の位と乗数の一の位の積に下からの繰り上がり2を足した一の位：被乗数の百の位は4。",
     explainend::solved,
     0},
    {"the same puzzle's units column",
     {"***", "*5", "22**", "**** ", "2011*"},
     "",
     rulekind::units,
     "1段目の部分積の一の位は、被乗数の一の位と乗数の一の位の積の一の位：1段目の部分積の一の位は0か5、1段目の部分積の十の位への繰り上がりは0～4。",
     explainend::solved,
     0},
    {"a zero digit",
     {"***", "4*5", "615", "492  ", "*****"},
     "",
     rulekind::zero,
     "2段目の部分積がないので、乗数の十の位は0。",
     explainend::solved,
     0},
    {"a square by masks",
     {"AB", "AB", "**B", "*** ", "**AB"},
     "",
     rulekind::units,
     "1段目の部分積の一の位は、被乗数の一の位と乗数の一の位の積の一の位：文字Bは1・5・6のどれか、1段目の部分積の十の位への繰り上がりは0～3。",
     explainend::solved,
     -1},
    {"a letter pair",
     {"B*", "A2", "1*C", "*B* ", "B0*C"},
     "",
     rulekind::letters,
     "文字AとBは8か9のどちらかなので、ほかの文字はそのどちらでもない：文字Cは4か6。",
     explainend::solved,
     0},
    {"division by a known multiplier",
     {"8*8", "27", "****", "***6 ", "228*6"},
     "",
     rulekind::bounds,
     "積は22806～22896、乗数は27なので、割り算で被乗数は845～848：被乗数の十の位は4。",
     explainend::solved,
     0},
    {"casting out nines",
     {"***", "3*", "***", "6** ", "*3*5"},
     "",
     rulekind::nines,
     "九去法：積の数字の和を9で割った余りは、被乗数と乗数の余りの積の余りに等しい：積の十の位は5、積の千の位は6。",
     explainend::solved,
     0},
    {"casting out elevens",
     {"6**", "32", "1***", "19** ", "20*88"},
     "",
     rulekind::elevens,
     "十一去法：積を11で割った余り（一の位から交互に足し引き）は、被乗数と乗数の余りの積の余りに等しい：積の百の位は2。",
     explainend::solved,
     0},
    // Each row alone leaves the multiplicand open; one multiplicand for both
    // rows at once fixes the digits the first split used to try.
    {"two rows of one multiplicand",
     {"***", "9*", "7**", "**** ", "***33"},
     "",
     rulekind::digit,
     "1段目の部分積と2段目の部分積は同じ被乗数に乗数の一の位と乗数の十の位を掛けたものなので、二つを一の位から同時にたどると：乗数の一の位は1か3、被乗数の一の位は1か3、2段目の部分積の一の位は7か9、被乗数の十の位は2・4・6のどれか、2段目の部分積の十の位は0・6・8のどれか、被乗数の百の位は2か7、2段目の部分積の百の位は1・5・6・8のどれか、2段目の部分積の千の位は2か6。",
     explainend::solved,
     0},
    {"several solutions",
     {"***", "**", "2**", "21* ", "2***"},
     "",
     rulekind::units,
     nullptr,
     explainend::several,
     -1},
};

class ExplainTable : public KelvatroTest {};

TEST_F(ExplainTable, EachPuzzleUsesItsRuleAndPrintsItsStep) {
    for (const handmade& p : puzzles) {
        SCOPED_TRACE(p.name);
        explanation e;
        ASSERT_TRUE(ExplainProblemLines(p.lines, p.condition, e, {}));
        EXPECT_EQ(e.end, p.end);
        if (p.splits >= 0) {
            EXPECT_EQ(e.splits, p.splits);
        }
        EXPECT_TRUE((e.rulesused >> static_cast<int>(p.rule)) & 1) << Cp932ToUtf8(RuleNames(e.rulesused));
        if (!p.step) continue;
        const std::string wanted = Utf8ToCp932(p.step);
        bool printed = false;
        for (const logicstep& step : e.steps)
            if (step.depth == 0 && step.kind == stepkind::rule && step.rule == p.rule && step.sentence == wanted) printed = true;
        std::string all;
        for (const std::string& line : ExplanationLines(e)) all += Cp932ToUtf8(line) + "\n";
        EXPECT_TRUE(printed) << all;
    }
}

// The several-solution puzzle says so, naming the cell whose digits each
// lead to a solution, and the explanation ends with the difficulty.
TEST_F(ExplainTable, SeveralSolutionsAreSaid) {
    explanation e;
    ASSERT_TRUE(ExplainProblemLines({"***", "**", "2**", "21* ", "2***"}, "", e, {}));
    ASSERT_EQ(e.end, explainend::several);
    const std::vector<std::string> lines = ExplanationLines(e);
    ASSERT_GE(lines.size(), 2u);
    // Of its fifteen solutions, some have the multiplier's tens digit 1, some 2.
    EXPECT_EQ(Cp932ToUtf8(lines[lines.size() - 2]), "解が複数あります。乗数の十の位が1・2のどれでも解があります。");
    EXPECT_EQ(Cp932ToUtf8(lines.back()).rfind("難易度：場合分け", 0), 0u);
}

// A puzzle whose columns contradict each other at once has no solution, and
// the explanation says which cell ran out of digits.
TEST_F(ExplainTable, AContradictionWithoutAssumptionMeansNoSolution) {
    explanation e;
    ASSERT_TRUE(ExplainProblemLines({"**", "*5", "**3", "*** ", "****"}, "", e, {}));
    EXPECT_EQ(e.end, explainend::nosolution);
    EXPECT_EQ(e.splits, 0);
    ASSERT_FALSE(e.steps.empty());
    EXPECT_EQ(e.steps.back().kind, stepkind::contradiction);
}

// An explanation that runs out of rounds says so instead of a difficulty it
// did not finish measuring.
TEST_F(ExplainTable, RunningOutOfRoundsIsSaid) {
    explainlimits limits;
    limits.maxsweeps = 10;
    explanation e;
    ASSERT_TRUE(ExplainProblemLines({"AB", "AB", "**B", "*** ", "**AB"}, "", e, limits));
    EXPECT_EQ(e.end, explainend::limit);
    EXPECT_EQ(Cp932ToUtf8(EndLine(e)), "場合分けが多くなりすぎたので、ここで止めます。");
    EXPECT_NE(Cp932ToUtf8(DifficultyLine(e)).find("数えるのをやめました"), std::string::npos) << Cp932ToUtf8(DifficultyLine(e));
}

// The hint is the first step that narrows a cell, from the puzzle as given,
// and a solved puzzle's hint says it is done.
TEST_F(ExplainTable, HintIsTheFirstNarrowingStep) {
    explanation e;
    ASSERT_TRUE(ExplainProblemLines({"***", "*5", "22**", "**** ", "2011*"}, "", e, {}));
    logicstep hint;
    logicboard board;
    ASSERT_TRUE(HintPuzzle(app.puzzle, hint, board));
    EXPECT_EQ(hint.kind, stepkind::rule);
    EXPECT_EQ(hint.rule, rulekind::units);
    EXPECT_EQ(Cp932ToUtf8(hint.sentence),
              "1段目の部分積の一の位は、被乗数の一の位と乗数の一の位の積の一の位：1段目の部分積の一の位は0か5、1段目の部分積の十の位への繰り上がりは0～4。");

    ASSERT_TRUE(ExplainProblemLines({"447", "45", "2235", "1788 ", "20115"}, "", e, {}));
    ASSERT_TRUE(HintPuzzle(app.puzzle, hint, board));
    EXPECT_EQ(Cp932ToUtf8(hint.sentence), "すべての数字が決まりました。解は一つです。");
}

}  // namespace
