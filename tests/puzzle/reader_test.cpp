// The layout reader: which line becomes which row, the placing of partial
// products in both modes, and every layout message, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expectedtexts.h"
#include "puzzle/reader.h"
#include "puzzletest.h"

namespace {

using lines = std::vector<std::string>;

struct readcase {
    const char* why;
    lines problem;
    int rc;
    lines messages;
};

void PrintTo(const readcase& c, std::ostream* os) { *os << c.why; }

class ReadMessages : public PuzzleTest, public testing::WithParamInterface<readcase> {};

TEST_P(ReadMessages, AreAppendedInOrder) {
    const readcase& c = GetParam();
    TypeProblem(c.problem);
    EXPECT_EQ(ReadProblem(), c.rc);
    EXPECT_EQ(ResultLines(), c.messages);
}

// Ten kanji 亜.. as masks in one line, so that one more mask is the eleventh.
std::string TenMasks() {
    std::string s;
    for (int i = 0; i < 10; ++i) s += std::string{'\x88', static_cast<char>(0x9F + i)};
    return s;
}

using namespace want;

INSTANTIATE_TEST_SUITE_P(Layouts, ReadMessages, testing::Values(
    readcase{"empty pane", {}, 1, {toofewlines}},
    readcase{"only line breaks", {"", "", ""}, 1, {toofewlines}},
    readcase{"two lines", {"123", "45"}, 1, {toofewlines}},
    readcase{"trailing empty lines are dropped", {"12", "3", "36", "", ""}, 0, {}},
    readcase{"right blanks on the three fixed rows", {"12 ", "3 ", "36 "}, 1,
             {multiplicandrightblank, multiplierrightblank, productrightblank}},
    readcase{"a tab is a right blank", {"12\t", "3", "36"}, 1, {multiplicandrightblank}},
    readcase{"a full-width space is a right blank", {"12", "3", "36\x81\x40"}, 1, {productrightblank}},
    readcase{"left blanks are ignored", {"  12", "\x81\x40" "3", " 36"}, 0, {}},
    readcase{"a last line of blanks stays as the product", {"12", "3", "   "}, 0, {}},
    readcase{"sequential 23", {"12", "23", "36", "24", "276"}, 0, {}},
    readcase{"203 without right blanks", {"123", "203", "369", "246", "24969"}, 1, {partialcountmismatch}},
    readcase{"203 shifted by two", {"123", "203", "369", "246  ", "24969"}, 0, {}},
    readcase{"203 shifted by two full-width spaces", {"123", "203", "369", "246\x81\x40\x81\x40", "24969"}, 0, {}},
    readcase{"sequential empty middle line", {"12", "2*3", "36", "", "24", "2436"}, 0, {}},
    readcase{"sequential blank middle line", {"12", "2*3", "36", "   ", "24", "2436"}, 0, {}},
    readcase{"1203 with blanks 0 2 3", {"12", "1203", "36", "24  ", "12   ", "14436"}, 0, {}},
    readcase{"blanks 0 2 2", {"12", "***", "**", "**  ", "**  ", "****"}, 1,
             {BlanksNotGrowing(3), partialcountmismatch}},
    readcase{"blanks 0 1 0", {"12", "***", "**", "** ", "**", "****"}, 1, {BlanksNotGrowing(3)}},
    readcase{"hidden multiplier, one line with 3 blanks", {"12", "**", "**   ", "****"}, 1,
             {BlankCountMismatch(1), BlankCountMismatch(1), BlankCountMismatch(1), partialcountmismatch}},
    readcase{"multiplier 12, one line with 3 blanks", {"12", "12", "**   ", "****"}, 1,
             {BlankCountMismatch(1), zerodigitnotzero, BlankCountMismatch(1), zerodigitnotzero,
              BlankCountMismatch(1), partialcountmismatch}},
    readcase{"shown non-zero digit under a skipped row", {"12", "113", "36", "12  ", "1356"}, 1,
             {zerodigitnotzero}},
    readcase{"one-digit multiplier with a partial line", {"12", "7", "84", "84"}, 1, {onedigitwithpartials}},
    readcase{"eleventh mask", {TenMasks(), "\x88\xA9", "1", "1"}, 1, {toomanymasks}},
    readcase{"eleventh mask before too few lines", {TenMasks(), "\x88\xA9"}, 1, {toomanymasks}},
    readcase{"a cell without meaning", {"1~2", "3", "36"}, 1, {badcell}},
    readcase{"a bad cell after the layout messages", {"12 ", "3", "3\xB1"}, 1, {multiplicandrightblank, badcell}}));

using Reader = PuzzleTest;

TEST_F(Reader, ShiftModePlacesRowsByTheirBlanks) {
    TypeProblem({"123", "203", "369", "246  ", "24969"});
    ASSERT_EQ(ReadProblem(), 0);
    const puzzledata& p = app.puzzle;
    EXPECT_EQ(p.linecount, 5);
    EXPECT_TRUE(p.haspartials);
    EXPECT_EQ(Cells(firstpartialrow + 0), "369");
    EXPECT_EQ(p.partial(1).length, 0);
    EXPECT_EQ(Cells(firstpartialrow + 1), "");
    EXPECT_EQ(Cells(firstpartialrow + 2), "246");
    EXPECT_EQ(ReadCells(firstpartialrow + 2), "246");
    EXPECT_EQ(Typed(firstpartialrow + 2), "246");
    EXPECT_EQ(p.partial(2).length, 3);
    EXPECT_EQ(Cells(productrow), "24969");
    EXPECT_EQ(p.rows[productrow].length, 5);
}

TEST_F(Reader, SequentialModeKeepsAnEmptyLineAsAMissingRow) {
    TypeProblem({"12", "2*3", "36", "", "24", "2436"});
    ASSERT_EQ(ReadProblem(), 0);
    EXPECT_EQ(Cells(firstpartialrow + 0), "36");
    EXPECT_EQ(app.puzzle.partial(1).length, 0);
    EXPECT_EQ(Cells(firstpartialrow + 2), "24");
}

TEST_F(Reader, TypedTextIsTrimmedPerRowKind) {
    // Multiplicand and partial rows lose full-width spaces at their ends, the
    // multiplier and the product only blanks.
    TypeProblem({"\x81\x40 \x82\x50" "2", " \x81\x40" "13", "\x81\x40" "36", "12 ", "\x81\x40" "156"});
    ASSERT_EQ(ReadProblem(), 0);
    EXPECT_EQ(Typed(multiplicandrow), "\x82\x50" "2");
    EXPECT_EQ(Cells(multiplicandrow), "12");
    EXPECT_EQ(Typed(multiplierrow), "\x81\x40" "13");
    EXPECT_EQ(Cells(multiplierrow), "13");
    EXPECT_EQ(Typed(firstpartialrow), "36");
    EXPECT_EQ(Typed(firstpartialrow + 1), "12");
    EXPECT_EQ(Typed(productrow), "\x81\x40" "156");
}

TEST_F(Reader, MasksAreLetteredOverTheWholeProblem) {
    // X and Y (full-width) in lines 1 and 3; Y met first in line 3 is B.
    TypeProblem({"1\x82\x77", "3", "\x82\x78\x82\x77" "6"});
    ASSERT_EQ(ReadProblem(), 0);
    EXPECT_EQ(Cells(multiplicandrow), "1A");
    EXPECT_EQ(Cells(productrow), "BA6");
    EXPECT_EQ(app.puzzle.maskcount, 2);
}

TEST_F(Reader, ThreeLinesLeaveEarlierPartialRowsAlone) {
    TypeProblem({"12", "13", "36", "12 ", "156"});
    ASSERT_EQ(ReadProblem(), 0);
    TypeProblem({"12", "3", "36"});
    ASSERT_EQ(ReadProblem(), 0);
    EXPECT_FALSE(app.puzzle.haspartials);
    EXPECT_EQ(app.puzzle.linecount, 3);
    EXPECT_EQ(Cells(firstpartialrow), "36");  // from the earlier problem
    EXPECT_EQ(Cells(productrow), "36");
}

TEST_F(Reader, EarlyFailuresLeaveTheRowsUntouched) {
    TypeProblem({"12", "3", "36"});
    ASSERT_EQ(ReadProblem(), 0);

    TypeProblem({TenMasks(), "\x88\xA9", "1", "1", "1"});
    EXPECT_EQ(ReadProblem(), 1);
    EXPECT_EQ(app.puzzle.linecount, 3);
    EXPECT_EQ(app.puzzle.maskcount, 10);
    EXPECT_EQ(Cells(multiplicandrow), "12");

    TypeProblem({"45", "6"});
    EXPECT_EQ(ReadProblem(), 1);
    EXPECT_EQ(app.puzzle.linecount, 2);
    EXPECT_EQ(Cells(multiplicandrow), "12");
}

TEST_F(Reader, LongRowsAreCountedWholeButStoredWithinTheirRoom) {
    std::string nineteenwide;
    for (int i = 0; i < 19; ++i) nineteenwide += "\x82\x50";
    TypeProblem({nineteenwide, "1" + nineteenwide, "2" + std::string(499, '3')});
    ASSERT_EQ(ReadProblem(), 0);
    const puzzledata& p = app.puzzle;

    EXPECT_EQ(p.rows[multiplicandrow].length, 19);
    EXPECT_EQ(Cells(multiplicandrow), std::string(18, '1'));
    EXPECT_EQ(ReadCells(multiplicandrow), std::string(18, '1'));
    EXPECT_EQ(Typed(multiplicandrow), nineteenwide.substr(0, 36));  // no half character

    EXPECT_EQ(p.rows[multiplierrow].length, 20);
    EXPECT_EQ(Typed(multiplierrow), "1" + nineteenwide.substr(0, 36));  // 37 bytes exactly

    EXPECT_EQ(p.rows[productrow].length, 500);
    EXPECT_EQ(Typed(productrow), "2" + std::string(36, '3'));
}

TEST_F(Reader, PartialRowsPastTheEighteenthAreCountedNotStored) {
    lines problem = {"12", "**"};
    for (int i = 0; i < 22; ++i) problem.push_back("**");
    problem.push_back("****");
    TypeProblem(problem);
    EXPECT_EQ(ReadProblem(), 1);
    EXPECT_EQ(ResultLines(), (lines{want::partialcountmismatch}));
    EXPECT_EQ(app.puzzle.linecount, 25);
    EXPECT_EQ(Cells(productrow), "****");  // the row after partial row 17 is not touched
    EXPECT_EQ(app.puzzle.rows[productrow].length, 4);
}

TEST_F(Reader, FarShiftedLineStopsAtTheEighteenthRow) {
    TypeProblem({"12", "12", "**" + std::string(30, ' '), "****"});
    EXPECT_EQ(ReadProblem(), 1);
    const auto& out = ResultLines();
    // One message per skipped row, two multiplier cells to examine, and the count.
    ASSERT_EQ(out.size(), 30u + 2u + 1u);
    EXPECT_EQ(out.back(), want::partialcountmismatch);
    EXPECT_EQ(Cells(productrow), "****");
    EXPECT_EQ(app.puzzle.partial(17).length, 0);
}

}  // namespace
