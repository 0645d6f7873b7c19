// solver/columns/candidates.h: the column search's candidates, each with its
// key in the plain finding order (solver/columns/findingorder.h owns the
// order), and what their sort works in.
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
