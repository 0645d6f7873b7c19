// The notes of a composed puzzle, line by line, for each way it can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/compose.h"
#include "core/cp932.h"
#include "logic/steps.h"

namespace {

// Request and puzzle are filled in by hand and the composer is not run, so the figures need not
// belong to a real puzzle and the wording can be tested alone.
struct notescase {
    const char* name;
    composerequest request;
    composedpuzzle puzzle;
    std::vector<std::string> expected;  // UTF-8
};

void PrintTo(const notescase& c, std::ostream* os) { *os << c.name; }

composerequest Request(int64_t a, int64_t b, uint64_t seed) {
    composerequest r;
    r.multiplicand = a;
    r.multiplier = b;
    r.seed = seed;
    return r;
}

// Sets what every case states. The masked digit count and the condition keep their defaults, and a
// case that needs them sets them afterwards.
composedpuzzle Puzzle(bool partials, int shown, int cells, int64_t steps, bool capped, bool decided) {
    composedpuzzle p;
    p.partials = partials;
    p.shown = shown;
    p.cells = cells;
    p.plainsteps = steps;
    p.plaincapped = capped;
    p.decidedbycolumns = decided;
    return p;
}

// A function rather than a constant table, because cases change single fields after the common
// ones are set.
std::vector<notescase> Cases() {
    std::vector<notescase> cases;
    {
        notescase c{"FromDigitCounts", Request(680126, 5657, 2026), Puzzle(true, 11, 48, 4251, false, false), {}};
        // The drawn counts add "（桁数 6×4 から）" to the first line. The other cases leave them at
        // their defaults, and the phrase is absent.
        c.request.drawnmultiplicanddigits = 6;
        c.request.drawnmultiplierdigits = 4;
        c.expected = {"kelvatro-compose: 680126 × 5657（桁数 6×4 から）、乱数の種 2026", "部分積あり、覆面 0、条件なし",
                      "見える数字 11（48 マス中）、どれか一つでも隠すと解が複数になる",
                      "難しさ: 通常探索 4251 手、列の規則だけでは決まらない"};
        cases.push_back(c);
    }
    {
        // The step count is marked as capped, so the note says "手超", more than that many, where
        // the other cases say "手".
        notescase c{"MasksAndCondition", Request(62817, 394, 7), Puzzle(true, 9, 30, 20000000, true, false), {}};
        c.request.masks = 3;
        c.request.style = maskstyle::kanji;
        // The condition is held twice, as a number in the request and as text in the puzzle, and
        // the two have to agree.
        c.request.condition = 8;
        // Fewer than the three allowed, so the note must give both numbers: "覆面 2（3 まで".
        c.puzzle.maskeddigits = 2;
        c.puzzle.condition = "8";
        c.expected = {"kelvatro-compose: 62817 × 394、乱数の種 7", "部分積あり、覆面 2（3 まで、漢字）、条件 *≠8",
                      "見える数字 9（30 マス中）、どれか一つでも隠すと解が複数になる（8 は隠さない: 隠れたマスに 8 は入らない）",
                      "難しさ: 通常探索 20000000 手超、列の規則だけでは決まらない"};
        cases.push_back(c);
    }
    {
        // The multiplier has two digits, so the missing partial rows come from the request and the
        // note says "部分積なし".
        notescase c{"ThreeLinesAsked", Request(7351, 46, 5), Puzzle(false, 4, 14, 12, false, true), {}};
        c.request.threelines = true;
        c.request.masks = 1;
        c.request.style = maskstyle::fullwidth;
        c.expected = {"kelvatro-compose: 7351 × 46、乱数の種 5", "三行（部分積なし）、覆面 0（1 まで、全角英字）、条件なし",
                      "見える数字 4（14 マス中）、どれか一つでも隠すと解が複数になる",
                      "難しさ: 通常探索 12 手、列の規則だけで全桁が決まる"};
        cases.push_back(c);
    }
    {
        // Three lines again, but not asked for: the reason given must be the one-digit multiplier.
        notescase c{"OneDigitMultiplier", Request(58213, 7, 6), Puzzle(false, 3, 12, 40, false, false), {}};
        c.request.masks = 2;
        c.puzzle.maskeddigits = 1;
        c.expected = {"kelvatro-compose: 58213 × 7、乱数の種 6", "三行（乗数が1桁）、覆面 1（2 まで、半角英字）、条件なし",
                      "見える数字 3（12 マス中）、どれか一つでも隠すと解が複数になる",
                      "難しさ: 通常探索 40 手、列の規則だけでは決まらない"};
        cases.push_back(c);
    }
    return cases;
}

class ComposerNotes : public ::testing::TestWithParam<notescase> {};

TEST_P(ComposerNotes, SayHowThePuzzleWasMadeInJapanese) {
    const notescase& c = GetParam();
    std::vector<std::string> decoded;
    // Decoded before comparing, so that a failure shows readable Japanese. The whole list is
    // compared, which also catches a missing or an extra line.
    for (const std::string& line : ComposeNotes(c.request, c.puzzle)) decoded.push_back(DecodeCp932(line).value_or("(not CP932)"));
    EXPECT_EQ(decoded, c.expected);
}

// The explanation's difficulty is worded as the search's line ("難しさ: ",
// numbers set off by blanks, "、" between the parts), and a composition held
// to a depth says why digits stay.
TEST(ComposerLogicNotes, WordTheExplanationAsTheSearchLine) {
    struct logiccase {
        // rules is a set of bits, one for each rulekind, at the position of its enum value. An
        // empty set leaves out the part about the rules used.
        int splits, depth, rules;
        // When true, the line says only that counting stopped after this many splits; the depth
        // and rules of that row do not appear.
        bool capped;
        // -1 stands for no limit and adds no second line. Zero and a positive depth each have a
        // sentence of their own.
        int maxdepth;
        std::vector<std::string> expected;
    } cases[] = {
        {2, 1, (1 << static_cast<int>(rulekind::leading)) | (1 << static_cast<int>(rulekind::column)), false, -1,
         {"難しさ: 場合分け 2 回、深さ 1、使った規則 先頭の桁・積の列の足し算"}},
        {0, 0, 1 << static_cast<int>(rulekind::leading), false, 0,
         {"難しさ: 場合分け 0 回、深さ 0、使った規則 先頭の桁", "場合分けなしに規則だけで解けるように数字を残しています。"}},
        {0, 0, 0, false, -1, {"難しさ: 場合分け 0 回、深さ 0"}},
        {5000, 3, 1, true, 2,
         {"難しさ: 場合分け 5000 回超で数えるのをやめた", "場合分けの深さ2までで規則が解けるように数字を残しています。"}},
    };
    for (const logiccase& c : cases) {
        composedpuzzle p;
        p.logicsplits = c.splits;
        p.logicdepth = c.depth;
        p.logicrules = c.rules;
        p.logiccapped = c.capped;
        std::vector<std::string> decoded;
        // The depth asked for is passed beside the puzzle, which holds only the depth reached.
        for (const std::string& line : LogicNotes(p, c.maxdepth)) decoded.push_back(DecodeCp932(line).value_or("(not CP932)"));
        EXPECT_EQ(decoded, c.expected);
    }
}

// Cases() runs while the tests are being registered, and each case's name becomes the suffix of
// its test.
INSTANTIATE_TEST_SUITE_P(Made, ComposerNotes, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
