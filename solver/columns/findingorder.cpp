// solver/columns/findingorder.cpp: the key's weights, the buffer's cut, an
// interval's candidates sorted into the plain finding order and recorded.
#include "solver/columns/findingorder.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

#include "solver/solutions.h"

namespace {

// Where the interval's solutions came in a few runs of one multiplicand's
// multipliers each, each in the plain finding order (as the multipliers
// listed in that order come): puts the runs in order, if no two of them
// overlap. False, with nothing moved, where they are many or overlap.
bool SortRuns(std::vector<candidate>& found, sortspace& space) {
    std::vector<foundrun>& runs = space.runs;
    runs.clear();
    std::size_t from = 0;
    for (std::size_t i = 1; i <= found.size(); ++i) {
        if (i < found.size() && found[i].multiplicand == found[i - 1].multiplicand &&
            found[i].orderkey > found[i - 1].orderkey) {
            continue;
        }
        // Past a run per 16 candidates, merging runs loses to the radix sort.
        if (runs.size() * 16 > found.size()) return false;
        runs.push_back({from, i});
        from = i;
    }
    std::sort(runs.begin(), runs.end(), [&found](const foundrun& a, const foundrun& b) { return found[a.from] < found[b.from]; });
    for (std::size_t r = 1; r < runs.size(); ++r) {
        if (!(found[runs[r - 1].to - 1] < found[runs[r].from])) return false;
    }
    std::vector<candidate>& spare = space.spare;
    spare.resize(found.size());
    auto out = spare.begin();
    for (const foundrun& r : runs) out = std::copy(found.begin() + r.from, found.begin() + r.to, out);
    found.swap(spare);
    return true;
}

}  // namespace

void SortIntoFindingOrder(std::vector<candidate>& found, bool listed, int64_t keyspan, sortspace& space) {
    // Dense intervals, where the walks hand on the multiplicands in
    // ascending order, are often found in order already.
    if (std::is_sorted(found.begin(), found.end()) || (listed && SortRuns(found, space))) return;
    int64_t least = INT64_MAX, most = INT64_MIN;
    for (const candidate& c : found) {
        least = std::min(least, c.multiplicand);
        most = std::max(most, c.multiplicand);
    }
    uint64_t top;
    // The radix sort replaced a comparison sort for its long intervals (a 10 x 2 puzzle with
    // 13.5 M solutions, 4.5 s to 3.9 s); a short interval stays with the comparison sort.
    if (found.size() < 256 || __builtin_mul_overflow(static_cast<uint64_t>(most - least) + 1, static_cast<uint64_t>(keyspan), &top)) {
        std::sort(found.begin(), found.end());
        return;
    }
    auto key = [least, keyspan](const candidate& c) {
        return static_cast<uint64_t>(c.multiplicand - least) * static_cast<uint64_t>(keyspan) + static_cast<uint64_t>(c.orderkey);
    };
    constexpr int bits = 11;  // 2048 counters of 8 bytes: 16 KB, within the first-level data cache
    constexpr uint64_t digitmask = (uint64_t{1} << bits) - 1;
    std::vector<candidate>& spare = space.spare;
    spare.resize(found.size());
    std::vector<std::size_t> count(digitmask + 1);
    const int keybits = static_cast<int>(std::bit_width(top - 1));
    for (int shift = 0; shift < keybits; shift += bits) {
        std::fill(count.begin(), count.end(), 0);
        for (const candidate& c : found) ++count[key(c) >> shift & digitmask];
        if (std::find(count.begin(), count.end(), found.size()) != count.end()) continue;  // one bucket: in order
        std::size_t start = 0;
        for (std::size_t& n : count) start += std::exchange(n, start);
        for (const candidate& c : found) spare[count[key(c) >> shift & digitmask]++] = c;
        found.swap(spare);
    }
}

void RecordCandidates(const std::vector<candidate>& found) {
    // Candidates found on another thread are read from its cache or from
    // memory: asked for well ahead, they arrive by the time they are read.
    constexpr std::size_t ahead = 64;
    const std::size_t n = found.size();
    assert(std::adjacent_find(found.begin(), found.end(),
                              [](const candidate& a, const candidate& b) { return !(a < b); }) == found.end());
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ahead < n) __builtin_prefetch(&found[i + ahead]);
        RecordSolution(found[i].multiplicand, found[i].multiplier);
    }
}

namespace columnengine {

void SetOrderWeights(engine& e) {
    const int m = e.t.multipliercells;
    for (int depth = 0; depth < m; ++depth) e.orderweight[app.multiplierorder[depth]] = app.tenpowers[m - 1 - depth];
}

void CutFound(engine& e) {
    if (e.found.empty()) throw intervaloverflow{true};
    // The multiplicand that starts the buffer's higher half.
    std::vector<int64_t>& multiplicands = e.cutspare;
    multiplicands.clear();
    for (const candidate& c : e.found) multiplicands.push_back(c.multiplicand);
    const auto middle = multiplicands.begin() + static_cast<std::ptrdiff_t>(multiplicands.size() / 2);
    std::nth_element(multiplicands.begin(), middle, multiplicands.end());
    int64_t cut = *middle - 1;
    if (cut < e.t.multiplicandlow) {
        // The lower half is one multiplicand's: keep it whole, if it leaves room.
        cut = *middle;
        const bool freesroom =
            std::any_of(e.found.begin(), e.found.end(), [cut](const candidate& c) { return c.multiplicand > cut; });
        if (!freesroom) throw intervaloverflow{true};
    }
    // Kept in the order found, so that a walk can still take back its own.
    std::size_t kept = 0, keptbeforewalk = 0;
    for (std::size_t i = 0; i < e.found.size(); ++i) {
        if (e.found[i].multiplicand > cut) continue;
        if (i < e.walkmark) ++keptbeforewalk;
        e.found[kept++] = e.found[i];
    }
    e.found.resize(kept);
    e.walkmark = keptbeforewalk;
    e.foundcut = cut;
}

}  // namespace columnengine
