// solver/columns/finish/multiplierlist.cpp: a complete multiplicand's multipliers listed
// in the plain finding order. Where no row but the multiplicand holds a
// letter and no condition digit is set, a multiplier is tested digit by
// digit (the digits its cell takes, and what its partial row says of the
// multiple) and then by its product alone; the multiplicand's letters are
// bound by then. Where the product shows at most one digit, most multipliers that
// the digits' tests leave are solutions, and listing them in order, digit
// by digit as the plain search takes them, spares the walk's replay of
// each one and the interval's sort.
#include <algorithm>
#include <bit>

#include "core/appstate.h"
#include "solver/columns/engine.h"
#include "solver/columns/findingorder.h"
#include "solver/match.h"
#include "solver/columns/finish/residuewindow.h"

namespace columnengine {

namespace {

// The multiplicand's list: the multiplier digit each depth of the plain
// order takes, the digits it may take there, and the multipliers whose
// product lies in the product's range. A run of the product's shown digits
// (engine::shownruns) is tested at the depth that takes the last of the
// digits below its top: the digits above leave its residue as it is.
struct orderedlist {
    int64_t multiplicand = 0;
    int m = 0;
    int64_t low = 0, high = -1;
    int64_t place[maxcells] = {};      // 10^k for the digit k taken at this depth
    int64_t multiple[maxcells] = {};   // the multiplicand times it (INT64_MAX past that)
    int64_t keyplace[maxcells] = {};   // its place in the candidate's key (engine::orderweight)
    uint16_t digits[maxcells] = {};
    // The least and greatest value the digits from this depth on can add.
    int64_t leastrest[maxcells + 1] = {}, mostrest[maxcells + 1] = {};
    const engine::shownrun* runs = nullptr;
    uint8_t runsby[maxcells] = {};                       // bit w: run w is tested at this depth
};

// The digits multiplier digit k may take with the multiplicand: its cell's,
// less those the columns ruled out, whose multiple its partial row accepts.
uint16_t AcceptedDigits(const matchplan& plan, const level& s, int64_t multiplicand, int k) {
    uint16_t digits = plan.multiplierdigits[k] & s.digitsleft[k];
    if (!app.puzzle.haspartials) return digits;
    for (uint32_t rest = digits; rest != 0; rest &= rest - 1) {
        const int d = std::countr_zero(rest);
        const int64_t multiple = multiplicand * d;  // below 10^18 * 9 < 2^63
        if (multiple < plan.partialleast[k] || multiple > plan.partialmost[k] ||
            !ShowsPlannedDigits(plan, firstpartialrow + k, multiple)) {
            digits &= static_cast<uint16_t>(~(1u << d));
        }
    }
    return digits;
}

// Does a product whose digits below the top of the runs tested at `depth`
// are settled show them?
bool ShowsRunsAt(const orderedlist& list, int depth, int64_t product) {
    for (uint32_t rest = list.runsby[depth]; rest != 0; rest &= rest - 1) {
        const engine::shownrun& run = list.runs[std::countr_zero(rest)];
        const uint64_t residue = ModByReciprocal(static_cast<uint64_t>(product), run.modulus, run.reciprocal);
        if (!InWindow(residue, run.start, run.width, run.modulus)) return false;
    }
    return true;
}

// False where some digit has none left, or no multiplier reaches the
// product's range.
bool MakeList(const engine& e, const level& s, int64_t multiplicand, orderedlist& list) {
    const matchplan& plan = app.matches;
    const int m = e.t.multipliercells;
    list.multiplicand = multiplicand;
    list.m = m;
    for (int depth = 0; depth < m; ++depth) {
        const int k = app.multiplierorder[depth];
        list.digits[depth] = AcceptedDigits(plan, s, multiplicand, k);
        if (list.digits[depth] == 0) return false;
        list.place[depth] = app.tenpowers[k];
        if (__builtin_mul_overflow(multiplicand, list.place[depth], &list.multiple[depth])) list.multiple[depth] = INT64_MAX;
        list.keyplace[depth] = e.orderweight[k];
    }
    for (int depth = m - 1; depth >= 0; --depth) {
        const int least = std::countr_zero(list.digits[depth]);
        const int most = std::bit_width(list.digits[depth]) - 1;
        list.leastrest[depth] = list.leastrest[depth + 1] + least * list.place[depth];
        list.mostrest[depth] = list.mostrest[depth + 1] + most * list.place[depth];
    }
    list.runs = e.shownruns;
    for (int w = 0; w < e.shownruncount; ++w) {
        const engine::shownrun& run = e.shownruns[w];
        int by = 0;
        for (int depth = 0; depth < m; ++depth) {
            if (static_cast<uint64_t>(list.place[depth]) < run.modulus) by = depth;
        }
        list.runsby[by] |= static_cast<uint8_t>(1u << w);
    }
    // The product lies in its range exactly where the multiplier lies in
    // [ceil(least / M), floor(most / M)].
    if (plan.productmost < plan.productleast) return false;
    list.low = std::max<int64_t>(0, plan.productleast / multiplicand + (plan.productleast % multiplicand != 0));
    list.high = plan.productmost / multiplicand;
    return list.low <= list.high && list.mostrest[0] >= list.low && list.leastrest[0] <= list.high;
}

// The multipliers from `depth` on below the digits already taken, which
// make `multiplier`, its product with the multiplicand and `key`: what the
// product shows is all in the runs, so a multiplier that reaches the end
// is a solution. False once the interval's buffer has let this
// multiplicand go.
bool ListFrom(engine& e, const orderedlist& list, int depth, int64_t multiplier, int64_t product, int64_t key) {
    if (depth == list.m) {
        CountStep(e);
        return KeepCandidate(e, {list.multiplicand, key, multiplier});
    }
    for (uint32_t rest = list.digits[depth]; rest != 0; rest &= rest - 1) {
        const int d = std::countr_zero(rest);
        const int64_t value = multiplier + d * list.place[depth];
        if (value + list.leastrest[depth + 1] > list.high) break;  // and so every higher digit
        if (value + list.mostrest[depth + 1] < list.low) continue;
        // Below `high`, the multiplicand times `value` is within the product's range.
        const int64_t next = d == 0 ? product : product + d * list.multiple[depth];
        if (list.runsby[depth] != 0 && !ShowsRunsAt(list, depth, next)) continue;
        if (!ListFrom(e, list, depth + 1, value, next, key + d * list.keyplace[depth])) return false;
    }
    return true;
}

}  // namespace

bool ListsInFindingOrder(const engine& e) {
    return app.matches.multiplierletterless && app.matches.shown[productrow] <= 1 && e.runsalonefrom == 0;
}

void ListInFindingOrder(engine& e, const level& s, int64_t multiplicand) {
    e.listed = true;
    orderedlist list;
    if (MakeList(e, s, multiplicand, list)) ListFrom(e, list, 0, 0, 0, 0);
}

}  // namespace columnengine
