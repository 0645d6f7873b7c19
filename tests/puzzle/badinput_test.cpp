// Whatever bytes the problem pane holds, the input stages end with a message
// or a sound model: no crash, no loop, no row written past its storage.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "expectedtexts.h"
#include "puzzle/columns.h"
#include "puzzle/reader.h"
#include "puzzletest.h"

namespace {

using lines = std::vector<std::string>;

// One typed problem and the exact text the result pane must then hold. The whole list is compared,
// so an empty messages asserts that the read, the checks and the column pass all stay silent.
struct badcase {
    const char* why;
    lines problem;
    std::string condition;
    lines messages;  // the result pane after the read and the checks
};

void PrintTo(const badcase& c, std::ostream* os) { *os << c.why; }

class BadInput : public PuzzleTest, public testing::WithParamInterface<badcase> {};

// Every text field of every row still ends inside its storage.
void ExpectRowsTerminated() {
    // strnlen returns its bound when it meets no NUL, so strictly less than sizeof proves that the
    // terminator lies inside the field. This holds only while the fields are arrays; for a
    // pointer, sizeof would measure the pointer.
    for (int r = 0; r < rowcount; ++r) {
        const puzzlerow& row = app.puzzle.rows[r];
        EXPECT_LT(strnlen(row.cells, sizeof row.cells), sizeof row.cells) << "row " << r;
        EXPECT_LT(strnlen(row.readcells, sizeof row.readcells), sizeof row.readcells) << "row " << r;
        EXPECT_LT(strnlen(row.typed, sizeof row.typed), sizeof row.typed) << "row " << r;
        EXPECT_GE(row.length, 0) << "row " << r;
    }
}

TEST_P(BadInput, EndsWithItsMessage) {
    const badcase& c = GetParam();
    TypeProblem(c.problem, c.condition);
    // The short circuit keeps each stage from running on what the one before refused. Column
    // conflicts are collected in columnerrors, so they are appended here to be compared along with
    // the printed messages.
    if (ReadProblem() == 0 && CheckLayout() == 0) {
        PropagateColumns();
        if (!app.puzzle.columnerrors.empty()) AppendResult(app.puzzle.columnerrors);
    }
    EXPECT_EQ(ResultLines(), c.messages);
    ExpectRowsTerminated();
}

lines Repeat(const std::string& line, int n) { return lines(n, line); }

// The mismatch is reported once per right blank, and a second message follows each of the first
// two. For 500 blanks that makes 500 + 2 + 1 = 503 lines, the count message last.
lines FarShiftMessages(int blanks) {
    lines out;
    for (int count = 0; count < blanks; ++count) {
        out.push_back(want::BlankCountMismatch(1));
        if (count < 2) out.push_back(want::zerodigitnotzero);  // the multiplier 12 has two cells
    }
    out.push_back(want::partialcountmismatch);
    return out;
}

// Repeating one character uses up a single mask letter, so a long row built here cannot fail for
// too many different masks and must be stopped by its length.
std::string Kanji(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\x88\x9F";
    return s;
}

using namespace want;

// A tab counts as a blank at a row's ends but is a bad cell between digits. The split literals
// matter: a hex escape takes every hex digit after it, and \0 followed by 2 would be octal 02. The
// NUL case passes the length 3, since without it the string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(Bytes, BadInput, testing::Values(
    badcase{"lone lead byte ending the multiplicand", {"12\x82", "3", "36"}, "", {badcell}},
    badcase{"lone lead byte ending the product", {"12", "3", "36\x82"}, "", {badcell}},
    badcase{"lone lead byte as the multiplier", {"12", "\x82", "36"}, "", {badcell}},
    badcase{"lone lead byte ending a partial line", {"12", "13", "36", "12\x82", "156"}, "", {badcell}},
    badcase{"a lead byte takes the blank after it", {"12", "13", "36", "1\x82 ", "156"}, "", {}},
    badcase{"lead byte followed by a tab is one mask", {"1\x82\t", "3", "36"}, "", {}},
    badcase{"tab inside a row", {"1\t2", "3", "36"}, "", {badcell}},
    badcase{"tab at the right end of the multiplier", {"12", "3\t", "36"}, "", {multiplierrightblank}},
    badcase{"tab at the left end", {"\t12", "3", "36"}, "", {}},
    badcase{"carriage return at a line end", {"12\r", "3", "36"}, "", {multiplicandrightblank}},
    badcase{"NUL inside a row", {std::string("1\0" "2", 3), "3", "36"}, "", {badcell}},
    badcase{"blank inside a row", {"1 2", "3", "36"}, "", {badcell}},
    badcase{"full-width space inside a row", {"1\x81\x40" "2", "3", "36"}, "", {badcell}},
    badcase{"half-width katakana", {"1\xB1", "3", "36"}, "", {badcell}},
    badcase{"tilde", {"1~", "3", "36"}, "", {badcell}},
    badcase{"byte 7F", {"1\x7F", "3", "36"}, "", {badcell}},
    badcase{"byte 80", {"1\x80", "3", "36"}, "", {badcell}},
    badcase{"byte A0", {"1\xA0", "3", "36"}, "", {badcell}},
    badcase{"byte FD", {"1\xFD", "3", "36"}, "", {badcell}},
    badcase{"byte FE", {"12", "\xFE", "36"}, "", {badcell}},
    badcase{"byte FF", {"12", "3", "3\xFF"}, "", {badcell}},
    badcase{"bad bytes in the condition box", {"12", "3", "36"}, "\xFF\xFE", {badcondition}}));

// Left blanks do not count towards a row's length: 499 of them before a 1 still give the one-cell
// multiplicand of 1 x 3 = 3.
INSTANTIATE_TEST_SUITE_P(Sizes, BadInput, testing::Values(
    badcase{"empty pane", {}, "", {toofewlines}},
    badcase{"pane of only blanks", {"   ", "  ", " "}, "", {emptyrow}},
    badcase{"thirty blank lines", Repeat(" ", 30), "", {partialcountmismatch}},
    badcase{"500-byte multiplicand", {std::string(500, '1'), "3", "36"}, "", {rowtoolong}},
    badcase{"499 left blanks", {std::string(499, ' ') + "1", "3", "3"}, "", {}},
    badcase{"a thousand identical kanji", {Kanji(1000), "3", "36"}, "", {rowtoolong}},
    badcase{"partial line with 500 right blanks", {"12", "12", "**" + std::string(500, ' '), "****"}, "",
            FarShiftMessages(500)},
    badcase{"a thousand lines", Repeat("1", 1000), "", {onedigitwithpartials}},
    badcase{"a thousand lines of two cells", Repeat("12", 1000), "", {partialcountmismatch}}));

using LongLines = PuzzleTest;

// 250 full-width nines take 500 bytes but count as 250 cells. The reader accepts them and
// CheckLayout refuses them, so in between the row must stay inside its storage although it is over
// the limit.
TEST_F(LongLines, FiveHundredByteProductLineIsRejectedByLength) {
    std::string wide;
    for (int i = 0; i < 250; ++i) wide += "\x82\x58";
    TypeProblem({"12", "3", wide});
    ASSERT_EQ(ReadProblem(), 0);
    EXPECT_EQ(app.puzzle.rows[productrow].length, 250);
    EXPECT_EQ(CheckLayout(), 1);
    EXPECT_EQ(ResultLines(), (lines{want::rowtoolong}));
    ExpectRowsTerminated();
}

}  // namespace
