// solver/columns/findingorder.h: the column search's candidates, and the sort that
// puts an interval's candidates into the plain finding order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct candidate {
    int64_t multiplicand;
    int64_t orderkey;  // the multiplier digits in `multiplierorder` sequence
    int64_t multiplier;
    bool operator<(const candidate& o) const {
        return multiplicand != o.multiplicand ? multiplicand < o.multiplicand : orderkey < o.orderkey;
    }
};

// Candidates [from, to) of an interval's, found in the plain finding order.
struct foundrun {
    std::size_t from, to;
};

// What the sort works in, kept from interval to interval.
struct sortspace {
    std::vector<candidate> spare;  // the radix sort's other half
    std::vector<foundrun> runs;    // the runs the candidates came in
};

// Sorts an interval's candidates into the plain finding order: by
// multiplicand, then by key. An interval may hold a hundred thousand, so
// they go through a radix sort on (multiplicand - least)·keyspan + key
// (keys below `keyspan`), where that fits. Where the multipliers were
// `listed` in finding order, one multiplicand's after another's, the runs
// they came in are put in order instead, if no two of them overlap.
void SortIntoFindingOrder(std::vector<candidate>& found, bool listed, int64_t keyspan, sortspace& space);
