// The window's text border gives back every byte it was given, whether or
// not the bytes are CP932 characters.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/cp932.h"

namespace {

std::string RoundTrip(const std::string& bytes) { return Utf8EscapedToCp932(Cp932ToUtf8Escaped(bytes)); }

TEST(Cp932Escape, EveryByteAndEveryPairComesBack) {
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        ASSERT_EQ(RoundTrip(one), one) << a;
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(RoundTrip(two), two) << a << " " << b;
        }
    }
}

TEST(Cp932Escape, RandomTextsComeBack) {
    std::mt19937 random(12);
    for (int i = 0; i < 20000; ++i) {
        std::string bytes(1 + random() % 12, '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 256);
        ASSERT_EQ(RoundTrip(bytes), bytes);
    }
}

// Valid text is plain Unicode, with nothing escaped: "表ソ×" and ASCII.
TEST(Cp932Escape, ValidTextIsNotEscaped) {
    EXPECT_EQ(Cp932ToUtf8Escaped("\x95\x5C\x83\x5C\x81\x7E 12"), "\xE8\xA1\xA8\xE3\x82\xBD\xC3\x97 12");
    EXPECT_EQ(Cp932ToUtf8Escaped("1\x82"), "1\xEF\x9E\x82");   // a lone lead byte becomes U+F782
    EXPECT_EQ(Cp932ToUtf8Escaped("\xED\x40"), "\xEF\x9F\xAD@");  // would be written back as its twin
}

}  // namespace
