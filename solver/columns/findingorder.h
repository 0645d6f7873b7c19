// solver/columns/findingorder.h: the one owner of the column search's
// finding order.
//
// The rule: the column search records its solutions in the plain search's
// finding order, multiplicand ascending, and one multiplicand's multipliers
// by their key, the multiplier's digits read in `multiplierorder` sequence
// (the order the plain search places them in, each digit's values
// ascending). It keeps the rule thus:
//  - the blocks (values of the multiplicand's leading cells) are walked in
//    ascending order (WalkPrefixes, solver/columns/tables.h), and each block
//    in ascending intervals of multiplicands (solver/columns/run.cpp; on
//    threads, solver/columns/workers.cpp records them in that order);
//  - each candidate carries its key (SetOrderWeights, OrderKey);
//  - a full buffer lets the interval's higher multiplicands go and ends the
//    interval below them (KeepCandidate, CutFound), so what it keeps is all
//    of the interval's candidates below the cut;
//  - a walk from fit to fit that gives up takes back only the candidates it
//    handed on itself (engine::walkmark, solver/columns/finish/jumps.cpp);
//  - an interval's candidates are sorted by multiplicand, then key
//    (SortIntoFindingOrder), and recorded in that order once every interval
//    below theirs is recorded (RecordCandidates; a debug build asserts that
//    each interval it records ascends).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/appstate.h"
#include "solver/columns/candidates.h"
#include "solver/columns/engine.h"

namespace columnengine {

// The key's weights: digit k stands at place m - 1 - depth of the key, depth
// its place in the multiplier order.
void SetOrderWeights(engine& e);

// The key of the multiplier whose digits (from the right) are `digits`.
inline int64_t OrderKey(const engine& e, const int* digits) {
    int64_t key = 0;
    for (int k = 0; k < e.t.multipliercells; ++k) key += digits[k] * e.orderweight[k];
    return key;
}

// The interval's buffer is full: lets its candidates above the lower half's
// multiplicands go and ends the interval below them (engine::foundcut).
// Raises an overflow where one multiplicand fills the buffer alone.
void CutFound(engine& e);

// Keeps a candidate that the plain search's rules accept, after letting
// the buffer's higher half go where it is full; false where that let the
// candidate's multiplicand go.
inline bool KeepCandidate(engine& e, const candidate& c) {
    if (e.bounded && e.found.size() >= app.columnlimits.mostbuffered) {
        CutFound(e);
        if (c.multiplicand > e.foundcut) return false;
    }
    e.found.push_back(c);
    return true;
}

}  // namespace columnengine

// Sorts an interval's candidates into the plain finding order: by
// multiplicand, then by key. An interval may hold a hundred thousand, so
// they go through a radix sort on (multiplicand - least)·keyspan + key
// (keys below `keyspan`), where that fits. Where the multipliers were
// `listed` in finding order, one multiplicand's after another's, the runs
// they came in are put in order instead, if no two of them overlap.
void SortIntoFindingOrder(std::vector<candidate>& found, bool listed, int64_t keyspan, sortspace& space);

// Records an interval's candidates in the order given, the plain finding
// order: a debug build asserts that they ascend.
void RecordCandidates(const std::vector<candidate>& found);
