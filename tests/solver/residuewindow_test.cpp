// The residues that land in a window once a residue is added: against
// every residue counted one by one, on a small modulus.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "solver/residuewindow.h"

namespace {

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
                const bool lands = (a + r) % m >= w.start && (a + r) % m < w.start + w.width;
                ASSERT_EQ(marked[r], lands) << "window " << w.start << "+" << w.width << ", a " << a << ", r " << r;
            }
        }
    }
}

TEST(ResidueWindow, AWindowMovedPastTheModulusWrapsIntoTwoStretches) {
    const residuestretches s = ResiduesLandingIn(25, 20, 10, 100);
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(s.from[0], 95u);
    EXPECT_EQ(s.to[0], 100u);
    EXPECT_EQ(s.from[1], 0u);
    EXPECT_EQ(s.to[1], 5u);
}

}  // namespace
