// The composer, checked from outside its loop: every composed puzzle is
// solved by the solve command and must have exactly one solution, the
// multiplication it was made from; hiding any one more shown digit must give
// a second solution; the same seed must give the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "compose/compose.h"
#include "files/problemfile.h"
#include "puzzle/sjistext.h"
#include "shell/solve.h"
#include "solver/solutions.h"
#include "shell/unique.h"
#include "support/fixture.h"
#include "support/solvechain.h"

namespace {

// A row of the table that drives both Composer tests. Request copies every field except the name
// into a composerequest. The name becomes the test's suffix, so it must be unique and hold only
// characters that gtest accepts in test names.
struct composecase {
    const char* name;
    int64_t multiplicand, multiplier;
    bool threelines;
    // An upper bound, not a target: the test accepts a puzzle with fewer masks.
    int masks;
    maskstyle style;
    // The digit that no hidden cell may hold, or -1 for none. Zero is a real condition, so code
    // that reads this must test for >= 0 and not for non-zero.
    int condition;
    uint64_t seed;
};

// The first two rows differ only in the seed. Others aim at special shapes: 4321 x 2003 has two
// zero digits and so only two partial rows, and 58213 x 7 has no partial rows although three lines
// are not asked for. The ComposerState tests use row 0 as an ordinary puzzle that can be composed.
const composecase cases[] = {
    {"SixByFour", 834219, 5763, false, 0, maskstyle::ascii, -1, 1},
    {"SixByFourOtherSeed", 834219, 5763, false, 0, maskstyle::ascii, -1, 2},
    {"ZeroMultiplierDigits", 4321, 2003, false, 0, maskstyle::ascii, -1, 3},
    {"MultiplierEndingInZero", 97531, 860, false, 0, maskstyle::ascii, -1, 4},
    {"ThreeLines", 7351, 46, true, 0, maskstyle::ascii, -1, 5},
    {"OneDigitMultiplier", 58213, 7, false, 0, maskstyle::ascii, -1, 6},
    {"AsciiMasks", 62817, 394, false, 2, maskstyle::ascii, -1, 7},
    {"FullWidthMasks", 62817, 394, false, 3, maskstyle::fullwidth, -1, 8},
    {"KanjiMasks", 3141592, 2653, false, 4, maskstyle::kanji, -1, 9},
    {"Condition", 271828, 1828, false, 0, maskstyle::ascii, 8, 10},
    {"ConditionThreeLines", 57721, 566, true, 0, maskstyle::ascii, 7, 11},
    {"MasksConditionZeros", 905103, 4007, false, 2, maskstyle::kanji, 0, 12},
    {"NineBySeven", 918273645, 5647382, false, 0, maskstyle::ascii, -1, 13},
};

// The cells of a problem line (a double-byte mask counts as one) and its right blanks.
struct linecells {
    // Strings rather than chars, because a mask may take two bytes. Cell j then lines up with
    // digit j of the number written out.
    std::vector<std::string> cells;
    int blanks = 0;
};

// "21* " gives the cells 2, 1, * and one blank. Only blanks at the right are taken off; one
// anywhere else would become a cell of its own. A line of nothing but blanks gives no cells.
linecells SplitLine(const std::string& line) {
    linecells split;
    std::size_t end = line.size();
    while (end > 0 && line[end - 1] == ' ') --end;
    split.blanks = static_cast<int>(line.size() - end);
    for (std::size_t pos = 0; pos < end;) {
        // The second byte of a CP932 character can have the value of an ASCII character, so both
        // bytes are taken together and the second is never looked at alone.
        std::size_t width = IsLeadByte(static_cast<unsigned char>(line[pos])) ? 2 : 1;
        split.cells.push_back(line.substr(pos, width));
        pos += width;
    }
    return split;
}

// The notes' "乱数の種 " before the seed.
const std::string seedmark = "\x97\x90\x90\x94\x82\xCC\x8E\xED ";

bool IsShownDigit(const std::string& cell) { return cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9'; }

// Goes through a real temporary file because WriteProblem writes to a FILE*. The stream starts
// empty, so its position after writing is the length to read back.
std::string FileBytes(const composedpuzzle& puzzle) {
    std::FILE* file = std::tmpfile();
    WriteProblem(file, puzzle.notes, puzzle.problem, puzzle.condition);
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    // C requires a repositioning call between writing to a stream and reading from it; this one
    // also goes back to the first byte.
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

// How many solutions the normal search finds, counting up to two.
int SolutionsUpToTwo(headlesswindow& window, const std::vector<std::string>& lines, const std::string& condition) {
    // The limit belongs to the whole application, so it is kept here and put back below, whether
    // the search ended normally or with a full list.
    const std::size_t limit = app.solutions.limit;
    app.solutions.limit = 2;
    int found = 0;
    try {
        // A solve command that returns non-zero counts as no solution, which makes a caller
        // expecting 2 fail.
        if (SolveTyped(window, lines, condition) != 0) found = 0;
        else found = static_cast<int>(SolutionTotal());
    } catch (const solutionlistfull&) {
        // A full list arrives as an exception, not as a total. It means that the search was not
        // short of solutions, so it counts as two.
        found = 2;
    }
    app.solutions.limit = limit;
    return found;
}

composerequest Request(const composecase& c) {
    composerequest request;
    request.multiplicand = c.multiplicand;
    request.multiplier = c.multiplier;
    request.threelines = c.threelines;
    request.masks = c.masks;
    request.style = c.style;
    request.condition = c.condition;
    request.seed = c.seed;
    return request;
}

// The multiplication written out in full: multiplicand, multiplier, the
// partial products of the non-zero digits (when there are partial rows), product.
std::vector<std::string> WrittenOut(const composecase& c, bool partials) {
    const std::string multiplier = std::to_string(c.multiplier);
    std::vector<std::string> full = {std::to_string(c.multiplicand), multiplier};
    if (partials) {
        for (std::size_t k = 0; k < multiplier.size(); ++k) {
            // Takes the multiplier's digits from the right, the order of the partial rows. For
            // 4321 x 2003 the 3 gives 12963, the two zeros give no row, the 2 gives 8642, and the
            // product 8654963 follows.
            int d = multiplier[multiplier.size() - 1 - k] - '0';
            if (d != 0) full.push_back(std::to_string(c.multiplicand * d));
        }
    }
    full.push_back(std::to_string(c.multiplicand * c.multiplier));
    return full;
}

class Composer : public KelvatroTest, public ::testing::WithParamInterface<composecase> {};

// Solves the puzzle first, then compares its cells with the multiplication written out, and last
// hides digits one by one. The last part solves again in the same window, so everything read from
// the first solve has to be checked before it.
TEST_P(Composer, TheOneSolutionIsTheMultiplicationAndNoShownDigitCanGo) {
    const composecase& c = GetParam();
    composedpuzzle puzzle;
    ASSERT_EQ(ComposePuzzle(Request(c), puzzle), composeend::done);
    const std::string condition = c.condition >= 0 ? std::string(1, static_cast<char>('0' + c.condition)) : "";
    EXPECT_EQ(puzzle.condition, condition);

    // The solve command, as the window's Solve button runs it.
    TypeProblem(puzzle.problem, puzzle.condition);
    ASSERT_EQ(SolveProblem(), solveend::searched);
    // Exactly one solution is needed before the pane is read: the lines checked next are then that
    // solution and not the first of several.
    ASSERT_EQ(app.solutioncount, 1);
    const std::vector<std::string>& shown = window.Lines(memo::Memo2);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], std::to_string(c.multiplicand));
    EXPECT_EQ(shown[1], "X  " + std::to_string(c.multiplier));

    // Partial rows unless three lines were asked for (or the multiplier has
    // one digit); partial row k carries k right blanks.
    const bool partials = !c.threelines && c.multiplier >= 10;
    const std::vector<std::string> full = WrittenOut(c, partials);
    // Fatal, because the loops below use an index into the written-out lines for the puzzle's
    // lines too.
    ASSERT_EQ(puzzle.problem.size(), full.size());

    // Masks stand for whole digits: one digit per mask, one mask per digit,
    // no masked digit left showing; a hidden cell never holds the condition digit.
    std::map<std::string, char> maskdigit;
    // The reverse of maskdigit. One map alone would miss half the rule: mask to digit catches a
    // mask over both 7 and 3, digit to mask catches a 7 under two different masks.
    std::map<char, std::string> digitmask;
    for (std::size_t i = 0; i < full.size(); ++i) {
        linecells split = SplitLine(puzzle.problem[i]);
        ASSERT_EQ(split.cells.size(), full[i].size()) << "line " << i;
        for (std::size_t j = 0; j < split.cells.size(); ++j) {
            const std::string& cell = split.cells[j];
            const char digit = full[i][j];
            if (IsShownDigit(cell)) {
                EXPECT_EQ(cell[0], digit);
            } else if (cell == "*") {
                // Without a condition this compares a digit with -1 and so holds for every cell.
                EXPECT_NE(digit - '0', c.condition) << "a hidden cell holds the condition digit";
            } else {
                // emplace leaves an existing entry alone and returns it, so the comparison is with
                // the first digit seen under this mask. A mask met over 7 and later over 3
                // compares 7 with 3 and fails.
                EXPECT_EQ(maskdigit.emplace(cell, digit).first->second, digit) << "a mask on two digits";
                EXPECT_EQ(digitmask.emplace(digit, cell).first->second, cell) << "a digit under two masks";
            }
        }
    }
    EXPECT_LE(static_cast<int>(maskdigit.size()), c.masks);
    // A second pass, because a digit may show in a line above the first cell that masks it. Only
    // after the whole puzzle has been read does digitmask know every masked digit.
    for (std::size_t i = 0; i < full.size(); ++i) {
        linecells split = SplitLine(puzzle.problem[i]);
        for (std::size_t j = 0; j < split.cells.size(); ++j)
            if (IsShownDigit(split.cells[j])) {
                EXPECT_EQ(digitmask.count(full[i][j]), 0u) << "a masked digit shows";
            }
    }

    // Local minimality, by the normal search: hiding any one shown digit
    // (except the condition digit, which a hidden cell may not hold) lets in
    // a second solution.
    for (std::size_t i = 0; i < puzzle.problem.size(); ++i) {
        linecells split = SplitLine(puzzle.problem[i]);
        for (std::size_t j = 0; j < split.cells.size(); ++j) {
            if (!IsShownDigit(split.cells[j]) || split.cells[j][0] - '0' == c.condition) continue;
            // A fresh copy for each cell, so that one digit is hidden at a time and the others
            // keep showing.
            std::vector<std::string> lines = puzzle.problem;
            std::string line;
            // Rebuilt cell by cell: after a double-byte mask, j is no longer the byte position in
            // the line.
            for (std::size_t q = 0; q < split.cells.size(); ++q) line += q == j ? "*" : split.cells[q];
            // The right blanks give a partial row its column. Without them the changed puzzle
            // would be a different multiplication layout, not the same one with a digit hidden.
            lines[i] = line + std::string(static_cast<std::size_t>(split.blanks), ' ');
            EXPECT_EQ(SolutionsUpToTwo(window, lines, puzzle.condition), 2) << "line " << i << " cell " << j;
        }
    }
}

// Compares the written files, so notes, problem and condition are all covered. The seed must also
// stand in the notes, where a reader can find it to compose the puzzle again.
TEST_P(Composer, TheSameSeedGivesTheSameFile) {
    const composecase& c = GetParam();
    composedpuzzle first, second;
    ASSERT_EQ(ComposePuzzle(Request(c), first), composeend::done);
    ASSERT_EQ(ComposePuzzle(Request(c), second), composeend::done);
    EXPECT_EQ(FileBytes(first), FileBytes(second));
    EXPECT_NE(FileBytes(first).find(seedmark + std::to_string(c.seed)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, Composer, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

using ComposerState = KelvatroTest;

// Solves a problem with at least two solutions first. A composed puzzle has one, so a count left
// behind by the composer would show.
TEST_F(ComposerState, ComposingLeavesTheLastSolveAsItWas) {
    TypeProblem({"***", "**", "2**", "21* ", "2***"});
    SolveProblem();
    const int32_t count = app.solutioncount;
    ASSERT_GE(count, 2);
    const std::size_t total = SolutionTotal();
    // Copied into a string, so that later changes to the row cannot change what it is compared
    // with.
    const std::string cells = app.puzzle.rows[productrow].cells;

    composedpuzzle puzzle;
    ASSERT_EQ(ComposePuzzle(Request(cases[0]), puzzle), composeend::done);
    EXPECT_EQ(app.window, &window);
    EXPECT_EQ(app.solutioncount, count);
    EXPECT_EQ(SolutionTotal(), total);
    EXPECT_EQ(std::string(app.puzzle.rows[productrow].cells), cells);
}

// The hook asks for a stop every time it is called, and the composer must report stopped rather
// than done for a request that it can otherwise complete.
TEST_F(ComposerState, StopEndsTheComposing) {
    composehooks hooks;
    hooks.stop = [] { return true; };
    composedpuzzle puzzle;
    EXPECT_EQ(ComposePuzzle(Request(cases[0]), puzzle, hooks), composeend::stopped);
}

TEST_F(ComposerState, UniqueCheckCountsNoneOneAndMore) {
    isolatedsolves scope;
    const std::size_t limit = app.solutions.limit;
    EXPECT_EQ(CheckUnique({"12", "3", "36"}, ""), uniqueness::one);
    EXPECT_EQ(CheckUnique({"12", "3", "37"}, ""), uniqueness::none);
    // Four solutions: 10, 11, 12 and 13 times 3 give 30, 33, 36 and 39.
    EXPECT_EQ(CheckUnique({"1*", "3", "3*"}, ""), uniqueness::several);
    // The condition rules out 10 x 3 = 30, whose hidden cells are zeros, but the other three
    // remain.
    EXPECT_EQ(CheckUnique({"1*", "3", "3*"}, "0"), uniqueness::several);
    // Two lines are no multiplication problem, which is told apart from a problem without a
    // solution.
    EXPECT_EQ(CheckUnique({"12", "3"}, ""), uniqueness::rejected);
    // The limit the check lowers comes back.
    EXPECT_EQ(app.solutions.limit, limit);
}

struct badinput {
    const char* text;
    bool digits;  // digit counts rather than a multiplication
};

TEST(ComposerInput, BadInputIsRefusedWithAMessage) {
    // The long product has 19 digits, one over the limit. Among the digit counts, 10x9 is refused
    // for its sum of 19, although each count alone would fit.
    const badinput bad[] = {{"12x", false},   {"x5", false},   {"0x5", false},  {"012x5", false},
                            {"12x05", false}, {"9999999999x999999999", false}, {"abc", false},
                            {"0x3", true},    {"5x0", true},   {"10x9", true},  {"5", true},
                            {"5x", true},     {"100x1", true}};
    for (const badinput& b : bad) {
        // Made anew for each input, so a message left by an earlier one cannot pass for this
        // one's.
        std::string error;
        int64_t x = 0, y = 0;
        int p = 0, q = 0;
        bool ok = b.digits ? ParseDigitCounts(b.text, p, q, error) : ParseMultiplication(b.text, x, y, error);
        EXPECT_FALSE(ok) << b.text;
        EXPECT_FALSE(error.empty()) << b.text;
    }
    int64_t x = 0, y = 0;
    std::string error;
    EXPECT_TRUE(ParseMultiplication("999999999x1000000000", x, y, error)) << error;  // 18 digits
    EXPECT_TRUE(ParseMultiplication("333333333333333333x3", x, y, error)) << error;   // 999...9, 18 digits
    EXPECT_FALSE(ParseMultiplication("1000000000x1000000000", x, y, error));         // 19 digits
    EXPECT_FALSE(ParseMultiplication("333333333333333334x3", x, y, error));          // 19 digits
}

// A leading zero would make the printed number shorter, so the lengths also prove that none is
// drawn. The counts 11 and 7 add up to 18, the most that the digit-count parser accepts.
TEST(ComposerInput, RandomMultiplicationHasTheDigitCounts) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
        int64_t x = 0, y = 0;
        RandomMultiplication(11, 7, seed, x, y);
        EXPECT_EQ(std::to_string(x).size(), 11u);
        EXPECT_EQ(std::to_string(y).size(), 7u);
    }
}

}  // namespace
