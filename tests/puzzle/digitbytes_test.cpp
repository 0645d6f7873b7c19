// The digit bytes against digits read one division at a time, at the edges
// where a lane's multiply-and-shift could go wrong and across random values.
#include "puzzle/digitbytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

void ExpectDigitsOf(uint64_t v) {
    const digitbytes d = DigitBytes(v);
    uint64_t rest = v;
    for (int i = 0; i < 24; ++i, rest /= 10) {
        ASSERT_EQ(DigitAt(d, i), static_cast<int>(rest % 10)) << v << " place " << i;
    }
}

TEST(DigitBytes, EveryPlaceMatchesTheDigitReadByDivision) {
    std::vector<uint64_t> values = {0, 1, 9, 10, 99, 100, 999, 9999, 10000, 99999999, 100000000, 9999999999999999,
                                    10000000000000000, 999999999999999999, 1000000000000000000, UINT64_MAX};
    for (uint64_t p = 1; p <= 1000000000000000000; p *= 10) {
        values.push_back(p - 1);
        values.push_back(p);
        values.push_back(p * 9 + p - 1);
    }
    // Every value below 10^4 puts each lane pattern through the first splits.
    for (uint64_t v = 0; v < 10000; ++v) values.push_back(v * 10001);
    std::mt19937_64 random{11};
    for (int i = 0; i < 100000; ++i) values.push_back(random() >> (random() % 64));
    for (uint64_t v : values) ExpectDigitsOf(v);
}

}  // namespace
