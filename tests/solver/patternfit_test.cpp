// The least and greatest values that show a row's shown digits, against
// every value of short rows counted one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/appstate.h"
#include "solver/searchtables.h"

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
    const uint16_t one = 1u << 4, range = DigitRange(2, 6), scattered = (1u << 0) | (1u << 5) | (1u << 9);
    const struct {
        uint16_t digits[3];  // from the right
    } cases[] = {{{alldigits, alldigits, alldigits}},
                 {{one, alldigits, range}},
                 {{scattered, range, scattered}},
                 {{alldigits, scattered, DigitRange(1, 9)}},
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
