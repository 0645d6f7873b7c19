// The residues that land in a window once a residue is added: against
// every residue counted one by one, on a small modulus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "solver/columns/finish/residuewindow.h"

namespace {

// Paints the half-open stretches [from, to) into one flag per residue, so the test below can
// compare them with a plain count whatever order the stretches come in.
std::vector<bool> Marked(const residuestretches& s, uint64_t m) {
    std::vector<bool> marked(m, false);
    for (int i = 0; i < s.count; ++i) {
        EXPECT_LT(s.from[i], s.to[i]);
        EXPECT_LE(s.to[i], m);
        for (uint64_t r = s.from[i]; r < s.to[i]; ++r) marked[r] = true;
    }
    return marked;
}

TEST(ResidueWindow, TheStretchesHoldExactlyTheResiduesThatLandInTheWindow) {
    const uint64_t m = 100;
    struct windowcase {
        uint64_t start, width;
    };
    // Inside, at the top edge, from 0, and the whole range.
    const windowcase windows[] = {{20, 10}, {90, 10}, {95, 5}, {0, 1}, {0, 100}, {99, 1}, {42, 58}};
    for (const windowcase& w : windows) {
        for (uint64_t a = 0; a < m; ++a) {
            const residuestretches s = ResiduesLandingIn(a, w.start, w.width, m);
            const std::vector<bool> marked = Marked(s, m);
            for (uint64_t r = 0; r < m; ++r) {
                // No window here runs past m, so two comparisons decide it: with a 25 and window
                // 20+10, r 95 gives 120 % 100 = 20 and lands.
                const bool lands = (a + r) % m >= w.start && (a + r) % m < w.start + w.width;
                ASSERT_EQ(marked[r], lands) << "window " << w.start << "+" << w.width << ", a " << a << ", r " << r;
            }
        }
    }
}

TEST(ResidueWindow, AWindowMovedPastTheModulusWrapsIntoTwoStretches) {
    // The residues are those from 20 - 25 = -5 up to 30 - 25 = 5, exclusive: modulo 100 that is
    // 95..99 and then 0..4.
    const residuestretches s = ResiduesLandingIn(25, 20, 10, 100);
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(s.from[0], 95u);
    EXPECT_EQ(s.to[0], 100u);
    EXPECT_EQ(s.from[1], 0u);
    EXPECT_EQ(s.to[1], 5u);
}

// A run of values v..v+span meets the window exactly when one of their
// residues, counted one by one, lies in it; spans past a whole turn too.
TEST(ResidueWindow, ARunOfValuesReachesTheWindowExactlyWhenOneOfItsResiduesLiesInIt) {
    const uint64_t m = 100;
    struct windowcase {
        uint64_t start, width;
    };
    const windowcase windows[] = {{20, 10}, {90, 10}, {95, 5}, {0, 1}, {0, 100}, {99, 1}, {42, 58}};
    // The spans sit around the window widths and the gaps between turns: from r 30, window 20+10
    // is missed by span 89 (ends on 19) and met by span 90 (ends on 20). With UINT64_MAX, r + span
    // no longer fits 64 bits.
    const uint64_t spans[] = {0, 1, 5, 9, 10, 11, 57, 89, 90, 98, 99, 100, 250, UINT64_MAX};
    for (const windowcase& w : windows) {
        for (uint64_t r = 0; r < m; ++r) {
            for (const uint64_t span : spans) {
                bool meets = false;
                // Steps 0..m already visit every residue, so the cap loses nothing, and it lets
                // the UINT64_MAX span finish.
                for (uint64_t t = 0; t <= std::min<uint64_t>(span, m) && !meets; ++t) {
                    meets = (r + t) % m >= w.start && (r + t) % m < w.start + w.width;
                }
                ASSERT_EQ(ReachesWindow(r, span, w.start, w.width, m), meets)
                    << "window " << w.start << "+" << w.width << ", r " << r << ", span " << span;
            }
        }
    }
}

TEST(ResidueWindow, TheRemainderByReciprocalIsTheRemainder) {
    std::vector<uint64_t> moduli = {1, 2, 3, 7, 64, 1000003, UINT64_MAX, uint64_t{1} << 63};
    // The last step makes m 10^19, which still fits in 64 bits, so the loop ends without wrapping.
    for (uint64_t m = 10; m <= 1000000000000000000u; m *= 10) moduli.push_back(m);
    std::vector<uint64_t> values = {0, 1, 9, 10, 11, 99, 12345678901234567u, UINT64_MAX, UINT64_MAX - 1, uint64_t{1} << 63};
    uint64_t x = 88172645463325252u;  // xorshift
    for (int i = 0; i < 2000; ++i) {
        // The fixed nonzero seed gives the same values on every run.
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        values.push_back(x);
        // Shifting by 0 to 63 bits spreads the values over all magnitudes.
        values.push_back(x >> (i % 64));
    }
    for (const uint64_t m : moduli) {
        for (const uint64_t v : values) {
            // Beside v come the multiple of m at or below it and the last value before the next
            // multiple, where a quotient off by one would show: v 11 and m 10 give 11, 10 and 19.
            // Should the last sum wrap, the comparison still holds for the wrapped value.
            for (const uint64_t near : {v, v / m * m, v / m * m + m - 1}) {
                ASSERT_EQ(ModByReciprocal(near, m, UINT64_MAX / m), near % m) << near << " mod " << m;
            }
        }
    }
}

}  // namespace
