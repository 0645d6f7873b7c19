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
