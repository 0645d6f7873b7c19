// The whole Solve command against a brute force. Random multiplications with
// cells hidden, digits masked and sometimes a condition are typed into the
// problem pane in a random mix of ASCII and full-width characters, solved by
// Button1Click through the in-memory window, and the solution list and the
// reported count are compared with every (multiplicand, multiplier) pair that
// a direct enumeration accepts. Every case comes from a fixed seed, so a
// failure names the seed that reproduces it.
//
// The default run is a few hundred puzzles in a few seconds. A long run:
//   KELV_FULLSOLVE_PUZZLES=20000 KELV_FULLSOLVE_FREE=6 ./solver_tests --gtest_filter='FullSolveDifferential*'
// (KELV_FULLSOLVE_FREE is the most free cells or letters of the multiplicand
// and the multiplier together, which bounds the brute force at 10^FREE pairs.)
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/texts.h"
#include "shell/solve.h"
#include "solver/solutions.h"
#include "support/bruteforce.h"
#include "support/envnumber.h"
#include "support/fixture.h"
#include "support/puzzlegen.h"
#include "support/puzzlemix.h"

namespace {

using bruteforce::pair;

// The units column before the search: the product's last cell and that of
// the first partial product hold the same digit, and a hidden one of the two
// takes what the other shows. It is shown from then on, so the condition no
// longer applies to it (the column checks work this way; see
// ConditionSkipsAUnitsCellTheColumnsDecide below).
puzzlecells UnifyUnitsColumn(puzzlecells c) {
    if (c.partials.empty() || c.partials[0].empty()) return c;
    char& p = c.product.back();
    char& q = c.partials[0].back();
    if (p == '*') p = q;
    else if (q == '*') q = p;
    return c;
}

// How a puzzle is typed: each cell in ASCII or full width at random, masks as
// kanji or as ASCII symbols in either form, blanks as spaces or full-width
// spaces, sometimes blanks at the left, sometimes no right blanks at all.
struct typist {
    puzzlegen::generator& g;
    std::map<char, std::pair<std::string, std::string>> maskforms;  // letter -> (ASCII form or "", double-byte form)

    static std::string FullWidthDigit(char d) { return std::string{'\x82', static_cast<char>(0x4F + (d - '0'))}; }

    void PickMasks() {
        // Kanji 甲乙丙丁戊 and the symbols x, ?, @, - (ｘ, ？, ＠, ー).
        const std::pair<std::string, std::string> pool[] = {
            {"", "\x8D\x62"}, {"", "\x89\xB3"}, {"", "\x95\xB8"}, {"", "\x92\x9A"}, {"", "\x95\xE8"},
            {"x", "\x82\x98"}, {"?", "\x81\x48"}, {"@", "\x81\x97"}, {"-", "\x81\x5B"},
        };
        std::vector<int> order(std::size(pool));
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[g.Below(static_cast<int>(i))]);
        for (int l = 0; l < 9; ++l) maskforms['A' + l] = pool[order[l]];
    }
    std::string Blank() { return g.Chance(0.5) ? " " : "\x81\x40"; }
    std::string Cell(char c) {
        const bool wide = g.Chance(0.4);
        if (c >= '0' && c <= '9') return wide ? FullWidthDigit(c) : std::string(1, c);
        if (c == '*') return wide ? "\x81\x96" : "*";
        const auto& forms = maskforms.at(c);
        return (wide || forms.first.empty()) ? forms.second : forms.first;
    }
    std::string Row(const std::string& cells, int rightblanks) {
        std::string line;
        for (int i = g.Below(4) == 0 ? 1 + g.Below(2) : 0; i > 0; --i) line += Blank();
        for (char c : cells) line += Cell(c);
        for (int i = 0; i < rightblanks; ++i) line += Blank();
        return line;
    }
    std::vector<std::string> Lines(const puzzlecells& c) {
        bool allpresent = true;
        for (const auto& row : c.partials) allpresent = allpresent && !row.empty();
        const bool sequential = allpresent && g.Chance(0.3);
        std::vector<std::string> lines{Row(c.multiplicand, 0), Row(c.multiplier, 0)};
        for (std::size_t k = 0; k < c.partials.size(); ++k) {
            if (!c.partials[k].empty()) lines.push_back(Row(c.partials[k], sequential ? 0 : static_cast<int>(k)));
        }
        lines.push_back(Row(c.product, 0));
        return lines;
    }
};

struct fullsolvecase {
    uint64_t seed;
    puzzlegen::shape shape;
    puzzlecells cells;
    std::vector<std::string> lines;
    std::string condition;
    searchengine engine;
};

// A small puzzle whose brute force stays within 10^freelimit pairs.
fullsolvecase MakeCase(uint64_t seed, int freelimit) {
    for (uint64_t attempt = 0;; ++attempt) {
        fullsolvecase fc;
        fc.seed = seed * 1000003 + attempt;
        puzzlegen::generator g{fc.seed ^ 0x5DEECE66Dull};
        puzzlegen::shape& s = fc.shape;
        s.n = 1 + g.Below(6);
        s.m = 1 + g.Below(4);
        s.partials = s.m > 1 && g.Below(4) != 0;
        s.zerodigits = g.Below(3) == 0;
        s.masks = g.Below(4);
        s.condition = g.Below(3) == 0;
        s.hide = 0.3 + 0.6 * g.Below(100) / 100.0;
        s.hiddenmultiplicand = g.Below(s.n + 1);
        s.hiddenmultiplier = g.Below(s.m + 1);
        fc.cells = puzzlegen::Generate(fc.seed, s);
        if (puzzlemix::FreeFactorCells(fc.cells) > freelimit) continue;  // log10 of the brute force's work
        typist t{g, {}};
        t.PickMasks();
        fc.lines = t.Lines(fc.cells);
        if (fc.cells.condition >= 0) {
            fc.condition = g.Chance(0.5) ? std::string(1, static_cast<char>('0' + fc.cells.condition))
                                         : " " + std::string(1, static_cast<char>('0' + fc.cells.condition)) + " ";
        }
        const searchengine engines[] = {searchengine::chosen, searchengine::plain, searchengine::columns};
        fc.engine = engines[g.Below(3)];
        return fc;
    }
}

class FullSolveDifferential : public KelvatroTest {
protected:
    void SetUp() override {
        KelvatroTest::SetUp();
        app.gate.pumpinterval = 64;
    }

    // Solves one case through the window; returns a description of the first disagreement, or "".
    std::string Check(const fullsolvecase& fc) {
        window.SetLines(memo::Memo1, fc.lines);
        window.SetText(memo::Memo4, fc.condition);
        app.engine = fc.engine;
        const solveend end = SolveProblem();
        const std::vector<pair> expected = bruteforce::Solve(UnifyUnitsColumn(fc.cells));

        std::vector<pair> found;
        for (std::size_t i = 0; i < SolutionTotal(); ++i) {
            const solutionvec& s = SolutionAt(i);
            const int64_t a = SolutionValue(s, multiplicandrow), b = SolutionValue(s, multiplierrow);
            if (SolutionNumber(i) != static_cast<int32_t>(i + 1)) return "record " + std::to_string(i) + " misnumbered";
            if (SolutionValue(s, productrow) != a * b) return "record " + std::to_string(i) + " has a wrong product";
            found.emplace_back(a, b);
        }
        std::sort(found.begin(), found.end());
        if (std::adjacent_find(found.begin(), found.end()) != found.end()) return "a solution recorded twice";

        // Column checks may refuse a puzzle that has no solution; never one that has.
        if (end != solveend::searched) {
            return expected.empty() ? "" : "refused before the search with " + std::to_string(expected.size()) + " solutions";
        }
        if (found != expected) {
            std::string text = "solver " + std::to_string(found.size()) + ", brute force " + std::to_string(expected.size());
            for (const pair& p : expected)
                if (!std::binary_search(found.begin(), found.end(), p))
                    text += "; missed " + std::to_string(p.first) + " x " + std::to_string(p.second);
            for (const pair& p : found)
                if (!std::binary_search(expected.begin(), expected.end(), p))
                    text += "; wrong " + std::to_string(p.first) + " x " + std::to_string(p.second);
            return text;
        }
        if (app.solutioncount != static_cast<int32_t>(expected.size())) return "solutioncount differs";
        const std::string verdict = expected.empty()      ? msgnosolution
                                    : expected.size() == 1 ? msgunique
                                                           : std::to_string(expected.size()) + msgsolutioncount;
        const auto& result = ResultLines();
        if (std::find(result.begin(), result.end(), verdict) == result.end()) return "result pane lacks the verdict";
        return "";
    }
};

TEST_F(FullSolveDifferential, TypedPuzzlesSolveToTheBruteForceSolutions) {
    const int count = EnvNumber("KELV_FULLSOLVE_PUZZLES", 400);
    const int freelimit = EnvNumber("KELV_FULLSOLVE_FREE", 4);
    int withsolutions = 0, several = 0;
    for (int i = 0; i < count; ++i) {
        const fullsolvecase fc = MakeCase(static_cast<uint64_t>(i), freelimit);
        const std::string difference = Check(fc);
        EXPECT_EQ(difference, "") << "case " << i << " (seed " << fc.seed << ", engine "
                                  << static_cast<int>(fc.engine) << "): " << puzzlegen::Describe(fc.cells);
        withsolutions += app.solutioncount > 0;
        several += app.solutioncount > 1;
    }
    // The generated puzzles are true multiplications: most have a solution (a
    // condition may rule out the true one), and a fair share have several.
    EXPECT_GT(withsolutions, count * 3 / 4);
    EXPECT_GT(several, count / 10);
}

// Shapes that the generated cases reach only rarely, through every engine.
TEST_F(FullSolveDifferential, EdgeShapesThroughEveryEngine) {
    const std::vector<std::vector<std::string>> problems = {
        {"*", "*0*", "**", "**  ", "1***"},   // one-digit multiplicand, a zero multiplier digit
        {"*", "*", "*"},                      // the smallest puzzle
        {"*", "**", "*", "* ", "**"},         // one-digit partial products
        {"**", "A0A", "A**", "***  ", "****"},  // a letter on both sides of a zero digit
        {"9*", "9*", "***", "***", "****"},   // sequential mode, nothing shifted
    };
    for (const auto& lines : problems) {
        for (searchengine engine : {searchengine::chosen, searchengine::plain, searchengine::columns}) {
            fullsolvecase fc;
            fc.lines = lines;
            fc.engine = engine;
            // The cells as the brute force reads them: blanks gone, a missing row for each shift.
            fc.cells.multiplicand = lines[0];
            fc.cells.multiplier = lines[1];
            fc.cells.product = lines.back();
            if (lines.size() > 3) {
                for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
                    const std::string& line = lines[i];
                    const std::size_t shift = line.size() - line.find_last_not_of(' ') - 1;
                    bool sequential = true;
                    for (std::size_t j = 2; j + 1 < lines.size(); ++j) sequential = sequential && lines[j].back() != ' ';
                    const std::size_t row = sequential ? i - 2 : shift;
                    while (fc.cells.partials.size() < row) fc.cells.partials.push_back("");
                    fc.cells.partials.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
                }
            }
            EXPECT_EQ(Check(fc), "") << lines[0] << " x " << lines[1] << ", engine " << static_cast<int>(engine);
        }
    }
}

// A hidden cell that the units column decides becomes a shown digit before
// the search, like a hidden multiplier cell above a missing partial product
// that becomes 0. The condition covers the cells still hidden, the same cells
// the uniqueness analyses count, so a condition they propose keeps its promise.
// Here the units cell of "A**" shows the product's 2, and * != 2 does not
// exclude 27 x 346 = 9342.
TEST_F(FullSolveDifferential, ConditionSkipsAUnitsCellTheColumnsDecide) {
    TypeProblem({"2*", "*46", "A**", "*08 ", "81  ", "9342"}, "2");
    EXPECT_EQ(SolveProblem(), solveend::searched);
    ASSERT_EQ(app.solutioncount, 1);
    EXPECT_EQ(SolutionValue(SolutionAt(0), multiplicandrow), 27);
    EXPECT_EQ(SolutionValue(SolutionAt(0), multiplierrow), 346);
    EXPECT_EQ(ResultLines().at(1), msgunique);
}

}  // namespace
