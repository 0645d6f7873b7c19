// solver/solutions.cpp: the solution list. The rows' texts, lengths and
// bounds are the same for every solution of a solve, so the list keeps them
// once (taken with the first solution) and each record only the multiplicand
// and the multiplier; every other value is derived when it is read.
#include "solver/solutions.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "core/appstate.h"

namespace {

// 10^the multiplier's length, when a record of this puzzle packs into one
// word (solver/solutionchunks.h), else 0.
uint64_t PackingSpan() {
    const int n = app.puzzle.rows[multiplicandrow].length, m = app.puzzle.rows[multiplierrow].length;
    return n >= 1 && m >= 1 && n + m <= 19 ? static_cast<uint64_t>(app.tenpowers[m]) : 0;
}

int64_t MultiplierDigit(int64_t multiplier, int k) { return multiplier / app.tenpowers[k] % 10; }

// The records the list's share of memory holds, once a record's size is known.
void SetMemoryLimit(solutionstore& list) {
    // A record and its share of the list's bookkeeping, rounded up.
    const uint64_t bytesperrecord = list.records.BytesPerRecord() + 1;
    list.memorylimit = static_cast<std::size_t>(std::min<uint64_t>(list.memorybytes / bytesperrecord, SIZE_MAX));
}

}  // namespace

void RecordSolution(int64_t multiplicand, int64_t multiplier) {
    solutionstore& list = app.solutions;
    const std::size_t size = list.records.size();
    if (list.refound > 0) {
        // Every engine finds the same solutions in the same order.
        assert(list.records[size - list.refound].multiplicand == multiplicand &&
               list.records[size - list.refound].multiplier == multiplier);
        --list.refound;
        return;
    }
    if (size == 0) {
        list.records.Pack(PackingSpan());
        SetMemoryLimit(list);
    }
    if (size >= list.limit || size >= list.memorylimit) throw solutionlistfull{};
    try {
        list.records.push_back({multiplicand, multiplier});
    } catch (const std::bad_alloc&) {
        throw solutionlistfull{};
    }
    if (size == 0) {
        for (int r = 0; r < rowcount; ++r) list.rows[r] = app.puzzle.rows[r];
    }
    ++app.solutioncount;
}

void RecordSolution() {
    const puzzledata& p = app.puzzle;
    RecordSolution(p.rows[multiplicandrow].value, p.rows[multiplierrow].value);
}

void ClearSolutions() {
    app.solutions.records.clear();
}

void MeasureSolutionMemory() {
    solutionstore& list = app.solutions;
    list.addressbytes = app.platform.addressheadroom ? app.platform.addressheadroom() : UINT64_MAX;
    list.memorybytes = app.platform.memoryheadroom ? app.platform.memoryheadroom() : UINT64_MAX;
    list.memorybytes = std::min(list.memorybytes, list.addressbytes);
    list.memorylimit = SIZE_MAX;
}

void SetAsideSolutionMemory(uint64_t bytes, uint64_t addressonly) {
    solutionstore& list = app.solutions;
    auto less = [](uint64_t from, uint64_t taken) {
        return from == UINT64_MAX ? from : from > taken ? from - taken : 0;
    };
    list.addressbytes = less(list.addressbytes, bytes + addressonly);
    list.memorybytes = std::min(less(list.memorybytes, bytes), list.addressbytes);
    if (!list.records.empty()) SetMemoryLimit(list);
}

std::size_t MakeRoomAfterCut() {
    solutionstore& list = app.solutions;
    list.records.ReleaseSpares();
    if (!app.platform.memoryheadroom) return 0;
    const std::size_t before = list.records.size();
    const std::size_t perchunk = solutionchunks::fullchunk * sizeof(uint64_t) / list.records.BytesPerRecord();
    while (!list.records.empty() && app.platform.memoryheadroom() == 0) {
        const std::size_t size = list.records.size();
        list.records.Truncate(size > perchunk ? (size - 1) / perchunk * perchunk : 0);
    }
    return before - list.records.size();
}

std::size_t SolutionTotal() { return app.solutions.records.size(); }

solutionvec SolutionAt(std::size_t position) { return app.solutions.records[position]; }

int32_t SolutionNumber(std::size_t position) { return static_cast<int32_t>(position + 1); }

int64_t SolutionValue(const solutionvec& solution, int row) {
    if (row == multiplicandrow) return solution.multiplicand;
    if (row == multiplierrow) return solution.multiplier;
    if (row == productrow) return solution.multiplicand * solution.multiplier;  // matched, so it fits
    const int k = row - firstpartialrow;
    if (k >= SolutionRow(multiplierrow).length) return 0;
    return solution.multiplicand * MultiplierDigit(solution.multiplier, k);
}

const puzzlerow& SolutionRow(int row) { return app.solutions.rows[row]; }
