// The least and greatest values that show a row's shown digits, against
// every value of short rows counted one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <cstring>
#include <string>
#include <vector>

#include "core/appstate.h"
#include "solver/columns/tables.h"

namespace {

using namespace searchtables;

pattern PatternOf(const std::string& cells) {
    puzzlerow row;
    std::strncpy(row.cells, cells.c_str(), maxcells);
    row.length = static_cast<int32_t>(cells.size());
    pattern p;
    ReadPattern(row, p);
    return p;
}

// A row's value has as many digits as the row has cells, the first not 0.
bool Shows(const std::string& cells, int64_t v) {
    if (v == 0) return false;
    const std::string digits = std::to_string(v);
    if (digits.size() != cells.size()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] >= '0' && cells[i] <= '9' && cells[i] != digits[i]) return false;
    }
    return true;
}

TEST(PatternFit, FitsAgreeWithCounting) {
    ResetAppState();
    const std::string rows[] = {"*", "7", "*3", "4*", "*0*", "1*2*", "*5*5", "*A*3", "9**0", "**1**", "*00*9", "8*"};
    for (const std::string& cells : rows) {
        const pattern p = PatternOf(cells);
        int64_t top = 1;
        for (std::size_t i = 0; i < cells.size(); ++i) top *= 10;
        std::vector<int64_t> fits;  // every value of the row's length that shows its digits
        for (int64_t v = 0; v < top; ++v) {
            if (Shows(cells, v)) fits.push_back(v);
        }
        for (int64_t from = 0; from <= top; ++from) {
            const auto above = std::lower_bound(fits.begin(), fits.end(), from);
            const auto below = std::upper_bound(fits.begin(), fits.end(), from);
            const int64_t least = above == fits.end() ? -1 : *above;
            const int64_t greatest = below == fits.begin() ? -1 : *(below - 1);
            ASSERT_EQ(LeastFitFrom(p, from), least) << cells << " from " << from;
            ASSERT_EQ(GreatestFitTo(p, from), greatest) << cells << " to " << from;
            if (from < top) {
                ASSERT_EQ(ShowsDigits(p, from), Shows(cells, from)) << cells << " value " << from;
            }
        }
    }
}

// Long rows, whose digits lie in more than one 8-digit part: the least fit
// from a value fits, nothing fits between them (counted where the gap is
// short, else asked of the greatest fit below), and the same downwards.
TEST(PatternFit, LongRowsFitAcrossEveryPart) {
    ResetAppState();
    const std::string rows[] = {"1*******3*", "*9*******0**", "**5*****1****7", "*0*****8********", "**********1****2*9",
                                "9*****************", "******************", "*1*0*0*0*0*0*0*0*0"};
    std::mt19937_64 random{5};
    for (const std::string& cells : rows) {
        const pattern p = PatternOf(cells);
        for (int n = 0; n < 4000; ++n) {
            const int64_t from = static_cast<int64_t>(random() % static_cast<uint64_t>(p.high + 2));
            const int64_t least = LeastFitFrom(p, from);
            if (least >= 0) {
                ASSERT_TRUE(least >= from && Shows(cells, least)) << cells << " from " << from << ": " << least;
                if (least - from < 2000) {
                    for (int64_t v = from; v < least; ++v) ASSERT_FALSE(Shows(cells, v)) << cells << " misses " << v;
                } else {
                    ASSERT_LT(GreatestFitTo(p, least - 1), from) << cells << " from " << from;
                }
            } else {
                ASSERT_GT(from, p.high) << cells << " from " << from;  // p.high fits itself
            }
            const int64_t greatest = GreatestFitTo(p, from);
            if (greatest >= 0) {
                ASSERT_TRUE(greatest <= from && Shows(cells, greatest)) << cells << " to " << from << ": " << greatest;
                if (from - greatest < 2000) {
                    for (int64_t v = greatest + 1; v <= std::min(from, p.high); ++v) {
                        ASSERT_FALSE(Shows(cells, v)) << cells << " misses " << v;
                    }
                } else {
                    ASSERT_GT(LeastFitFrom(p, greatest + 1), std::min(from, p.high)) << cells << " to " << from;
                }
            } else {
                ASSERT_LT(from, p.low) << cells << " to " << from;  // as does p.low
            }
        }
    }
}

// Only a digit shown below a hidden one can cut more than the row's range.
TEST(PatternFit, InnerSpanMarksTheHighestDigitBelowAHiddenOne) {
    const struct {
        const char* cells;
        int64_t innerspan;
    } cases[] = {{"123", 0}, {"12*", 0}, {"*23", 100}, {"1*3*5", 1000}, {"****", 0}, {"*03**30", 1000000}};
    for (const auto& c : cases) EXPECT_EQ(PatternOf(c.cells).innerspan, c.innerspan) << c.cells;
}

// The least value whose every digit its cell allows, against counting up:
// cells that allow one digit, a range, scattered digits, none, and a short
// value read with leading zeros.
TEST(PatternFit, LeastWithDigitsAgreesWithCounting) {
    ResetAppState();
    const uint16_t one = 1u << 4, range = DigitsIn({2, 6}), scattered = (1u << 0) | (1u << 5) | (1u << 9);
    const struct {
        uint16_t digits[3];  // from the right
    } cases[] = {{{alldigits, alldigits, alldigits}},
                 {{one, alldigits, range}},
                 {{scattered, range, scattered}},
                 {{alldigits, scattered, DigitsIn({1, 9})}},
                 {{range, one, one}},
                 {{alldigits, 0, alldigits}}};
    for (const auto& c : cases) {
        auto allowed = [&](int64_t v) {
            for (int i = 0; i < 3; ++i, v /= 10) {
                if (!(c.digits[i] >> (v % 10) & 1u)) return false;
            }
            return true;
        };
        int64_t least = -1;
        for (int64_t from = 1000; from >= 0; --from) {
            if (from < 1000 && allowed(from)) least = from;
            ASSERT_EQ(LeastWithDigits(c.digits, 3, from), least) << "from " << from;
        }
    }
}

}  // namespace
