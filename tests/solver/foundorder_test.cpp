// An interval's candidates, in every arrangement the column search can hand
// them on in, come out of the sort in the finding order that a comparison
// sort gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "solver/columns/findingorder.h"

namespace {

constexpr int64_t keyspan = 1000;  // keys of three digits

// `multiplicands` multiplicands from `first` on, `step` apart, each with
// `keys` distinct keys; the multiplier says where a candidate came from.
std::vector<candidate> Candidates(int64_t first, int64_t step, int multiplicands, int keys, std::mt19937& random) {
    std::vector<candidate> found;
    for (int i = 0; i < multiplicands; ++i) {
        std::vector<int64_t> pool(keyspan);
        for (int64_t k = 0; k < keyspan; ++k) pool[k] = k;
        std::shuffle(pool.begin(), pool.end(), random);
        for (int k = 0; k < keys; ++k) found.push_back({first + i * step, pool[k], first + i * step + pool[k]});
    }
    return found;
}

// Each multiplicand's candidates in key order, the multiplicands shuffled:
// as the multipliers listed in finding order come.
void ShuffleMultiplicands(std::vector<candidate>& found, std::mt19937& random) {
    std::sort(found.begin(), found.end());
    std::vector<std::vector<candidate>> groups;
    for (const candidate& c : found) {
        if (groups.empty() || groups.back().back().multiplicand != c.multiplicand) groups.emplace_back();
        groups.back().push_back(c);
    }
    std::shuffle(groups.begin(), groups.end(), random);
    found.clear();
    for (const auto& g : groups) found.insert(found.end(), g.begin(), g.end());
}

struct arrangement {
    std::string name;
    std::vector<candidate> found;
    bool listed;
};

std::vector<arrangement> Arrangements() {
    std::mt19937 random(7);
    std::vector<arrangement> all;
    auto add = [&](const std::string& name, std::vector<candidate> found) {
        all.push_back({name + ", listed", found, true});
        all.push_back({name, found, false});
    };

    std::vector<candidate> sorted = Candidates(5000, 3, 40, 60, random);
    std::sort(sorted.begin(), sorted.end());
    add("in order", sorted);

    std::vector<candidate> lists = sorted;
    ShuffleMultiplicands(lists, random);
    add("one list per multiplicand, multiplicands shuffled", lists);

    // One multiplicand's list in two runs, apart: keys below and above 500.
    std::vector<candidate> split = lists;
    const int64_t cut = split[0].multiplicand;
    std::stable_partition(split.begin(), split.end(), [cut](const candidate& c) { return c.multiplicand != cut || c.orderkey < 500; });
    add("a list in two runs that do not overlap", split);

    // The same with keys taken alternately: the two runs overlap.
    std::vector<candidate> interleaved = lists;
    std::stable_partition(interleaved.begin(), interleaved.end(), [cut](const candidate& c) {
        return c.multiplicand != cut || c.orderkey % 2 == 0;
    });
    add("a list in two runs that overlap", interleaved);

    // Two lists of the same multiplicand's, one of them given again in
    // another place with keys between the first one's.
    std::vector<candidate> twice = Candidates(9000, 1, 30, 40, random);
    ShuffleMultiplicands(twice, random);
    std::vector<candidate> more;
    for (const candidate& c : twice) {
        if (c.multiplicand == twice[0].multiplicand && c.orderkey + 1 < keyspan) more.push_back({c.multiplicand, c.orderkey + 1, -1});
    }
    more.erase(std::remove_if(more.begin(), more.end(), [&twice](const candidate& m) {
                   return std::any_of(twice.begin(), twice.end(), [&m](const candidate& c) {
                       return c.multiplicand == m.multiplicand && c.orderkey == m.orderkey;
                   });
               }),
               more.end());
    twice.insert(twice.begin() + static_cast<std::ptrdiff_t>(twice.size() / 2), more.begin(), more.end());
    add("a multiplicand's keys in two places, interleaved", twice);

    // A list whose keys step back once: two runs of one multiplicand's, side by side.
    std::vector<candidate> stepback = lists;
    for (int64_t k = 0; k < 60; ++k) stepback.push_back({1, k == 20 ? 21 : k == 21 ? 20 : k, 0});
    add("a list whose keys step back once", stepback);

    // One multiplicand's keys all below the next one's, though the next is
    // the lower multiplicand: the lists are two runs, not one.
    std::vector<candidate> bands;
    for (int64_t k = 500; k < 530; ++k) bands.push_back({3, k, 0});
    for (int64_t k = 600; k < 630; ++k) bands.push_back({1, k, 0});
    for (int64_t k = 0; k < 30; ++k) bands.push_back({2, k, 0});
    add("each list's keys above the last one's", bands);

    std::vector<candidate> shuffled = sorted;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    add("shuffled", shuffled);

    // Many runs of one or two: too many to put in order run by run.
    std::vector<candidate> short_runs = Candidates(100, 7, 600, 2, random);
    std::shuffle(short_runs.begin(), short_runs.end(), random);
    add("short runs", short_runs);

    std::vector<candidate> few = Candidates(70, 1, 5, 30, random);
    std::shuffle(few.begin(), few.end(), random);
    add("fewer than the radix sort takes", few);

    // Multiplicands too far apart for the radix key.
    std::vector<candidate> wide = Candidates(1, INT64_C(10000000000000000), 9, 50, random);
    ShuffleMultiplicands(wide, random);
    add("multiplicands too far apart for one key, listed", wide);
    std::shuffle(wide.begin(), wide.end(), random);
    add("multiplicands too far apart for one key", wide);
    return all;
}

TEST(FoundOrder, EveryArrangementComesOutInTheComparisonSortsOrder) {
    sortspace space;
    for (arrangement& a : Arrangements()) {
        std::vector<candidate> expected = a.found;
        std::sort(expected.begin(), expected.end());
        SortIntoFindingOrder(a.found, a.listed, keyspan, space);
        ASSERT_EQ(a.found.size(), expected.size()) << a.name;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(a.found[i].multiplicand == expected[i].multiplicand && a.found[i].orderkey == expected[i].orderkey &&
                        a.found[i].multiplier == expected[i].multiplier)
                << a.name << ": candidate " << i;
        }
    }
}

// A debug build stops where an interval about to be recorded does not
// ascend in the finding order: a higher multiplicand first, one
// multiplicand's keys descending, or one candidate twice. Each would put the
// solution list out of the plain search's order or number one twice.
TEST(FoundOrder, ADebugBuildStopsAnIntervalRecordedOutOfOrder) {
#ifdef NDEBUG
    GTEST_SKIP() << "the assertion is compiled out of this build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* why;
        std::vector<candidate> found;
    } cases[] = {
        {"a higher multiplicand before a lower one", {{12, 0, 12}, {11, 5, 16}}},
        {"one multiplicand's keys descending", {{12, 7, 19}, {12, 3, 15}}},
        {"one candidate twice", {{12, 3, 15}, {12, 3, 15}}},
    };
    for (const auto& c : cases) EXPECT_DEATH(RecordCandidates(c.found), "") << c.why;
#endif
}

}  // namespace
