// The solution list: numbering, the rows kept once per solve, the limit.
#include "solver/solutions.h"
#include "support/fixture.h"
#include "support/solvechain.h"

static_assert(sizeof(solutionvec) <= 16, "a record keeps only the multiplicand and the multiplier");

using SolutionList = KelvatroTest;

TEST_F(SolutionList, RecordsKeepValuesAndShareTheRows) {
    ASSERT_EQ(SolveCells({"1*", "**", {}, "***"}), 0);
    ASSERT_GT(SolutionTotal(), 10u);
    EXPECT_STREQ(SolutionRow(multiplicandrow).cells, "1*");
    EXPECT_STREQ(SolutionRow(productrow).readcells, "***");
    EXPECT_EQ(SolutionRow(multiplierrow).length, 2);
    EXPECT_EQ(SolutionRow(multiplicandrow).cellbounds[0][1], 1);
    EXPECT_EQ(SolutionNumber(0), 1);
    EXPECT_EQ(SolutionValue(SolutionAt(9), multiplierrow), 11);
    EXPECT_EQ(SolutionValue(SolutionAt(9), productrow), 110);

    // The next solve starts a fresh list with its own rows.
    ASSERT_EQ(SolveCells({"2*", "3", {}, "**"}), 0);
    EXPECT_EQ(SolutionTotal(), 10u);  // 20..29 x 3
    EXPECT_EQ(SolutionNumber(0), 1);
    EXPECT_EQ(SolutionValue(SolutionAt(0), productrow), 60);
    EXPECT_STREQ(SolutionRow(multiplicandrow).cells, "2*");
    EXPECT_EQ(SolutionRow(multiplierrow).length, 1);
}

TEST_F(SolutionList, FullListEndsTheSearchAfterTheLimit) {
    app.solutions.limit = 3;
    EXPECT_THROW(SolveCells({"1*", "**", {}, "***"}), solutionlistfull);
    EXPECT_EQ(SolutionTotal(), 3u);
    EXPECT_EQ(app.solutioncount, 3);
    EXPECT_EQ(SolutionNumber(2), 3);
    EXPECT_EQ(SolutionValue(SolutionAt(2), multiplierrow), 30);
}

TEST_F(SolutionList, ClearSolutionsEmptiesTheListOnly) {
    ASSERT_EQ(SolveCells({"2*", "3", {}, "**"}), 0);
    ClearSolutions();
    EXPECT_EQ(SolutionTotal(), 0u);
    EXPECT_EQ(app.solutioncount, 10);  // the solve command resets the count itself
}

// The list's chunks grow from small to 2 MB: every record must come back
// from its own place across each boundary, in order, after a move too.
TEST(SolutionChunks, RecordsSurviveEveryChunkBoundary) {
    solutionchunks list;
    const std::size_t total = 3 * solutionchunks::fullchunk + 17;
    for (std::size_t i = 0; i < total; ++i) list.push_back({static_cast<int64_t>(i), static_cast<int64_t>(i % 7)});
    ASSERT_EQ(list.size(), total);
    std::size_t expected = 0;
    for (const solutionvec& record : list) {
        if (record.multiplicand != static_cast<int64_t>(expected) || record.multiplier != static_cast<int64_t>(expected % 7)) {
            FAIL() << "record " << expected << " reads " << record.multiplicand;
        }
        ++expected;
    }
    EXPECT_EQ(expected, total);
    for (std::size_t i : {std::size_t{255}, std::size_t{256}, std::size_t{511}, std::size_t{512},
                          solutionchunks::fullchunk - 1, solutionchunks::fullchunk, 2 * solutionchunks::fullchunk}) {
        EXPECT_EQ(list[i].multiplicand, static_cast<int64_t>(i)) << i;
    }
    solutionchunks moved = std::move(list);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(moved.back().multiplicand, static_cast<int64_t>(total - 1));
    moved.clear();
    EXPECT_TRUE(moved.empty());
    moved.push_back({5, 6});
    EXPECT_EQ(moved[0].multiplier, 6);
}
