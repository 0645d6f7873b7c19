// Search preparation: digit bounds, value ranges, and the binding of the
// letters that the column checks decided.
#include <string>

#include "solver/prepare.h"
#include "support/fixture.h"
#include "support/solvechain.h"

namespace {

int High(const puzzlerow& row, int j) { return row.cellbounds[j][0]; }
int Low(const puzzlerow& row, int j) { return row.cellbounds[j][1]; }

puzzlerow& Row(int r) { return app.puzzle.rows[r]; }

}  // namespace

using Prepare = KelvatroTest;

TEST_F(Prepare, CellBoundsFromShownAndHiddenCells) {
    ResetForSolve();
    FillPuzzle({"*4A", "A*", {}, "****"});
    PrepareSearch();
    const puzzlerow& a = Row(multiplicandrow);
    EXPECT_EQ(High(a, 0), 9);
    EXPECT_EQ(Low(a, 0), 1);
    EXPECT_EQ(High(a, 1), 4);
    EXPECT_EQ(Low(a, 1), 4);
    EXPECT_EQ(Low(a, 2), 0);
    const puzzlerow& b = Row(multiplierrow);
    EXPECT_EQ(Low(b, 0), 1);
    EXPECT_EQ(Low(b, 1), 1);  // every hidden multiplier cell starts at 1
    EXPECT_EQ(High(b, 1), 9);
}

TEST_F(Prepare, LongerAndShorterPartialRowsBoundTheMultiplierDigits) {
    ResetForSolve();
    FillPuzzle({"***", "**", {"***", "****"}, "*****"});
    PrepareSearch();
    const puzzlerow& b = Row(multiplierrow);
    EXPECT_EQ(Low(b, 0), 2);   // the tens digit makes a longer row
    EXPECT_EQ(High(b, 0), 9);
    EXPECT_EQ(High(b, 1), 8);  // the units digit is smaller than the tens digit
    EXPECT_EQ(Low(b, 1), 1);
    EXPECT_EQ(High(app.puzzle.partial(1), 0), 8);
    EXPECT_EQ(app.puzzle.partial(1).minvalue, 1000);
    EXPECT_EQ(app.puzzle.partial(1).maxvalue, 8999);
    EXPECT_EQ(app.puzzle.partial(0).minvalue, 100);
    EXPECT_EQ(app.puzzle.partial(0).maxvalue, 999);
    // The tens row's minimum 1000 over the highest tens digit 9 raises the
    // multiplicand's lower end to 111.
    EXPECT_EQ(Row(multiplicandrow).minvalue, 111);
    EXPECT_EQ(Row(multiplicandrow).maxvalue, 999);
    EXPECT_EQ(Low(Row(multiplicandrow), 0), 1);
    EXPECT_EQ(High(Row(multiplicandrow), 0), 9);
}

TEST_F(Prepare, MultiplicandRangeWhenTheUnitsDigitIsZero) {
    ResetForSolve();
    // Only the tens row bounds the multiplicand: 599 over the lowest digit 1
    // is the upper end; 500 over the highest digit 9 is 55, below the cells' own 100.
    FillPuzzle({"***", "*0", {"", "5**"}, "*****"});
    PrepareSearch();
    const puzzlerow& a = Row(multiplicandrow);
    EXPECT_EQ(a.minvalue, 100);
    EXPECT_EQ(a.maxvalue, 599);
    EXPECT_EQ(Low(a, 0), 1);
    EXPECT_EQ(High(a, 0), 5);
    // The empty row of the zero digit holds only the zero partial product.
    EXPECT_EQ(app.puzzle.partial(0).maxvalue, 0);

    // A row that replaces neither end leaves the multiplicand's own range, undivided.
    FillPuzzle({"2**", "*0", {"", "***"}, "*****"});
    PrepareSearch();
    EXPECT_EQ(a.minvalue, 200);
    EXPECT_EQ(a.maxvalue, 299);
    EXPECT_EQ(Low(a, 0), 2);
    EXPECT_EQ(High(a, 0), 2);
}

TEST_F(Prepare, UpperEndDividedByTheLowestDigitRoundsUp) {
    ResetForSolve();
    // Both rows are longer than the multiplicand, so both digits are at least
    // 2: the upper end is ceil(1099 / 2) = 550, the lower end 1000 / 9 = 111.
    FillPuzzle({"***", "**", {"10**", "10**"}, "*****"});
    PrepareSearch();
    const puzzlerow& a = Row(multiplicandrow);
    EXPECT_EQ(a.maxvalue, 550);
    EXPECT_EQ(a.minvalue, 111);
    EXPECT_EQ(High(a, 0), 5);
    EXPECT_EQ(Low(a, 0), 1);
}

TEST_F(Prepare, WithoutPartialRowsNoPartialRowIsTouched) {
    ResetForSolve();
    FillPuzzle({"***", "**", {"***", "****"}, "*****"});  // an earlier puzzle's rows
    app.puzzle.partial(0).cellbounds[0][0] = 42;
    app.puzzle.partial(1).maxvalue = 77;
    Row(multiplicandrow).maxvalue = 55;
    FillPuzzle({"***", "**", {}, "*****"});
    PrepareSearch();
    EXPECT_EQ(app.puzzle.partial(0).cellbounds[0][0], 42);
    EXPECT_EQ(app.puzzle.partial(1).maxvalue, 77);
    EXPECT_EQ(Row(multiplicandrow).maxvalue, 55);
    EXPECT_EQ(High(Row(multiplierrow), 1), 9);  // no partial-length rule applied
}

TEST_F(Prepare, DigitWithoutAnyValueDoesNotDivideByZero) {
    // A partial row may begin with a shown 0. Here the tens digit 1 has the
    // longer row, so the units digit gets highest 0, and the row "0***" keeps
    // the lower end attached to the units digit: the range is not divided by
    // that 0. No digit fits, and the search finds nothing.
    EXPECT_EQ(SolveTyped(window, {"***", "1*", "***", "0***", "*****"}), 0);
    EXPECT_EQ(High(Row(multiplierrow), 1), 0);
    EXPECT_EQ(Row(multiplicandrow).minvalue, 100);
    EXPECT_EQ(app.solutioncount, 0);
}

TEST_F(Prepare, BindGivenLetters) {
    struct bindcase {
        const char* why;
        puzzlecells puzzle;
        int row;                 // the cell the column checks decided
        int cell;
        char digit;
        int preboundletter;      // letter already bound before the call, -1 none
        int preboundto;
        int result;
    };
    const bindcase cases[] = {
        {"decided cell binds its letter", {"A*", "**", {}, "**A"}, productrow, 2, '5', -1, 0, 0},
        {"letter already bound to the digit", {"A*", "**", {}, "**A"}, productrow, 2, '5', 0, 5, 0},
        {"letter bound to another digit", {"A*", "**", {}, "**A"}, productrow, 2, '6', 0, 5, 1},
        {"digit held by another letter", {"A*", "B*", {}, "**A"}, productrow, 2, '5', 1, 5, 1},
        {"letter 0 first in a partial row", {"**", "*0", {"", "A**"}, "***A"}, productrow, 3, '0', -1, 0, 1},
        {"letter 0 first in the multiplicand", {"A*", "**", {}, "**A"}, productrow, 2, '0', -1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ResetForSolve();
        FillPuzzle(c.puzzle);
        Row(c.row).cells[c.cell] = c.digit;
        if (c.preboundletter >= 0) {
            app.puzzle.letterdigit[c.preboundletter] = c.preboundto;
            app.puzzle.digitused[c.preboundto] = 1;
        }
        EXPECT_EQ(BindGivenLetters(), c.result);
        if (c.result == 0) {
            EXPECT_EQ(app.puzzle.letterdigit[0], c.digit - '0');
            EXPECT_EQ(app.puzzle.digitused[c.digit - '0'], 1);
            EXPECT_EQ(Row(multiplicandrow).cells[0], c.digit);  // every cell of the letter shows it
            EXPECT_EQ(Row(multiplicandrow).readcells[0], 'A');
        }
    }
}

TEST_F(Prepare, BindingLeavesOnlyDigitsStarsAndFreeLetters) {
    ResetForSolve();
    FillPuzzle({"AB", "*B", {"*A*", "**"}, "***A"});
    Row(productrow).cells[3] = '6';  // the units column decided A
    EXPECT_EQ(BindGivenLetters(), 0);
    EXPECT_STREQ(Row(multiplicandrow).cells, "6B");
    EXPECT_STREQ(app.puzzle.partial(0).cells, "*6*");
    EXPECT_STREQ(Row(multiplierrow).cells, "*B");
    EXPECT_EQ(app.puzzle.letterdigit[1], -1);
}
