// The solution list: numbering, the rows kept once per solve, the limit.
#include "solver/solutions.h"

#include <unistd.h>

#include <fstream>
#include <limits>
#include <vector>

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
    EXPECT_TRUE(app.solutions.records.Packed()) << "2 + 2 cells pack into one word";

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

// A list longer than the count can hold would show a wrapped, negative
// count and numbers: it is cut where the last record still gets its number.
TEST_F(SolutionList, TheListIsCutWhereTheCountAndTheNumbersEnd) {
    using counttype = decltype(app.solutioncount);
    EXPECT_LE(app.solutions.limit, static_cast<std::size_t>(std::numeric_limits<counttype>::max()));
    EXPECT_EQ(SolutionNumber(app.solutions.limit - 1), std::numeric_limits<counttype>::max());
}

TEST_F(SolutionList, ClearSolutionsEmptiesTheListOnly) {
    ASSERT_EQ(SolveCells({"2*", "3", {}, "**"}), 0);
    ClearSolutions();
    EXPECT_EQ(SolutionTotal(), 0u);
    EXPECT_EQ(app.solutioncount, 10);  // the solve command resets the count itself
}

// The list's chunks grow from small to 2 MB: every record must come back
// from its own place across each boundary, in order, after a move too, in
// both layouts: two words a record, and packed into one (multipliers below 10).
TEST(SolutionChunks, RecordsSurviveEveryChunkBoundary) {
    for (const uint64_t span : {uint64_t{0}, uint64_t{10}}) {
        SCOPED_TRACE(span == 0 ? "two words" : "packed");
        solutionchunks list;
        list.Pack(span);
        EXPECT_EQ(list.BytesPerRecord(), span == 0 ? 16u : 8u);
        const std::size_t total = 3 * solutionchunks::fullchunk + 17;
        const int64_t large = 1000000000000000000 - 1;  // 18 digits: packed with a digit, 19 in all
        auto multiplicand = [&](std::size_t i) { return i % 3 == 0 ? large - static_cast<int64_t>(i) : static_cast<int64_t>(i); };
        for (std::size_t i = 0; i < total; ++i) list.push_back({multiplicand(i), static_cast<int64_t>(i % 7)});
        ASSERT_EQ(list.size(), total);
        ASSERT_EQ(list.Packed(), span != 0);
        std::size_t expected = 0;
        for (const solutionvec record : list) {
            if (record.multiplicand != multiplicand(expected) || record.multiplier != static_cast<int64_t>(expected % 7)) {
                FAIL() << "record " << expected << " reads " << record.multiplicand;
            }
            ++expected;
        }
        EXPECT_EQ(expected, total);
        for (std::size_t i : {std::size_t{255}, std::size_t{256}, std::size_t{511}, std::size_t{512},
                              solutionchunks::fullchunk / 2 - 1, solutionchunks::fullchunk / 2,
                              solutionchunks::fullchunk - 1, solutionchunks::fullchunk, 2 * solutionchunks::fullchunk}) {
            EXPECT_EQ(list[i].multiplicand, multiplicand(i)) << i;
        }
        solutionchunks moved = std::move(list);
        EXPECT_EQ(list.size(), 0u);
        EXPECT_EQ(moved.back().multiplicand, multiplicand(total - 1));
        moved.clear();
        EXPECT_TRUE(moved.empty());
        EXPECT_FALSE(moved.Packed());
        moved.push_back({5, 6});
        EXPECT_EQ(moved[0].multiplier, 6);
    }
}

// Chunks faulted in on another thread: the list asks for exactly the full
// chunks the records to come need past its own room, takes the spares
// before fresh memory, and every record reads back from them; spares left
// over are freed.
TEST(SolutionChunks, PreparedChunksHoldTheRecordsTheyWereWantedFor) {
    solutionchunks list;
    list.Pack(10);
    const std::size_t full = solutionchunks::fullchunk;
    EXPECT_EQ(list.FullChunksWanted(full), 0u);  // the growing chunks hold the first full chunk's worth
    EXPECT_EQ(list.FullChunksWanted(full + 1), 1u);
    EXPECT_EQ(list.FullChunksWanted(3 * full), 2u);
    list.AddSpare(solutionchunks::PrepareFullChunk());
    EXPECT_EQ(list.FullChunksWanted(3 * full), 1u);
    list.AddSpare(solutionchunks::PrepareFullChunk());
    EXPECT_EQ(list.FullChunksWanted(3 * full), 0u);
    const std::size_t total = 3 * full;
    for (std::size_t i = 0; i < total; ++i) list.push_back({static_cast<int64_t>(i), static_cast<int64_t>(i % 10)});
    EXPECT_EQ(list.FullChunksWanted(0), 0u);
    EXPECT_EQ(list.FullChunksWanted(1), 1u);
    for (std::size_t i : {full - 1, full, 2 * full - 1, 2 * full, total - 1}) {
        EXPECT_EQ(list[i].multiplicand, static_cast<int64_t>(i)) << i;
        EXPECT_EQ(list[i].multiplier, static_cast<int64_t>(i % 10)) << i;
    }
    list.AddSpare(solutionchunks::PrepareFullChunk());
    EXPECT_EQ(list.FullChunksWanted(full), 0u);
    list.ReleaseSpares();
    EXPECT_EQ(list.FullChunksWanted(full), 1u);
    list.AddSpare(solutionchunks::PrepareFullChunk());  // freed with the list
}

// A record the packing cannot hold lays the whole list out two words each;
// every record, before it and after, keeps its values.
TEST(SolutionChunks, ARecordThatDoesNotPackUnpacksTheList) {
    const std::vector<solutionvec> records = {{12, 3}, {45, 9}, {7, 10}, {INT64_MAX, 9}, {8, 1}};
    solutionchunks list;
    list.Pack(10);
    for (const solutionvec& r : records) list.push_back(r);
    EXPECT_FALSE(list.Packed());
    ASSERT_EQ(list.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(list[i].multiplicand, records[i].multiplicand) << i;
        EXPECT_EQ(list[i].multiplier, records[i].multiplier) << i;
    }
}

namespace {

// This process's mapped address space (what an address-space limit counts).
uint64_t MappedBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

// A full chunk maps its 2 MB and no more, and hands them back when freed:
// under an address-space limit the list gets all of its share (an aligned
// block from the allocator kept twice its size mapped).
TEST(SolutionChunks, FullChunksMapTheirOwnSizeAndGiveItBack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps memory of its own beside every allocation";
#endif
    const uint64_t before = MappedBytes();
    const uint64_t chunkbytes = solutionchunks::fullchunk * sizeof(uint64_t);
    {
        solutionchunks list;
        list.Pack(10);
        const std::size_t total = 33 * solutionchunks::fullchunk;  // the growing chunks and 32 full ones
        for (std::size_t i = 0; i < total; ++i) list.push_back({static_cast<int64_t>(i), 3});
        const uint64_t grown = MappedBytes() - before;
        EXPECT_GE(grown, 32 * chunkbytes);
        EXPECT_LT(grown, 34 * chunkbytes);
        EXPECT_EQ(list.BytesHeld(), 33 * chunkbytes);
    }
    EXPECT_LT(MappedBytes(), before + chunkbytes);
}

// Truncating keeps the first records as they were, hands back the chunks
// past them, and the list grows on from there; to nothing, it stays packed.
TEST(SolutionChunks, TruncateKeepsTheFirstRecords) {
    const std::size_t full = solutionchunks::fullchunk;
    for (const std::size_t kept : {full * 3, full * 3 - 1, full + 1, full, std::size_t{700}, std::size_t{1},
                                   std::size_t{0}}) {
        solutionchunks list;
        list.Pack(10);
        for (std::size_t i = 0; i < 4 * full + 5; ++i) list.push_back({static_cast<int64_t>(i), static_cast<int64_t>(i % 10)});
        list.AddSpare(solutionchunks::PrepareFullChunk());
        list.Truncate(kept);
        ASSERT_EQ(list.size(), kept);
        EXPECT_TRUE(list.Packed());
        const std::size_t chunksneeded = kept <= full ? (kept == 0 ? 0 : 1) : 1 + (kept - 1) / full;
        EXPECT_LE(list.BytesHeld(), chunksneeded * full * sizeof(uint64_t)) << kept;
        for (std::size_t i = 0; i < kept; i += 997) EXPECT_EQ(list[i].multiplicand, static_cast<int64_t>(i)) << i;
        if (kept > 0) {
            EXPECT_EQ(list.back().multiplicand, static_cast<int64_t>(kept - 1));
        }
        for (std::size_t i = kept; i < kept + full + 3; ++i) list.push_back({static_cast<int64_t>(i), 7});
        for (std::size_t i = 0; i < kept + full + 3; i += 1009)
            ASSERT_EQ(list[i].multiplicand, static_cast<int64_t>(i)) << "kept " << kept << ", record " << i;
        EXPECT_EQ(list.back().multiplier, 7);
    }
}
