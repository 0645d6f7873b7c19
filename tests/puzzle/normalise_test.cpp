// Normalisation of problem lines: the full-width table, the three stages and
// the lettering of masks over a whole read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/normalise.h"
#include "puzzletest.h"

namespace {

// One single byte and the two-byte CP932 character it widens to.
struct widecase {
    unsigned char byte;
    const char* wide;
};

// Worked out from the CP932 code chart, one row per byte 20..7D.
const widecase fullwidthtable[] = {
    {0x20, "\x81\x40"},  // 　
    {0x21, "\x81\x49"},  // ！
    {0x22, "\x81\x68"},  // ”
    {0x23, "\x81\x94"},  // ＃
    {0x24, "\x81\x90"},  // ＄
    {0x25, "\x81\x93"},  // ％
    {0x26, "\x81\x95"},  // ＆
    {0x27, "\x81\x66"},  // ’
    {0x28, "\x81\x69"},  // （
    {0x29, "\x81\x6A"},  // ）
    {0x2A, "\x81\x96"},  // ＊
    {0x2B, "\x81\x7B"},  // ＋
    {0x2C, "\x81\x43"},  // ，
    {0x2D, "\x81\x5B"},  // ー
    {0x2E, "\x81\x44"},  // ．
    {0x2F, "\x81\x5E"},  // ／
    {0x30, "\x82\x4F"},  // ０
    {0x31, "\x82\x50"},  // １
    {0x32, "\x82\x51"},  // ２
    {0x33, "\x82\x52"},  // ３
    {0x34, "\x82\x53"},  // ４
    {0x35, "\x82\x54"},  // ５
    {0x36, "\x82\x55"},  // ６
    {0x37, "\x82\x56"},  // ７
    {0x38, "\x82\x57"},  // ８
    {0x39, "\x82\x58"},  // ９
    {0x3A, "\x81\x46"},  // ：
    {0x3B, "\x81\x47"},  // ；
    {0x3C, "\x81\x83"},  // ＜
    {0x3D, "\x81\x81"},  // ＝
    {0x3E, "\x81\x84"},  // ＞
    {0x3F, "\x81\x48"},  // ？
    {0x40, "\x81\x97"},  // ＠
    {0x41, "\x82\x60"},  // Ａ
    {0x42, "\x82\x61"},  // Ｂ
    {0x43, "\x82\x62"},  // Ｃ
    {0x44, "\x82\x63"},  // Ｄ
    {0x45, "\x82\x64"},  // Ｅ
    {0x46, "\x82\x65"},  // Ｆ
    {0x47, "\x82\x66"},  // Ｇ
    {0x48, "\x82\x67"},  // Ｈ
    {0x49, "\x82\x68"},  // Ｉ
    {0x4A, "\x82\x69"},  // Ｊ
    {0x4B, "\x82\x6A"},  // Ｋ
    {0x4C, "\x82\x6B"},  // Ｌ
    {0x4D, "\x82\x6C"},  // Ｍ
    {0x4E, "\x82\x6D"},  // Ｎ
    {0x4F, "\x82\x6E"},  // Ｏ
    {0x50, "\x82\x6F"},  // Ｐ
    {0x51, "\x82\x70"},  // Ｑ
    {0x52, "\x82\x71"},  // Ｒ
    {0x53, "\x82\x72"},  // Ｓ
    {0x54, "\x82\x73"},  // Ｔ
    {0x55, "\x82\x74"},  // Ｕ
    {0x56, "\x82\x75"},  // Ｖ
    {0x57, "\x82\x76"},  // Ｗ
    {0x58, "\x82\x77"},  // Ｘ
    {0x59, "\x82\x78"},  // Ｙ
    {0x5A, "\x82\x79"},  // Ｚ
    {0x5B, "\x81\x6D"},  // ［
    {0x5C, "\x81\x8F"},  // ￥
    {0x5D, "\x81\x6E"},  // ］
    {0x5E, "\x81\x4F"},  // ＾
    {0x5F, "\x81\x51"},  // ＿
    {0x60, "\x81\x65"},  // ‘
    {0x61, "\x82\x81"},  // ａ
    {0x62, "\x82\x82"},  // ｂ
    {0x63, "\x82\x83"},  // ｃ
    {0x64, "\x82\x84"},  // ｄ
    {0x65, "\x82\x85"},  // ｅ
    {0x66, "\x82\x86"},  // ｆ
    {0x67, "\x82\x87"},  // ｇ
    {0x68, "\x82\x88"},  // ｈ
    {0x69, "\x82\x89"},  // ｉ
    {0x6A, "\x82\x8A"},  // ｊ
    {0x6B, "\x82\x8B"},  // ｋ
    {0x6C, "\x82\x8C"},  // ｌ
    {0x6D, "\x82\x8D"},  // ｍ
    {0x6E, "\x82\x8E"},  // ｎ
    {0x6F, "\x82\x8F"},  // ｏ
    {0x70, "\x82\x90"},  // ｐ
    {0x71, "\x82\x91"},  // ｑ
    {0x72, "\x82\x92"},  // ｒ
    {0x73, "\x82\x93"},  // ｓ
    {0x74, "\x82\x94"},  // ｔ
    {0x75, "\x82\x95"},  // ｕ
    {0x76, "\x82\x96"},  // ｖ
    {0x77, "\x82\x97"},  // ｗ
    {0x78, "\x82\x98"},  // ｘ
    {0x79, "\x82\x99"},  // ｙ
    {0x7A, "\x82\x9A"},  // ｚ
    {0x7B, "\x81\x6F"},  // ｛
    {0x7C, "\x81\x62"},  // ｜
    {0x7D, "\x81\x70"},  // ｝
};

// The loop checks only the rows that are present, so the size comes first: 0x7E - 0x20 = 94 rows,
// one for each byte from 20 to 7D.
TEST(FullWidthForm, EveryByteOfTheTable) {
    ASSERT_EQ(std::size(fullwidthtable), 0x7Eu - 0x20u);
    for (const auto& c : fullwidthtable) {
        // The cast makes the stream print a number; an unsigned char would be written as a
        // character and ignore std::hex.
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.byte));
        EXPECT_EQ(FullWidthForm(c.byte), c.wide);
    }
}

TEST(FullWidthForm, NoFormOutsideTheTable) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x20 && b <= 0x7D) continue;
        SCOPED_TRACE(b);
        EXPECT_EQ(FullWidthForm(static_cast<unsigned char>(b)), "");
    }
}

// The text has to be walked character by character. The second byte of 95 5C equals an ASCII
// backslash, and widening it on its own would tear the kanji apart. A lead byte with nothing after
// it is kept as it is.
TEST(ToFullWidth, WidensOnlyStandaloneAsciiBytes) {
    const struct {
        const char* why;
        std::string in, want;
    } cases[] = {
        {"digits and star", "1*", "\x82\x50\x81\x96"},
        {"double-byte kept even with an ASCII trail byte", "\x95\x5C\x81\x7E", "\x95\x5C\x81\x7E"},
        {"bytes without a form", "~\x7F\xB1\x80\xA0\xFD\t", "~\x7F\xB1\x80\xA0\xFD\t"},
        {"lone lead byte at the end", "1\x82", "\x82\x50\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string text = c.in;
        ToFullWidth(text);
        EXPECT_EQ(text, c.want);
    }
}

// Other double-byte characters, here the letter A and 81 7C, must stay wide, because they are
// masks that still need their letters. The literal is split before the 7 so that the hex escape
// does not swallow it.
TEST(FromFullWidth, NarrowsDigitsSpaceAndStarOnly) {
    std::string text = "\x82\x4F\x82\x58\x81\x40\x81\x96\x82\x60\x81\x7C" "7\x82";
    FromFullWidth(text);
    EXPECT_EQ(text, "09 *\x82\x60\x81\x7C" "7\x82");
}

struct normcase {
    const char* why;
    std::string in, want;
    // Counts different masks, not masked cells: ABA has three cells but 2 masks.
    int masks;
};

void PrintTo(const normcase& c, std::ostream* os) { *os << c.why; }

class NormaliseOneLine : public PuzzleTest, public testing::WithParamInterface<normcase> {};

// The output starts with other text, so the empty-line case proves that it is overwritten with
// nothing rather than left alone. The call also clears the flag, which makes the next line
// continue the same read.
TEST_P(NormaliseOneLine, GivesCells) {
    const normcase& c = GetParam();
    bool firstline = true;
    std::string out = "untouched";
    ASSERT_EQ(NormaliseLine(c.in, firstline, out), 0);
    EXPECT_EQ(out, c.want);
    EXPECT_EQ(app.puzzle.maskcount, c.masks);
    EXPECT_FALSE(firstline);
}

// Widening before lettering is what makes an ASCII A and a full-width A the same mask. A hyphen
// widens to 81 5B, the long-vowel mark, so those two share a letter while 81 7C gets its own. Case
// is kept, so aA becomes AB. Bytes with no wide form, such as a tab or tilde, come through
// unchanged for a later stage to judge.
INSTANTIATE_TEST_SUITE_P(Lines, NormaliseOneLine, testing::Values(
    normcase{"full-width 1 2 star", "\x82\x50\x82\x51\x81\x96", "12*", 0},
    normcase{"ASCII 1 2 star", "12*", "12*", 0},
    normcase{"full-width ABA", "\x82\x60\x82\x61\x82\x60", "ABA", 2},
    normcase{"a and A are two masks", "aA", "AB", 2},
    normcase{"A and full-width A are one mask", "A\x82\x60", "AA", 1},
    normcase{"hyphen and long-vowel mark are one mask", "-\x81\x5B", "AA", 1},
    normcase{"hyphen and full-width hyphen-minus are two", "-\x81\x7C", "AB", 2},
    normcase{"tab and tilde survive", "1\t2~3", "1\t2~3", 0},
    normcase{"full-width space between digits", "1\x81\x40" "2", "1 2", 0},
    normcase{"kanji with a backslash trail byte", "3\x95\x5C", "3A", 1},
    normcase{"times sign with a tilde trail byte", "\x81\x7E" "5", "A5", 1},
    normcase{"bytes without meaning stay", "\xB1\x7F\x80\xA0\xFD\xFE\xFF", "\xB1\x7F\x80\xA0\xFD\xFE\xFF", 0},
    normcase{"lone lead byte at the end stays a byte", "12\x82", "12\x82", 0},
    normcase{"lead byte pairs with an ASCII byte", "\x82" "1", "A", 1},
    normcase{"empty line", "", "", 0},
    normcase{"yen sign and backslash are one mask", "\\\x81\x8F", "AA", 1}));

// Lines of one read, normalised in order; -1 ends the read like the reader does.
std::vector<std::string> NormaliseRead(const std::vector<std::string>& lines, int& status) {
    // Each call is a read of its own, since the flag starts true here and the first line then
    // empties the mask table. When a line fails, the result holds only the lines before it and
    // status keeps the failure.
    bool firstline = true;
    std::vector<std::string> out;
    status = 0;
    for (const auto& line : lines) {
        std::string n;
        status = NormaliseLine(line, firstline, n);
        if (status != 0) break;
        out.push_back(n);
    }
    return out;
}

using MaskLetters = PuzzleTest;

TEST_F(MaskLetters, MasksKeepTheirLetterWithinARead) {
    int status = 0;
    // X (kanji 表) first in line 1, then again in line 3 after the new mask Y (ａ).
    auto out = NormaliseRead({"1\x95\x5C", "2", "\x82\x81\x95\x5C"}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, (std::vector<std::string>{"1A", "2", "BA"}));
    EXPECT_EQ(app.puzzle.maskcount, 2);

    // A new read letters afresh: ａ comes first now.
    out = NormaliseRead({"\x82\x81\x95\x5C"}, status);
    EXPECT_EQ(out, (std::vector<std::string>{"AB"}));
}

// The letters run from A to J, one for each of the ten digits, so an eleventh mask cannot be given
// one. The third line repeats the ten known masks and must add none.
TEST_F(MaskLetters, EleventhMaskFailsItsLine) {
    // Ten kanji 亜 (88 9F) .. 88 A8 over two lines, then an eleventh.
    std::string first, second;
    // The cast is required: inside braces, an int that is not a constant may not narrow to char.
    for (int i = 0; i < 5; ++i) first += std::string{'\x88', static_cast<char>(0x9F + i)};
    for (int i = 5; i < 10; ++i) second += std::string{'\x88', static_cast<char>(0x9F + i)};
    int status = 0;
    auto out = NormaliseRead({first, second, first + second}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.back(), "ABCDEFGHIJ");
    EXPECT_EQ(app.puzzle.maskcount, 10);

    // With true the table would be emptied, and the eleventh character would simply become A.
    bool firstline = false;  // continue the same read
    std::string normalised = "kept";
    // A failed line leaves the caller's string and the mask count untouched, although its first
    // cell, the digit 1, was fine.
    EXPECT_EQ(NormaliseLine("1\x88\xA9", firstline, normalised), -1);
    EXPECT_EQ(normalised, "kept");
    EXPECT_EQ(app.puzzle.maskcount, 10);
    std::string text = "\x88\xA9";
    EXPECT_EQ(AssignMasks(text, firstline), -1);
    EXPECT_EQ(app.puzzle.maskcount, 10);
    // A known mask still passes while the table is full.
    EXPECT_EQ(NormaliseLine("\x88\x9F", firstline, normalised), 0);
    EXPECT_EQ(normalised, "A");
}

// The table is filled by hand as if an earlier read had left it so. If the flag did not empty it,
// the text would match the old second entry and come out as B instead of A.
TEST_F(MaskLetters, FirstLineFlagEmptiesTheMaskTable) {
    app.masktable[0] = "\x82\x60";
    app.masktable[1] = "\x82\x61";
    std::string text = "\x82\x61";
    bool firstline = true;
    EXPECT_EQ(AssignMasks(text, firstline), 0);
    EXPECT_EQ(text, "A");
    EXPECT_FALSE(firstline);
    // The old second entry must go as well, not just be overwritten from the front, or a later
    // line of this read could still match it.
    EXPECT_EQ(app.masktable[1], "");
    EXPECT_EQ(app.puzzle.maskcount, 1);
}

}  // namespace
