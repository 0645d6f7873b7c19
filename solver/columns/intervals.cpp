// solver/columns/intervals.cpp: a block searched in an ascending interval of
// multiplicands, whose solutions are sorted into the plain finding order and
// recorded as the interval ends, and the widths of the intervals, adapted as
// they end.
#include <algorithm>
#include <vector>

#include "core/appstate.h"
#include "solver/columns/engine.h"
#include "solver/columns/findingorder.h"
#include "solver/maskstate.h"
#include "solver/search.h"
#include "solver/solutions.h"

namespace columnengine {

namespace {

// After an interval overflowed with solutions, the widths of the next two
// intervals: up to just below the least multiplicand found, then from there
// over a sixteenth of the buffer's worth of what was found. The search
// finds solutions scattered over the interval, so this lands on where they
// are, however far into the interval they start. Neither is wider than an
// eighth of the one that overflowed, so repeated overflows close in fast.
void WidthsAfterOverflow(engine& e, int64_t from, int64_t to) {
    const int64_t most = std::max<int64_t>(1, (to - from + 1) / 8);
    auto least = std::min_element(e.found.begin(), e.found.end());
    const std::size_t few = std::max<std::size_t>(1, e.found.size() / 16);
    auto nth = e.found.begin() + static_cast<std::ptrdiff_t>(few - 1);
    std::nth_element(e.found.begin(), nth, e.found.end());
    const int64_t first = least->multiplicand;
    const int64_t dense = std::clamp<int64_t>(nth->multiplicand - first + 1, 1, most);
    if (first - from > most) {
        e.widths = {most, 0};
    } else if (first > from) {
        e.widths = {first - from, dense};
    } else {
        e.widths = {dense, 0};
    }
}

}  // namespace

intervalend SearchBoundedInterval(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound,
                                  int64_t from, int64_t& to) {
    e.intervalsteps = 0;
    e.listed = false;
    e.t.multiplicandlow = from;
    e.t.multiplicandhigh = to;
    e.foundcut = to;
    e.bounded = true;
    struct uncut {
        engine& e;
        ~uncut() {
            e.foundcut = INT64_MAX;
            e.bounded = false;
        }
    } reset{e};
    try {
        if (PrepareBlock(e, whole, blockcells, bound)) SearchColumn(e, 0);
    } catch (const intervaloverflow& overflow) {
        if (overflow.toomany) WidthsAfterOverflow(e, from, to);
        e.found.clear();
        return overflow.toomany ? intervalend::toomany : intervalend::toolong;
    }
    to = e.foundcut;
    SortIntoFindingOrder(e.found, e.listed, app.tenpowers[e.t.multipliercells], e.sorting);
    return intervalend::done;
}

bool IntervalRoomy(const engine& e) {
    return e.intervalsteps * 4 <= app.columnlimits.moststeps && e.found.size() * 4 <= app.columnlimits.mostbuffered;
}

void AdaptWidths(intervalwidths& widths, intervalend end, int64_t from, int64_t asked, int64_t to, bool roomy) {
    if (end == intervalend::toolong) {
        widths = {std::max<int64_t>(1, (to - from + 1) / 8), 0};
    } else if (end == intervalend::done) {
        if (to < asked) {
            // It held half a buffer's worth: the next one as wide.
            widths = {to - from + 1, 0};
        } else if (widths.nextwidth > 0) {
            widths = {widths.nextwidth, 0};
        } else if (roomy && widths.width < INT64_MAX / 4) {
            widths.width *= 2;
        }
    }
}

intervalend SearchInterval(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound, int64_t from,
                           int64_t& to) {
    const maskstate saved;
    if (from == to) {
        e.intervalsteps = 0;
        if (PlainAcceptsMultiplicand(from)) SearchMultipliersPlain(from);
        saved.Restore();
        return intervalend::done;
    }
    const intervalend end = SearchBoundedInterval(e, whole, blockcells, bound, from, to);
    if (end != intervalend::done) {
        saved.Restore();
        return end;
    }
    RecordCandidates(e.found);
    return end;
}

}  // namespace columnengine
