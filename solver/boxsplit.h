// The finding order's boxes, for the searches that find a box's pairs in an
// order of their own (the units-first search, the propagation search): a box
// fixes the leading digits of the plain order's key (the multiplicand's
// cells from the left, then the multiplier's digits in `multiplierorder`
// sequence). A box whose search finds more pairs than an interval of the
// column search may hold is split at the next digit of the key, each digit
// in ascending order; one that fits has its pairs sorted, replayed through
// the plain search's rules (solver/replay.h) and recorded, so the list is the
// plain search's in its order. An Abort drops only the box in progress.
//
// A search type provides: `t` (its factorcells), `multiplicanddigits` and
// `multiplierdigits` (the digits each factor cell may take in the box),
// `bound[0]` (the letters bound at the start), `orderweight`, `partials`,
// `mostfound`, `found`, `verdicts`, and `bool SearchBox()`, false when the
// box found too many pairs.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/appstate.h"
#include "solver/checkpoint.h"
#include "solver/columns/candidates.h"
#include "solver/columns/cells.h"
#include "solver/columns/tables.h"
#include "solver/maskstate.h"
#include "solver/replay.h"
#include "solver/solutions.h"

namespace boxsplit {

using namespace searchtables;

// What every search of boxes reads of the prepared puzzle: the factors'
// cells and digits (the box's digits starting as the whole range), the
// condition digit, the weights of the plain order's key, the letters bound
// at the start and how many pairs a box may hold. Each reads the rows its
// own way.
template <typename Search>
void ReadFactors(Search& s) {
    const puzzledata& pz = app.puzzle;
    s.t.multiplicandcells = std::clamp(pz.rows[multiplicandrow].length, 1, maxcells);
    s.t.multipliercells = std::clamp(pz.rows[multiplierrow].length, 1, maxcells);
    s.t.condition = pz.conditiondigit;
    ReadMultiplicand(s.t);
    ReadMultiplier(s.t);
    s.partials = pz.haspartials;
    const int m = s.t.multipliercells;
    for (int depth = 0; depth < m; ++depth) s.orderweight[app.multiplierorder[depth]] = app.tenpowers[m - 1 - depth];
    std::copy(s.t.multiplicanddigits, s.t.multiplicanddigits + maxcells, s.multiplicanddigits);
    std::copy(s.t.multiplierdigits, s.t.multiplierdigits + maxcells, s.multiplierdigits);
    s.bound[0] = BoundLetters();
    s.mostfound = app.columnlimits.mostbuffered;
}

// The key's digit p, and its cell.
template <typename Search>
uint16_t& KeyDigits(Search& s, int p) {
    const int n = s.t.multiplicandcells;
    return p < n ? s.multiplicanddigits[n - 1 - p] : s.multiplierdigits[app.multiplierorder[p - n]];
}
template <typename Search>
int8_t KeyCell(const Search& s, int p) {
    const int n = s.t.multiplicandcells;
    return p < n ? s.t.multiplicandcell[n - 1 - p] : s.t.multipliercell[app.multiplierorder[p - n]];
}

// Could the key's first p digits, as the box fixes them, stand together:
// a letter one digit, different letters different digits, and no hidden
// cell holding the condition digit?
template <typename Search>
bool PrefixConsistent(Search& s, int p) {
    letters l = s.bound[0];
    for (int i = 0; i < p; ++i) {
        if (!Take(KeyCell(s, i), LowestDigit(KeyDigits(s, i)), l, s.t.condition)) return false;
    }
    return true;
}

// Replays the box's pairs through the plain search's rules and records
// those it accepts, in order.
template <typename Search>
void RecordBox(Search& s) {
    for (const candidate& c : s.found) {
        const maskscope saved;
        int digits[maxcells];
        if (PlainAcceptsMultiplicand(c.multiplicand) &&
            PlainAcceptsMultiplier(c.multiplicand, c.multiplier, &s.verdicts, digits)) {
            RecordSolution(c.multiplicand, c.multiplier);
        }
    }
    s.found.clear();
}

// The box whose first p key digits are fixed: searched whole where it holds
// few enough pairs, else split at digit p.
template <typename Search>
void SearchSplit(Search& s, int p) {
    if (p > 0 && !PrefixConsistent(s, p)) return;
    if (s.SearchBox()) {
        RecordBox(s);
        return;
    }
    uint16_t& digits = KeyDigits(s, p);
    const uint16_t all = digits;
    for (uint16_t rest = all; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        digits = static_cast<uint16_t>(rest & -rest);
        SearchSplit(s, p + 1);
        PumpEvents();
    }
    digits = all;
}

}  // namespace boxsplit
