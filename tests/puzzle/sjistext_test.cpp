// The CP932 text helpers: whole characters, never half of one, and never a
// byte past the end when a lead byte is the last byte of a text.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "puzzle/sjistext.h"

namespace {

// "\x82\x60" Ａ, "\x82\x61" Ｂ, "\x81\x96" ＊, "\x82\x54" ５, "\x81\x40" full-width space,
// "\x95\x5C" 表 (its second byte is a backslash), "\x82\x81" ａ (its second byte is 81).

struct trimcase {
    const char* why;
    std::string in, want;
};

TEST(TrimWideSpaces, TrimsBlanksAndWideSpacesAtBothEnds) {
    const trimcase cases[] = {
        {"mixed blanks around", "\x81\x40 12\x81\x40 ", "12"},
        {"line breaks and tabs", "\t\r\n12\r\n", "12"},
        {"inside stays", " 1\x81\x40" "2 ", "1\x81\x40" "2"},
        {"only spaces", " \x81\x40 \x81\x40 ", ""},
        {"empty", "", ""},
        {"second byte 81 then @ is no wide space", "12\x82\x81@", "12\x82\x81@"},
        {"trail byte 5C stays", "\x95\x5C ", "\x95\x5C"},
        {"lone lead byte at the end", "12\x82", "12\x82"},
        {"lone lead byte after a wide space", "\x81\x40\x81", "\x81"},
        {"control bytes", std::string("\0\x01" "7\x1F", 4), "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string arg = c.in;
        EXPECT_EQ(TrimWideSpaces(arg), c.want);
        EXPECT_EQ(arg, c.want);  // the argument is trimmed as well
    }
}

TEST(CharCount, CountsDoubleByteCharactersOnce) {
    const struct {
        std::string text;
        int want;
    } cases[] = {
        {"", 0}, {"abc", 3}, {"\x82\x60\x82\x61", 2}, {"1\x82\x60" "2", 3},
        {"\x95\x5C", 1}, {"12\x82", 3}, {"\x82", 1}, {"\xB1\xB2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CharCount(c.text), c.want);
    }
}

struct editcase {
    const char* why;
    std::string in;
    int n;
    std::string want;
};

TEST(DeleteNthChar, DeletesWholeCharacters) {
    const editcase cases[] = {
        {"wide middle", "\x82\x60\x81\x96\x82\x61", 2, "\x82\x60\x82\x61"},
        {"single after wide", "1\x82\x60" "2", 3, "1\x82\x60"},
        {"wide first", "\x82\x60" "1", 1, "1"},
        {"lone lead byte", "1\x82", 2, "1"},
        {"past the end changes nothing", "12", 3, "12"},
        {"zero changes nothing", "12", 0, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string arg = c.in;
        EXPECT_EQ(DeleteNthChar(arg, c.n), c.want);
        EXPECT_EQ(arg, c.want);
    }
}

TEST(InsertCharBefore, TakesTheWidthOfTheText) {
    const struct {
        const char* why;
        std::string in;
        char ch;
        int n;
        std::string want;
    } cases[] = {
        {"wide text gets a wide digit", "\x82\x60\x82\x61", '5', 2, "\x82\x60\x82\x54\x82\x61"},
        {"single-byte text gets the byte", "AB", '5', 2, "A5B"},
        {"append to wide text", "\x82\x60\x82\x61", '5', 3, "\x82\x60\x82\x61\x82\x54"},
        {"before the first", "12", '*', 1, "*12"},
        {"wide text, a byte without a wide form", "\x82\x60", '~', 1, "~\x82\x60"},
        {"empty text", "", '7', 1, "7"},
        {"wide first character decides, not the place", "\x82\x60" "1", '2', 3, "\x82\x60" "1\x82\x51"},
        {"beyond the end appends", "12", '3', 9, "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string arg = c.in;
        EXPECT_EQ(InsertCharBefore(arg, c.ch, c.n), c.want);
        EXPECT_EQ(arg, c.want);
    }
}

TEST(ByteAt, GivesWritableBytesInsideTheText) {
    std::string text = "\x82\x60" "1";
    EXPECT_EQ(ByteAt(text, 1), '\x82');
    EXPECT_EQ(ByteAt(text, 2), '\x60');
    ByteAt(text, 3) = '7';
    EXPECT_EQ(text, "\x82\x60" "7");
    EXPECT_THROW(ByteAt(text, 0), std::out_of_range);
    EXPECT_THROW(ByteAt(text, 4), std::out_of_range);
    EXPECT_THROW(ByteAt(text, -1), std::out_of_range);
    std::string empty;
    EXPECT_THROW(ByteAt(empty, 1), std::out_of_range);
}

}  // namespace
