// The checks after reading: lengths, leading zeros and the condition box
// (CheckLayout), and the digits the columns force (PropagateColumns,
// ForceDigit, UnifyCells). Every message is compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "expectedtexts.h"
#include "puzzle/columns.h"
#include "puzzle/reader.h"
#include "puzzletest.h"

namespace {

using lines = std::vector<std::string>;
using bindings = std::vector<std::pair<int, int>>;  // (letter index, digit)

// Sets both tables together, the letter's digit and the mark that the digit is taken, so that they
// agree as after a binding made by ForceDigit. {{1, 4}} gives B the digit 4. Call it after
// ResetLetters, which drops earlier bindings.
void Bind(const bindings& b) {
    for (auto [letter, digit] : b) {
        app.puzzle.letterdigit[letter] = digit;
        app.puzzle.digitused[digit] = 1;
    }
}

std::string Stars(int n) { return std::string(n, '*'); }

// ---- CheckLayout ----

struct layoutcase {
    const char* why;
    lines problem;
    std::string condition;
    // The return value is 1 on failure however many messages were printed; two short partials
    // still give 1.
    int rc;
    lines messages;
    int conditiondigit;  // 5 means untouched: every case starts from the condition 5
    // NUL goes with conditiondigit -1 for an empty box. A full-width digit is stored as its ASCII
    // character, so the bytes 82 56 end as 7 and '7'.
    char conditionchar;
};

void PrintTo(const layoutcase& c, std::ostream* os) { *os << c.why; }

class Layout : public PuzzleTest, public testing::WithParamInterface<layoutcase> {};

TEST_P(Layout, ChecksRowsAndCondition) {
    const layoutcase& c = GetParam();
    // The preset tells an untouched condition from one that was read: a check that stops early
    // leaves the 5, while an empty box overwrites it with -1.
    app.puzzle.conditiondigit = 5;
    app.puzzle.conditionchar = '5';
    TypeProblem(c.problem, c.condition);
    ASSERT_EQ(ReadProblem(), 0) << testing::PrintToString(ResultLines());
    EXPECT_EQ(CheckLayout(), c.rc);
    EXPECT_EQ(ResultLines(), c.messages);
    EXPECT_EQ(app.puzzle.conditiondigit, c.conditiondigit);
    EXPECT_EQ(app.puzzle.conditionchar, c.conditionchar);
}

using namespace want;

// The untouched 5 shows which errors stop the checks before the condition is read: an empty row, a
// leading zero, a row or partial that is too long. A partial that is too short is reported and the
// checks go on, so two of them print two messages and the 7 is still stored. A partial may have as
// many cells as the multiplicand or one more, but 18 stays the ceiling: under an 18-cell
// multiplicand, a 19-cell partial is refused.
INSTANTIATE_TEST_SUITE_P(Rows, Layout, testing::Values(
    layoutcase{"blank product", {"12", "3", "   "}, "", 1, {emptyrow}, 5, '5'},
    layoutcase{"blank multiplier", {"12", "  ", "36"}, "", 1, {emptyrow}, 5, '5'},
    layoutcase{"18-cell multiplicand", {Stars(18), "*", Stars(18)}, "", 0, {}, -1, 0},
    layoutcase{"19-cell multiplicand", {Stars(19), "*", Stars(18)}, "", 1, {rowtoolong}, 5, '5'},
    layoutcase{"19-cell product", {Stars(18), "*", Stars(19)}, "", 1, {rowtoolong}, 5, '5'},
    layoutcase{"multiplicand 0", {"0", "5", "0"}, "", 1, {leadingzero}, 5, '5'},
    layoutcase{"multiplier 05", {"12", "05", "60"}, "", 1, {leadingzero}, 5, '5'},
    layoutcase{"product 036", {"12", "3", "036"}, "", 1, {leadingzero}, 5, '5'},
    layoutcase{"product 0 passes", {"*", "*", "0"}, "", 0, {}, -1, 0},
    layoutcase{"partial products may begin with 0", {"12", "13", "036", "12 ", "156"}, "", 0, {}, -1, 0},
    layoutcase{"partial of a + 1 cells", {"***", "**", "****", "*** ", "*****"}, "", 0, {}, -1, 0},
    layoutcase{"two short partials, condition still read", {"****", "**", "**", "** ", "****"}, "7", 1,
               {partialtooshort, partialtooshort}, 7, '7'},
    layoutcase{"short then long partial", {"***", "**", "**", "***** ", "*******"}, "7", 1,
               {partialtooshort, partialtoolong}, 5, '5'},
    layoutcase{"partial of 19 cells", {Stars(18), "**", Stars(19), Stars(17) + " ", Stars(18)}, "", 1,
               {partialtoolong}, 5, '5'},
    layoutcase{"short partial and a bad condition", {"***", "**", "**", "*** ", "*****"}, "x", 1,
               {partialtooshort, badcondition}, 5, '5'}));

// Blanks, line breaks and full-width spaces around the condition are dropped, and exactly one
// digit must remain. A break between two digits is not at an edge, so 7 and 8 on two lines fail.
// Any refused text leaves the earlier condition as it was.
INSTANTIATE_TEST_SUITE_P(Condition, Layout, testing::Values(
    layoutcase{"empty", {"12", "3", "36"}, "", 0, {}, -1, 0},
    layoutcase{"ASCII 7", {"12", "3", "36"}, "7", 0, {}, 7, '7'},
    layoutcase{"ASCII 0", {"12", "3", "36"}, "0", 0, {}, 0, '0'},
    layoutcase{"full-width 7", {"12", "3", "36"}, "\x82\x56", 0, {}, 7, '7'},
    layoutcase{"full-width 0", {"12", "3", "36"}, "\x82\x4F", 0, {}, 0, '0'},
    layoutcase{"digit with blanks and a line break", {"12", "3", "36"}, " 7\r\n", 0, {}, 7, '7'},
    layoutcase{"digit between full-width spaces", {"12", "3", "36"}, "\x81\x40" "9\x81\x40", 0, {}, 9, '9'},
    layoutcase{"only a line break", {"12", "3", "36"}, "\r\n", 0, {}, -1, 0},
    layoutcase{"two digits", {"12", "3", "36"}, "12", 1, {badcondition}, 5, '5'},
    layoutcase{"a letter", {"12", "3", "36"}, "a", 1, {badcondition}, 5, '5'},
    layoutcase{"two lines", {"12", "3", "36"}, "7\r\n8", 1, {badcondition}, 5, '5'},
    layoutcase{"full-width letter", {"12", "3", "36"}, "\x82\x60", 1, {badcondition}, 5, '5'},
    layoutcase{"two full-width digits", {"12", "3", "36"}, "\x82\x56\x82\x56", 1, {badcondition}, 5, '5'},
    layoutcase{"lone lead byte", {"12", "3", "36"}, "\x82", 1, {badcondition}, 5, '5'},
    layoutcase{"minus one", {"12", "3", "36"}, "-1", 1, {badcondition}, 5, '5'}));

struct lengthcase {
    lines problem;  // the product is appended
    int productlength;
    // Empty means the length passes; the tests derive the expected return value from this.
    lines messages;
};

using ColumnChecks = PuzzleTest;

// A three-digit by two-digit product has 4 digits (100 x 10 = 1000) or 5 (999 x 99 = 98901).
// Without partial rows to go by, the check lets one cell more on either side pass, so only 2 and 7
// fail here.
TEST_F(ColumnChecks, ProductLengthWithoutPartials) {
    // a = 3, b = 2: lengths 3 to 6 pass.
    const lengthcase cases[] = {
        {{"***", "**"}, 2, {want::producttooshort}}, {{"***", "**"}, 3, {}}, {{"***", "**"}, 4, {}},
        {{"***", "**"}, 5, {}}, {{"***", "**"}, 6, {}}, {{"***", "**"}, 7, {want::producttoolong}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.productlength);
        // The cases share one fixture. Without this, the message printed for length 2 would still
        // be in the pane when length 3 expects none.
        window.Clear(memo::Memo3);
        lines problem = c.problem;
        problem.push_back(Stars(c.productlength));
        TypeProblem(problem);
        ASSERT_EQ(ReadProblem(), 0);
        EXPECT_EQ(CheckLayout(), c.messages.empty() ? 0 : 1);
        EXPECT_EQ(ResultLines(), c.messages);
    }
}

// The last partial row now sets the limits: its 4 cells and the one blank to their right span 5
// columns, and the sum can carry into one more. Length 4, which passes without partials, is
// therefore too short here.
TEST_F(ColumnChecks, ProductLengthWithPartials) {
    // b = 2 and a last partial row of 4 cells: lengths 5 and 6 pass.
    const lines head = {"***", "**", "***", "**** "};
    const lengthcase cases[] = {
        {head, 4, {want::producttooshort}}, {head, 5, {}}, {head, 6, {}}, {head, 7, {want::producttoolong}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.productlength);
        window.Clear(memo::Memo3);
        lines problem = c.problem;
        problem.push_back(Stars(c.productlength));
        TypeProblem(problem);
        ASSERT_EQ(ReadProblem(), 0);
        EXPECT_EQ(CheckLayout(), c.messages.empty() ? 0 : 1);
        EXPECT_EQ(ResultLines(), c.messages);
    }
}

// ---- ForceDigit and UnifyCells ----

struct forcecase {
    const char* why;
    // Both are characters: d is '0' to '9', unlike the integer digits in the bindings.
    char cell, d;
    bindings before;
    int rc;
    char after;
    std::string errors;
    // -1 means the letter has no digit. On a conflict both stay as they were before the call.
    int letterA, letterB;  // letterdigit after the call
};

TEST_F(ColumnChecks, ForceDigitCases) {
    // The expected text for digit 7 is made from the one for 0. No trail byte of a CP932 character
    // is 0x30, so replacing that byte cannot damage a double-byte character.
    std::string sevenexpected = want::zeroexpected;
    for (char& ch : sevenexpected)
        if (ch == '0') ch = '7';
    const forcecase cases[] = {
        {"hidden cell", '*', '0', {}, 0, '0', "", -1, -1},
        {"already the digit", '0', '0', {}, 0, '0', "", -1, -1},
        {"another digit", '5', '0', {}, 1, '5', want::zeroexpected, -1, -1},
        {"the digit goes into the message", '5', '7', {}, 1, '5', sevenexpected, -1, -1},
        {"free letter, free digit", 'B', '0', {}, 0, '0', "", -1, 0},
        {"free letter, digit held by A", 'B', '0', {{0, 0}}, 1, 'B', want::zeroletterconflict, 0, -1},
        {"letter bound to the digit", 'B', '0', {{1, 0}}, 0, '0', "", -1, 0},
        {"letter bound to another digit", 'B', '0', {{1, 4}}, 1, 'B', want::zeroletterconflict, -1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Bindings outlive a call. The case with a free letter gives B the digit 0, and the next
        // one expects B unbound, so each case must start from empty tables.
        ResetLetters();
        Bind(c.before);
        char cell = c.cell;
        EXPECT_EQ(ForceDigit(cell, c.d), c.rc);
        // A successful call turns the cell into the digit, even where it held a bound letter; a
        // conflict returns 1 and leaves the cell as it was.
        EXPECT_EQ(cell, c.after);
        EXPECT_EQ(app.puzzle.columnerrors, c.errors);
        EXPECT_EQ(app.puzzle.letterdigit[0], c.letterA);
        EXPECT_EQ(app.puzzle.letterdigit[1], c.letterB);
    }
    // A fresh binding marks its digit as taken.
    ResetLetters();
    // The loop compares only letterdigit, so the opposite table, from digit to taken mark, is
    // checked here on a letter with no earlier binding.
    char cell = 'C';
    ForceDigit(cell, '0');
    EXPECT_EQ(app.puzzle.digitused[0], 1);
}

struct unifycase {
    const char* why;
    char p, q;
    bindings before;
    int rc;
    char pafter, qafter;
    std::string errors;
    int letterA;
};

// A hidden cell takes whatever the other holds, on either side. A letter meeting a digit is bound
// to it and both cells become the digit, unless the letter has another digit or the digit another
// letter. Two different letters conflict even when both are free, because different letters stand
// for different digits. After a conflict neither cell has changed.
TEST_F(ColumnChecks, UnifyCellsCases) {
    const unifycase cases[] = {
        {"same digit", '5', '5', {}, 0, '5', '5', "", -1},
        {"same letter", 'A', 'A', {}, 0, 'A', 'A', "", -1},
        {"hidden takes a digit", '*', '6', {}, 0, '6', '6', "", -1},
        {"hidden takes a letter", '*', 'B', {}, 0, 'B', 'B', "", -1},
        {"digit fills hidden", '6', '*', {}, 0, '6', '6', "", -1},
        {"two digits", '4', '6', {}, 1, '4', '6', want::digitsdiffer, -1},
        {"two letters", 'A', 'B', {}, 1, 'A', 'B', want::lettersdiffer, -1},
        {"free letter takes a free digit", 'A', '6', {}, 0, '6', '6', "", 6},
        {"digit then free letter", '6', 'A', {}, 0, '6', '6', "", 6},
        {"free letter, digit held by B", 'A', '6', {{1, 6}}, 1, 'A', '6', want::letterconflict, -1},
        {"letter bound to the digit", 'A', '6', {{0, 6}}, 0, '6', '6', "", 6},
        {"letter bound to another digit", '6', 'A', {{0, 3}}, 1, '6', 'A', want::letterconflict, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ResetLetters();
        Bind(c.before);
        char p = c.p, q = c.q;
        EXPECT_EQ(UnifyCells(p, q), c.rc);
        EXPECT_EQ(p, c.pafter);
        EXPECT_EQ(q, c.qafter);
        EXPECT_EQ(app.puzzle.columnerrors, c.errors);
        EXPECT_EQ(app.puzzle.letterdigit[0], c.letterA);
    }
}

// ---- PropagateColumns ----

struct columncase {
    const char* why;
    lines problem;
    bindings before;  // letters already bound in this solve
    std::string multiplier, product;  // cells afterwards
    std::string errors;
    // The product as a number once all its cells are digits, counted after forcing: 15* becomes
    // 156 and gives 156, while a remaining star or letter, as in A56, gives 0.
    int64_t productvalue;
};

void PrintTo(const columncase& c, std::ostream* os) { *os << c.why; }

class Columns : public PuzzleTest, public testing::WithParamInterface<columncase> {};

// Two deductions are exercised. Under 1*3, the rows 369 and 123 with two right blanks leave no row
// for the tens digit, so it must be 0. The product's last cell must equal that of the first
// partial row, 9, but only when that row has no right blank: with multiplier 10 the product 12*
// keeps its star.
TEST_P(Columns, ForceAndUnify) {
    const columncase& c = GetParam();
    TypeProblem(c.problem);
    ASSERT_EQ(ReadProblem(), 0) << testing::PrintToString(ResultLines());
    ASSERT_EQ(CheckLayout(), 0) << testing::PrintToString(ResultLines());
    // The bindings go in after the read and the layout checks and before the columns are worked,
    // so they act as letters already settled when the first digit is forced.
    Bind(c.before);
    // The return value is 0 even where digits conflict; conflicts show only in columnerrors, which
    // can hold several messages one after another.
    EXPECT_EQ(PropagateColumns(), 0);
    EXPECT_EQ(Cells(multiplierrow), c.multiplier);
    EXPECT_EQ(Cells(productrow), c.product);
    EXPECT_EQ(app.puzzle.columnerrors, c.errors);
    EXPECT_EQ(app.puzzle.productvalue, c.productvalue);
}

// "\x82\x77" is Ｘ and "\x82\x78" Ｙ: masks.
INSTANTIATE_TEST_SUITE_P(Problems, Columns, testing::Values(
    columncase{"hidden multiplier digit of a missing row", {"123", "1*3", "369", "123  ", "*****"}, {},
               "103", "****9", "", 0},
    columncase{"masked multiplier digit of a missing row", {"123", "1\x82\x77" "3", "369", "123  ", "12669"}, {},
               "103", "12669", "", 12669},
    columncase{"masked digit, 0 already held", {"123", "1\x82\x77" "3", "369", "123  ", "12669"}, {{1, 0}},
               "1A3", "12669", want::zeroletterconflict, 12669},
    columncase{"hidden units of the product", {"12", "13", "36", "12 ", "15*"}, {}, "13", "156", "", 156},
    columncase{"units digits differ", {"12", "13", "36", "12 ", "154"}, {}, "13", "154", want::digitsdiffer, 154},
    columncase{"masked units of the product", {"12", "13", "36", "12 ", "15\x82\x77"}, {}, "13", "156", "", 156},
    columncase{"only the compared cell takes the digit", {"12", "13", "36", "12 ", "\x82\x77" "5\x82\x77"}, {},
               "13", "A56", "", 0},
    columncase{"two different masks", {"12", "13", "3\x82\x78", "12 ", "15\x82\x77"}, {}, "13", "15B",
               want::lettersdiffer, 0},
    columncase{"multiplier ending in 0", {"12", "10", "12 ", "12*"}, {}, "10", "12*", "", 0},
    columncase{"two conflicts on one line", {"12", "1\x82\x77" "3", "36", "12  ", "1234"}, {{1, 0}}, "1A3",
               "1234", want::zeroletterconflict + want::digitsdiffer, 1234},
    columncase{"no partial products", {"12", "3", "36"}, {}, "3", "36", "", 36},
    columncase{"no partial products, hidden product", {"12", "3", "3*"}, {}, "3", "3*", "", 0},
    columncase{"eighteen nines", {Stars(9), Stars(9), std::string(18, '9')}, {}, Stars(9), std::string(18, '9'), "",
               999999999999999999}));

// Forcing writes to the working cells and leaves the cells as read alone, so the typed puzzle can
// still be told from what was deduced. In 1*66* only the last star becomes 9, from 369; the inner
// one stays hidden, since just the units column is compared.
TEST_F(ColumnChecks, ForcedDigitsLeaveReadCellsAsRead) {
    TypeProblem({"123", "1*3", "369", "123  ", "1*66*"});
    ASSERT_EQ(ReadProblem(), 0);
    ASSERT_EQ(CheckLayout(), 0);
    PropagateColumns();
    EXPECT_EQ(Cells(multiplierrow), "103");
    EXPECT_EQ(ReadCells(multiplierrow), "1*3");
    EXPECT_EQ(Cells(productrow), "1*669");
    EXPECT_EQ(ReadCells(productrow), "1*66*");
}

}  // namespace
