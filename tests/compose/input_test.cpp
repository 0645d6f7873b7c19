// The composer's inputs as typed in the window or a terminal (CP932):
// single-byte and full-width digits, signs and blanks, and their messages.
#include <gtest/gtest.h>

#include <string>

#include "compose/compose.h"
#include "core/cp932.h"

namespace {

// Dereferences the encoder's result without a check, so it may be given only text that CP932 can
// express.
std::string Cp932(const std::string& utf8) { return *EncodeCp932(utf8); }

struct multiplicationcase {
    const char* typed;  // UTF-8, given to the composer as CP932
    // For a row with a fault the two numbers below are not looked at and stand as zeros.
    inputfault fault;
    int64_t multiplicand, multiplier;
};

// gtest finds this by the parameter's type and prints the typed text in its messages; without it a
// failing row would show as raw bytes.
void PrintTo(const multiplicationcase& c, std::ostream* os) { *os << c.typed; }

class ComposerMultiplication : public ::testing::TestWithParam<multiplicationcase> {};

// Both outputs start at -1, which no accepted input can produce, so a reader that stores a number
// before it finds the fault is noticed.
TEST_P(ComposerMultiplication, ReadsAsTheProblemPaneWould) {
    const multiplicationcase& c = GetParam();
    int64_t a = -1, b = -1;
    EXPECT_EQ(ReadMultiplication(Cp932(c.typed), a, b), c.fault);
    if (c.fault == inputfault::none) {
        EXPECT_EQ(a, c.multiplicand);
        EXPECT_EQ(b, c.multiplier);
    } else {
        EXPECT_EQ(a, -1);  // nothing is set on a fault
    }
}

// Blanks around a number or the sign are accepted, but one inside a number is a fault, as in "1
// 2x34". The two long rows stand on either side of the product limit: 999999999 x 1000000000 has
// 18 digits, 1000000000 x 1000000000 has 19.
INSTANTIATE_TEST_SUITE_P(
    Typed, ComposerMultiplication,
    ::testing::Values(multiplicationcase{"123x45", inputfault::none, 123, 45},
                      multiplicationcase{"123X45", inputfault::none, 123, 45},
                      multiplicationcase{"123*45", inputfault::none, 123, 45},
                      multiplicationcase{"１２３×４５", inputfault::none, 123, 45},
                      multiplicationcase{"１２３＊４５", inputfault::none, 123, 45},
                      multiplicationcase{"１２３ｘ４５", inputfault::none, 123, 45},
                      multiplicationcase{"１２３Ｘ４５", inputfault::none, 123, 45},
                      multiplicationcase{" 123 × 45 ", inputfault::none, 123, 45},
                      multiplicationcase{"　９９９　×　９　", inputfault::none, 999, 9},
                      multiplicationcase{"999999999×1000000000", inputfault::none, 999999999, 1000000000},
                      multiplicationcase{"123×", inputfault::notmultiplication, 0, 0},
                      multiplicationcase{"×45", inputfault::notmultiplication, 0, 0},
                      multiplicationcase{"12x3x4", inputfault::notmultiplication, 0, 0},
                      multiplicationcase{"1 2x34", inputfault::notmultiplication, 0, 0},
                      multiplicationcase{"１２３÷４５", inputfault::notmultiplication, 0, 0},
                      // Ｙ is 82 78: its second byte is an ASCII x, which is no sign.
                      multiplicationcase{"12Ｙ34", inputfault::notmultiplication, 0, 0},
                      // 表 is 95 5C and ソ 83 5C: second bytes that are no digits either.
                      multiplicationcase{"表x5", inputfault::notmultiplication, 0, 0},
                      multiplicationcase{"5xソ", inputfault::notmultiplication, 0, 0},
                      multiplicationcase{"０×５", inputfault::zerofactor, 0, 0},
                      multiplicationcase{"０１２×５", inputfault::leadingzero, 0, 0},
                      multiplicationcase{"1000000000×1000000000", inputfault::producttoolong, 0, 0}));

TEST(ComposerInput, DigitCountsAndSeedsInFullWidth) {
    int a = 0, b = 0;
    EXPECT_EQ(ReadDigitCounts(Cp932("５×３"), a, b), inputfault::none);
    // Both counts in one comparison: 5 and 3 give 53, and below 10 and 8 give 108.
    EXPECT_EQ(a * 10 + b, 53);
    EXPECT_EQ(ReadDigitCounts(Cp932("１０ｘ８"), a, b), inputfault::none);
    EXPECT_EQ(a * 10 + b, 108);
    // The counts add up to 19, one more than the 18 allowed; 10 and 8 just fit.
    EXPECT_EQ(ReadDigitCounts(Cp932("１０ｘ９"), a, b), inputfault::digitcountrange);
    EXPECT_EQ(ReadDigitCounts(Cp932("５÷３"), a, b), inputfault::notdigitcounts);
    uint64_t seed = 0;
    EXPECT_EQ(ReadSeed(Cp932("２０２６"), seed), inputfault::none);
    EXPECT_EQ(seed, 2026u);
    // Nineteen nines are more than a signed 64-bit number can hold, so this also shows that the
    // seed is read as unsigned.
    EXPECT_EQ(ReadSeed("9999999999999999999", seed), inputfault::none);
    EXPECT_EQ(seed, 9999999999999999999ull);
    // The number with twenty digits would still fit in 64 unsigned bits and is refused all the
    // same: the bound lies below what the type can hold. An empty text is a fault here too,
    // although the message speaks of leaving the field blank.
    for (const char* bad : {"", "12a", "-1", "10000000000000000000", "１．５"})
        EXPECT_EQ(ReadSeed(Cp932(bad), seed), inputfault::notseed) << bad;
}

// The messages are Japanese CP932 and quote the input as typed, full-width
// characters whole.
TEST(ComposerInput, MessagesQuoteTheInputInCp932) {
    struct messagecase {
        const char* typed;
        // Chooses the parser: digit counts when true, a multiplication when false. The same text
        // can be good for one and bad for the other.
        bool digits;
        const char* expected;
    } cases[] = {
        {"１２３÷４５", false, "「１２３÷４５」は 123x45 のような掛け算ではありません（数はそれぞれ18桁まで）"},
        {"0x5", false, "「0x5」: どちらの数も1以上にしてください"},
        {"012x5", false, "「012x5」: 数の先頭は0ではいけません"},
        {"1000000000x1000000000", false, "「1000000000x1000000000」: 積が18桁を超えます"},
        {"５", true, "「５」は 5x3 のような桁数の組ではありません"},
        {"10x9", true, "「10x9」: 桁数はそれぞれ1以上、合わせて18以下にしてください"},
    };
    for (const messagecase& c : cases) {
        std::string error;
        int64_t x = 0, y = 0;
        int p = 0, q = 0;
        const std::string typed = Cp932(c.typed);
        EXPECT_FALSE(c.digits ? ParseDigitCounts(typed, p, q, error) : ParseMultiplication(typed, x, y, error));
        // A message that is not valid CP932 turns into a fixed text that matches no expected one,
        // so it fails as an ordinary comparison instead of reading an empty optional.
        EXPECT_EQ(DecodeCp932(error).value_or("(not CP932)"), c.expected);
    }
    // Asked for directly, since ReadSeed returns only the fault and no text. The expected message
    // does not contain the "x" passed in: this one does not quote the input.
    EXPECT_EQ(DecodeCp932(InputFaultText(inputfault::notseed, "x")).value_or(""),
              "乱数の種には数字を入れてください（空欄なら任意の種）。");
}

}  // namespace
