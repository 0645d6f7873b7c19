// solver/columns/finish/multiplierwalks.cpp: the multipliers of a complete multiplicand
// that the column search hands on. Their digits are walked from the units
// up, each checked against the product digit it settles, or from the
// highest down where the product shows its digits at the top; or they are
// split, the low digits walked and the high ones listed once, and joined
// where their product shows a run of the product's digits. Every pair left
// is replayed through the plain search's own rules.
#include <algorithm>
#include <bit>
#include <functional>

#include "core/appstate.h"
#include "solver/columns/admitteddigits.h"
#include "solver/columns/engine.h"
#include "solver/columns/findingorder.h"
#include "solver/maskstate.h"
#include "solver/replay.h"
#include "solver/columns/finish/residuewindow.h"

namespace columnengine {

namespace {

// Do the values from `from` to `from + span` reach every run of the
// product's shown digits (engine::shownruns) from run `first` on? A residue
// each, no division.
[[gnu::always_inline]] inline bool ReachesRunsFrom(const engine& e, int first, uint64_t from, uint64_t span) {
    for (int w = first; w < e.shownruncount; ++w) {
        const engine::shownrun& run = e.shownruns[w];
        if (span >= run.modulus) continue;
        const uint64_t residue = ModByReciprocal(from, run.modulus, run.reciprocal);
        if (!ReachesWindow(residue, span, run.start, run.width, run.modulus)) return false;
    }
    return true;
}

// Do the product's cells from column `from` up admit the digits of the
// multiplicand times the multiplier, through the last column a digit of it
// or of the product row could stand in? The columns below `from` are
// checked already.
bool ProductFitsFrom(const engine& e, const level& s, int from, int64_t multiplicand, int64_t multiplier) {
    const tables& t = e.t;
    int64_t product;
    if (__builtin_mul_overflow(multiplicand, multiplier, &product)) return false;
    if (!ReachesRunsFrom(e, 0, static_cast<uint64_t>(product), 0)) return false;
    // Past the runs, from `from` up no cell can reject a digit: only the length is left.
    if (from >= e.runsalonefrom) return product >= t.product.low && product <= t.product.high;
    int last = std::max(from, t.multiplicandcells + t.multipliercells - 2);
    while (last < maxcells && product >= app.tenpowers[last + 1]) ++last;
    // Most products miss a shown digit: those are read first, one by one.
    const uint32_t columns = ((2u << last) - 1) & ~((1u << from) - 1);
    if (!ShowsDigitsIn(t.product, static_cast<uint64_t>(product), columns)) return false;
    int digits[maxcells + 1];
    ReadLowDigits(product, last + 1, digits);
    for (int j = from; j <= last; ++j) {
        if (!Admits(t.product.at[j], digits[j], s.bound, t.condition)) return false;
    }
    return true;
}

// A pair whose product fits: replayed through the plain search's own rules,
// and kept with its key in the plain finding order when they accept it.
void KeepIfPlainAccepts(engine& e, int64_t multiplicand, int64_t multiplier) {
    if (multiplicand > e.foundcut) return;
    const maskscope saved;
    int digits[maxcells];
    if (PlainAcceptsMultiplier(multiplicand, multiplier, &e.verdicts, digits)) {
        KeepCandidate(e, {multiplicand, OrderKey(e, digits), multiplier});
    }
}

// A complete multiplicand's multipliers, walked from the units digit up.
// The multipliers whose product with it lies in the product's range are
// [low, high]; the digits above each digit k can add from leastabove[k] to
// mostabove[k]. Taken from the units up, a multiplier's digits otherwise
// meet the product's range only at the last one: its leading digit would
// be tried in full, although the range leaves it one or two.
struct multiplierwalk {
    uint64_t multiplicand = 0;
    int units = 0;  // its units digit
    int64_t low = 0, high = INT64_MAX;
    int64_t leastabove[maxcells] = {}, mostabove[maxcells] = {};
    // The digits the leading multiplier digit may take when the columns
    // below leave r in its product column (M·below / 10^k ending in r),
    // within the reach whatever the digits below: a digit below it that
    // leaves it none is dropped at once. Looked at only where the product's
    // cell there can cut.
    bool leadingcuts = false;
    uint16_t leading[10] = {};
    int last = 0;  // the level where the walk ends: past the last digit, or the split
};

void FillLeading(const tables& t, const level& s, multiplierwalk& walk) {
    const int top = t.multipliercells - 1;
    const int64_t place = app.tenpowers[top];
    uint16_t reach = 0;
    for (uint16_t rest = s.digitsleft[top]; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        const int d = std::countr_zero(rest);
        if (d * place <= walk.high && d * place + place - 1 >= walk.low) reach |= static_cast<uint16_t>(1u << d);
    }
    for (int r = 0; r <= 9; ++r) {
        walk.leading[r] = reach ? reach & DigitsAdmittedBy(t.product.at[top], walk.units, r, s.bound, t.condition) : 0;
    }
}

multiplierwalk WalkOf(const tables& t, const level& s, int64_t multiplicand) {
    multiplierwalk walk;
    walk.multiplicand = static_cast<uint64_t>(multiplicand);
    walk.units = static_cast<int>(multiplicand % 10);
    if (t.product.length > 0 && multiplicand > 0) {
        walk.low = CeilDiv(t.product.low, multiplicand);
        walk.high = t.product.high / multiplicand;
    }
    for (int k = t.multipliercells - 2; k >= 0; --k) {
        const int64_t place = app.tenpowers[k + 1];
        walk.leastabove[k] = walk.leastabove[k + 1] + LowestDigit(s.digitsleft[k + 1]) * place;
        walk.mostabove[k] = walk.mostabove[k + 1] + HighestDigit(s.digitsleft[k + 1]) * place;
    }
    walk.last = t.multipliercells;
    const int top = t.multipliercells - 1;
    walk.leadingcuts = top > 0 && (t.product.at[top] != cellstar || t.condition >= 0);
    if (walk.leadingcuts) FillLeading(t, s, walk);
    return walk;
}

// The digits d that multiplier digit k may take for a complete
// multiplicand M, the digits below k making `below`: those whose product
// digit in column k fits, and that leave some multiplier in the product's
// reach. `over` is M·below / 10^k: column k of M·(below + d·10^k) is
// (over + M·d) mod 10, whatever the digits above, and the next column's
// `over` is (over + M·d) / 10. Each digit's goes to `overs`; returns how
// many digits.
int LowDigitOptions(const tables& t, const level& s, const multiplierwalk& walk, int k, int64_t below, uint64_t over,
                    int* digits, uint64_t* overs) {
    const int64_t place = app.tenpowers[k];
    const uint16_t admitted =
        DigitsAdmittedBy(t.product.at[k], walk.units, static_cast<int>(over % 10), s.bound, t.condition);
    int count = 0;
    for (uint16_t left = s.digitsleft[k] & admitted; left != 0; left &= static_cast<uint16_t>(left - 1)) {
        const int d = std::countr_zero(left);
        const int64_t multiplier = below + d * place;
        if (multiplier + walk.leastabove[k] > walk.high) break;  // so is every higher digit
        if (multiplier + walk.mostabove[k] < walk.low) continue;
        // Below 10·M, which fits: the multiplicand has at most 18 digits.
        const uint64_t sum = over + walk.multiplicand * static_cast<uint64_t>(d);
        if (walk.leadingcuts && k + 2 == t.multipliercells && walk.leading[sum / 10 % 10] == 0) continue;
        digits[count] = d;
        overs[count++] = sum / 10;
    }
    return count;
}

// The least and greatest value that multiplier digits 0..k-1 can make.
struct lowspan {
    int64_t least[maxcells + 1], most[maxcells + 1];
};

lowspan LowSpan(const tables& t, const level& s) {
    lowspan span;
    span.least[0] = span.most[0] = 0;
    for (int k = 0; k < t.multipliercells; ++k) {
        span.least[k + 1] = span.least[k] + LowestDigit(s.digitsleft[k]) * app.tenpowers[k];
        span.most[k + 1] = span.most[k] + HighestDigit(s.digitsleft[k]) * app.tenpowers[k];
    }
    return span;
}

// The high parts for the complete multiplicand: every combination of the
// digits from the split up that the sets leave and that some low part can
// take into the product's reach, with its multiple's residue.
void ListHighParts(engine& e, const level& s, const multiplierwalk& walk) {
    const tables& t = e.t;
    const engine::shownrun& w = e.windows[e.splitat].run;
    const lowspan low = LowSpan(t, s);
    const int64_t leastlow = low.least[e.splitat], mostlow = low.most[e.splitat];
    std::size_t count = 1;
    for (int k = e.splitat; k < t.multipliercells; ++k) count *= static_cast<std::size_t>(DigitCount(s.digitsleft[k]));
    std::vector<engine::highpart>& parts = e.highparts;
    if (parts.size() < count) parts.resize(count);
    engine::highpart* part = parts.data();
    part[0] = {0, 0};
    std::size_t made = 1;
    uint64_t step = ModByReciprocal(walk.multiplicand, w.modulus, w.reciprocal);
    for (int k = 0; k < t.multipliercells; ++k, step = ModByReciprocal(step * 10, w.modulus, w.reciprocal)) {
        if (k < e.splitat) continue;
        // Each digit but the first appends a copy of the parts so far; the
        // first adds to them in place.
        const std::size_t before = made;
        const uint16_t digits = s.digitsleft[k];
        const int first = std::countr_zero(digits);
        uint64_t add = 0;
        for (int d = 0; d <= 9; ++d, add = AddMod(add, step, w.modulus)) {
            if (d == first || !(digits >> d & 1u)) continue;
            for (std::size_t i = 0; i < before; ++i) {
                part[made++] = {AddMod(part[i].residue, add, w.modulus), part[i].value + d * app.tenpowers[k]};
            }
        }
        if (first > 0) {
            const uint64_t firstadd = MultiplyMod(step, static_cast<uint64_t>(first), w.modulus, w.reciprocal);
            for (std::size_t i = 0; i < before; ++i) {
                part[i] = {AddMod(part[i].residue, firstadd, w.modulus), part[i].value + first * app.tenpowers[k]};
            }
        }
    }
    // Parts no low part takes into the product's reach go.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < made; ++i) {
        if (part[i].value + leastlow <= walk.high && part[i].value + mostlow >= walk.low) part[kept++] = part[i];
    }
    e.highpartcount = kept;
    e.highpartqueries = 0;
}

// How many low parts scan the list of `parts` high parts before it is
// sorted: sorting costs about as much as twice its length in scans.
int SortAfter(std::ptrdiff_t parts) { return 2 * std::bit_width(static_cast<uint64_t>(parts)) + 2; }

// A low part `below` of the multiplier joined with the high parts whose
// product with the multiplicand shows the window's digits. Their residues
// must lie in one stretch mod the window's modulus: the list is scanned
// for the first low parts, and sorted to be searched once more come.
void JoinHighParts(engine& e, const level& s, const multiplierwalk& walk, int64_t below) {
    const engine::shownrun& w = e.windows[e.splitat].run;
    CountStep(e);
    if (e.highpartcount < 0) ListHighParts(e, s, walk);
    const engine::highpart* first = e.highparts.data();
    const engine::highpart* last = first + e.highpartcount;
    const uint64_t lowresidue = MultiplyMod(walk.multiplicand, static_cast<uint64_t>(below), w.modulus, w.reciprocal);
    const residuestretches needed = ResiduesLandingIn(lowresidue, w.start, w.width, w.modulus);
    const auto multiplicand = static_cast<int64_t>(walk.multiplicand);
    auto tryhigh = [&](const engine::highpart& h) {
        const int64_t multiplier = below + h.value;
        if (multiplier < walk.low || multiplier > walk.high) return;
        CountStep(e);
        if (ProductFitsFrom(e, s, e.splitat, multiplicand, multiplier)) KeepIfPlainAccepts(e, multiplicand, multiplier);
    };
    if (++e.highpartqueries < SortAfter(e.highpartcount)) {
        // Moved back to the first stretch's start, a residue needed lies
        // below the window's width.
        for (const engine::highpart* h = first; h != last; ++h) {
            if (InWindow(h->residue, needed.from[0], w.width, w.modulus)) tryhigh(*h);
        }
        return;
    }
    if (e.highpartqueries == SortAfter(e.highpartcount)) std::sort(e.highparts.data(), e.highparts.data() + e.highpartcount);
    for (int i = 0; i < needed.count; ++i) {
        const engine::highpart* at = std::lower_bound(first, last, engine::highpart{needed.from[i], 0});
        for (; at != last && at->residue < needed.to[i]; ++at) tryhigh(*at);
    }
}

// Where to split the complete multiplicand's multipliers, by an estimate
// of each way's work; -1 where the walk without a split is cheapest. The
// walk's nodes at a level are counted as the digits below it and the
// product's digits there leave them (a fraction: the chance that one gets
// through); the high parts are listed only once a low part gets through.
// The weights are instructions, as measured on the 9 × 7 puzzles: a node
// of the walk, a high part listed, a low part's join, a part scanned, and
// a hit tested against the whole product.
int ChooseSplit(const engine& e, const level& s) {
    const tables& t = e.t;
    const int top = t.multipliercells - 1;
    float highs[maxcells + 1];
    highs[top + 1] = 1;
    for (int k = top; k >= 0; --k) highs[k] = highs[k + 1] * static_cast<float>(DigitCount(s.digitsleft[k]));
    float nodes = 1, walked = 0;  // the walk's nodes at level `split`, and below it
    int best = -1;
    float bestcost = 0;
    for (int split = 0; split <= top; ++split) {
        const engine::splitwindow& w = e.windows[split];
        if (w.low >= 0 && highs[split] <= 4096) {
            const float h = highs[split];
            const auto sortafter = static_cast<float>(SortAfter(static_cast<std::ptrdiff_t>(h)));
            const float bits = static_cast<float>(std::bit_width(static_cast<unsigned>(h)));
            const float joins = nodes <= sortafter ? nodes * (100 + 8 * h)
                                                   : sortafter * (100 + 8 * h) + h * bits * 12 + (nodes - sortafter) * (120 + 4 * bits);
            const float cost = walked * 150 + std::min(nodes, 1.0f) * (h * 20 + 30 * static_cast<float>(top + 1 - split)) +
                               joins + nodes * h * w.selectivity * 130;
            if (best < 0 || cost < bestcost) bestcost = cost, best = split;
        }
        walked += nodes;
        // A product column below which every digit is settled the columns
        // have checked already.
        nodes *= static_cast<float>(DigitCount(s.digitsleft[split]));
        if (IsShownDigit(t.product.at[split]) && nodes > 1) nodes *= 0.1f;
    }
    // The estimate is rough (the walk's look-ahead and reach cut more than
    // it counts): a split must look clearly cheaper. The weights and the 0.4
    // were measured on the speed benchmark's 9 x 7 puzzles.
    return best >= 0 && bestcost < 0.4f * (walked * 150 + nodes * 130) ? best : -1;
}

// Every multiplier the masks leave, for a complete multiplicand: its digits
// from the units up, each checked against the product digit it settles, and
// what is left replayed through the plain search's own rules.
void TryMultipliers(engine& e, const level& s, const multiplierwalk& walk, int k, int64_t multiplier, uint64_t over) {
    const tables& t = e.t;
    const auto multiplicand = static_cast<int64_t>(walk.multiplicand);
    if (k == walk.last) {
        if (k == e.splitat) {
            JoinHighParts(e, s, walk, multiplier);
            return;
        }
        CountStep(e);
        if (ProductFitsFrom(e, s, t.multipliercells, multiplicand, multiplier)) KeepIfPlainAccepts(e, multiplicand, multiplier);
        return;
    }
    CountWalkNode(e);
    int digits[10];
    uint64_t overs[10];
    const int count = LowDigitOptions(t, s, walk, k, multiplier, over, digits, overs);
    for (int i = 0; i < count; ++i) {
        TryMultipliers(e, s, walk, k + 1, multiplier + digits[i] * app.tenpowers[k], overs[i]);
    }
}

// Does some value in [least, most] show the row's shown digits? Within the
// row's range, a span as wide as its inner span always holds one, which
// saves the search for the nearest fitting value.
bool SomeValueFits(const pattern& row, int64_t least, int64_t most) {
    const int64_t from = std::max(least, row.low), to = std::min(most, row.high);
    if (from > to) return false;
    if (row.innerspan == 0 || to - from >= row.innerspan - 1) return true;
    if (from == to) return ShowsDigits(row, from);
    const int64_t fit = LeastFitFrom(row, from);
    return fit >= 0 && fit <= to;
}

// Does some value in [least, most], within the product's range, show every
// run of the product's shown digits (engine::shownruns)? Tested on
// residues, with no search for the nearest fitting value; the runs hold
// nearly all the product's shown digits, and the walk's leaves test the
// rest.
bool ReachesShownRuns(const engine& e, int64_t least, int64_t most) {
    const pattern& product = e.t.product;
    const int64_t from = std::max(least, product.low), to = std::min(most, product.high);
    if (from > to) return false;
    return ReachesRunsFrom(e, 0, static_cast<uint64_t>(from), static_cast<uint64_t>(to - from));
}

// The digits d that multiplier digit k may take below the higher digits
// `prefix`: those whose multiples of the multiplicand over the multipliers
// left, from `least` to `most`, pass `fits`. Returns how many.
template <typename Test>
int DigitsWhoseMultiplesFit(const level& s, int64_t multiplicand, int k, int64_t prefix, const lowspan& span,
                            int* digits, Test fits) {
    int count = 0;
    for (uint16_t rest = s.digitsleft[k]; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        const int d = std::countr_zero(rest);
        const int64_t multiplier = prefix + d * app.tenpowers[k];
        int64_t least, most;
        if (__builtin_mul_overflow(multiplicand, multiplier + span.least[k], &least)) continue;
        if (__builtin_mul_overflow(multiplicand, multiplier + span.most[k], &most)) most = INT64_MAX;
        if (fits(least, most)) digits[count++] = d;
    }
    return count;
}

// Those that keep some multiple showing the product's digits.
int HighDigitOptions(const engine& e, const level& s, int64_t multiplicand, int k, int64_t prefix, const lowspan& span,
                     int* digits) {
    return DigitsWhoseMultiplesFit(s, multiplicand, k, prefix, span, digits, [&](int64_t least, int64_t most) {
        return SomeValueFits(e.t.product, least, most);
    });
}

// The same by the product's runs, for the walk. Digit by digit, the
// multiples M·(prefix + d·10^k + the least below) step by M·10^k, and so do
// their residues: one addition per digit. Where the multiples could
// overflow, digit by digit as above.
int HighDigitOptionsByRuns(const engine& e, const level& s, int64_t multiplicand, int k, int64_t prefix,
                           const lowspan& span, int* digits) {
    const pattern& product = e.t.product;
    const uint16_t set = s.digitsleft[k];
    const int first = LowestDigit(set), last = HighestDigit(set);
    int64_t least, place, spread;
    if (__builtin_mul_overflow(multiplicand, prefix + first * app.tenpowers[k] + span.least[k], &least) ||
        __builtin_mul_overflow(multiplicand, app.tenpowers[k], &place) ||
        __builtin_mul_overflow(multiplicand, span.most[k] - span.least[k], &spread)) {
        return DigitsWhoseMultiplesFit(s, multiplicand, k, prefix, span, digits, [&](int64_t low, int64_t high) {
            return ReachesShownRuns(e, low, high);
        });
    }
    // The first run's residue goes along; the others are asked only where
    // it lets a digit through.
    const engine::shownrun& firstrun = e.shownruns[0];
    uint64_t residue = ModByReciprocal(static_cast<uint64_t>(least), firstrun.modulus, firstrun.reciprocal);
    const uint64_t step = ModByReciprocal(static_cast<uint64_t>(place), firstrun.modulus, firstrun.reciprocal);
    int count = 0;
    for (int d = first;; ++d) {
        if (least > product.high) break;  // so is every higher digit's
        if (set >> d & 1u) {
            int64_t most;
            if (__builtin_add_overflow(least, spread, &most)) most = INT64_MAX;
            bool fits = most >= product.low;
            if (fits && (least < product.low || most > product.high)) {
                fits = ReachesShownRuns(e, least, most);  // cut by the product's range
            } else if (fits) {
                const auto width = static_cast<uint64_t>(spread);
                fits = ReachesWindow(residue, width, firstrun.start, firstrun.width, firstrun.modulus) &&
                       ReachesRunsFrom(e, 1, static_cast<uint64_t>(least), width);
            }
            if (fits) digits[count++] = d;
        }
        if (d == last || __builtin_add_overflow(least, place, &least)) break;
        residue = AddMod(residue, step, firstrun.modulus);
    }
    return count;
}

// The same from the highest digit down, for a product that shows more of
// its digits at the top than in the columns the units-first order tests:
// a prefix is kept only while the multiplicand's multiples over its span of
// multipliers reach a value that shows the product's digits, so the shown
// high digits cut it long before its low digits are chosen.
void TryMultipliersFromTop(engine& e, const level& s, int64_t multiplicand, int k, int64_t prefix,
                           const lowspan& span) {
    int digits[10];
    const int count = e.shownruncount > 0 ? HighDigitOptionsByRuns(e, s, multiplicand, k, prefix, span, digits)
                                           : HighDigitOptions(e, s, multiplicand, k, prefix, span, digits);
    for (int i = 0; i < count; ++i) {
        const int64_t multiplier = prefix + digits[i] * app.tenpowers[k];
        if (k > 0) {
            TryMultipliersFromTop(e, s, multiplicand, k - 1, multiplier, span);
            continue;
        }
        CountStep(e);
        if (ProductFitsFrom(e, s, 0, multiplicand, multiplier)) KeepIfPlainAccepts(e, multiplicand, multiplier);
    }
}

// A run of shown digits in the product, columns low..top.
struct stretch {
    int low, top;
};

// The product's runs of shown digits below column `limit`, from the units
// up; returns how many.
int ShownStretches(const pattern& product, int limit, stretch* runs) {
    int count = 0;
    for (int i = 0; i < product.length && i < limit; ++i) {
        if (!IsShownDigit(product.at[i])) continue;
        int j = i;
        while (j + 1 < product.length && j + 1 < limit && IsShownDigit(product.at[j + 1])) ++j;
        runs[count++] = {i, j};
        i = j;
    }
    return count;
}

// The residue test of the product's run low..top.
engine::shownrun RunTest(const pattern& product, int low, int top) {
    engine::shownrun run;
    uint64_t digits = 0;
    for (int i = top; i >= low; --i) digits = digits * 10 + static_cast<uint64_t>(product.at[i]);
    run.modulus = static_cast<uint64_t>(app.tenpowers[top + 1]);
    run.reciprocal = UINT64_MAX / run.modulus;
    run.width = static_cast<uint64_t>(app.tenpowers[low]);
    run.start = digits * run.width;
    return run;
}

// The windows of the block's multiplier splits (engine::windows): for
// each split, the longest run of product digits shown from it up, the
// lowest of equal length; its residues need 64 bits.
void FindSplitWindows(engine& e) {
    const tables& t = e.t;
    stretch runs[maxcells];
    const int count = ShownStretches(t.product, 16, runs);
    for (int split = 0; split < t.multipliercells; ++split) {
        engine::splitwindow& w = e.windows[split];
        w = {};
        for (int r = 0; r < count; ++r) {
            const int low = std::max(runs[r].low, split), top = runs[r].top;
            if (top >= low && (w.low < 0 || top - low > w.top - w.low)) w.low = low, w.top = top;
        }
        if (w.low < 0) continue;
        w.run = RunTest(t.product, w.low, w.top);
        w.selectivity = static_cast<float>(static_cast<double>(w.run.width) / static_cast<double>(w.run.modulus));
    }
}

// The block's runs of the product's shown digits (engine::shownruns): the
// longest, the higher of equal length first, whose residues fit in 64
// bits; the column from which they are all a product test reads; and
// whether the multipliers are listed in the plain finding order.
void FindShownRuns(engine& e) {
    const tables& t = e.t;
    stretch runs[maxcells];
    const int count = ShownStretches(t.product, maxcells, runs);
    std::stable_sort(runs, runs + count, [](const stretch& a, const stretch& b) {
        return a.top - a.low != b.top - b.low ? a.top - a.low > b.top - b.low : a.top > b.top;
    });
    e.shownruncount = std::min(count, engine::mostshownruns);
    uint32_t others = t.product.shown | t.product.lettered;  // cells that can reject a digit
    for (int w = 0; w < e.shownruncount; ++w) {
        e.shownruns[w] = RunTest(t.product, runs[w].low, runs[w].top);
        others &= ~(((2u << runs[w].top) - 1) & ~((1u << runs[w].low) - 1));
    }
    e.runsalonefrom = t.condition < 0 ? std::bit_width(others) : maxcells + 1;
    e.listsinorder = (t.parts & partlist) && ListsInFindingOrder(e);
}

// How many digits each multiplier digit's set holds, four bits each: all
// the choice of a split looks at. 0 for a multiplier too long to pack
// beside the top bit that every packed count has set.
uint64_t DigitCounts(const tables& t, const level& s) {
    if (t.multipliercells > 15) return 0;
    uint64_t counts = 0;
    for (int k = 0; k < t.multipliercells; ++k) counts = counts << 4 | static_cast<uint64_t>(DigitCount(s.digitsleft[k]) - 1);
    return counts | uint64_t{1} << 63;
}

// Every multiplier for a complete multiplicand, in whichever order the
// product's shown digits cut sooner; the interval's sort puts them in
// finding order afterwards.
[[gnu::noinline]] void TryEveryMultiplier(engine& e, const level& s, int64_t multiplicand) {
    const tables& t = e.t;
    e.highpartcount = -1;
    if (e.shownrunsfor != e.blocks) {
        FindShownRuns(e);
        e.shownrunsfor = e.blocks;
    }
    if (e.listsinorder) {
        e.ran |= partlist;
        ListInFindingOrder(e, s, multiplicand);
        return;
    }
    // The top-down walk cuts on the product's high digits better than
    // a split does where they are what it shows; a one-digit multiplier
    // has nothing to split.
    if (t.multipliersfromtop || t.multipliercells < 2 || !(t.parts & partsplit)) {
        e.splitat = -1;
    } else {
        if (e.windowsfor != e.blocks) {
            FindSplitWindows(e);
            e.windowsfor = e.blocks;
        }
        const uint64_t counts = DigitCounts(t, s);
        engine::splitchoice& remembered = e.splits[counts * 0x9e3779b97f4a7c15u >> 58];
        if (counts == 0) {
            e.splitat = ChooseSplit(e, s);
        } else {
            if (remembered.counts != counts || remembered.block != e.blocks) remembered = {counts, e.blocks, ChooseSplit(e, s)};
            e.splitat = remembered.splitat;
        }
    }
    if (t.multipliersfromtop) {
        e.ran |= partfromtop;
        TryMultipliersFromTop(e, s, multiplicand, t.multipliercells - 1, 0, LowSpan(t, s));
    } else {
        multiplierwalk walk = WalkOf(t, s, multiplicand);
        if (e.splitat >= 0) {
            e.ran |= partsplit;
            walk.last = e.splitat;
        }
        TryMultipliers(e, s, walk, 0, 0, 0);
    }
}

}  // namespace

double MultipliersOnRandomPath(engine& e, const std::function<int(int)>& below) {
    const tables& t = e.t;
    const level& s = e.levels[t.columns];
    int digits[10];
    double leaves = 1;
    if (t.multipliersfromtop) {
        const lowspan span = LowSpan(t, s);
        int64_t prefix = 0;
        for (int k = t.multipliercells - 1; k >= 0; --k) {
            const int count = HighDigitOptions(e, s, s.lowdigits, k, prefix, span, digits);
            if (count == 0) return 0;
            leaves *= count;
            prefix += digits[below(count)] * app.tenpowers[k];
        }
        return leaves;
    }
    const multiplierwalk walk = WalkOf(t, s, s.lowdigits);
    int64_t multiplier = 0;
    uint64_t over = 0, overs[10];
    for (int k = 0; k < t.multipliercells; ++k) {
        const int count = LowDigitOptions(t, s, walk, k, multiplier, over, digits, overs);
        if (count == 0) return 0;
        leaves *= count;
        const int pick = below(count);
        multiplier += digits[pick] * app.tenpowers[k];
        over = overs[pick];
    }
    return leaves;
}

// A complete multiplicand: replayed through the plain search's rules, then
// its multipliers tried. A multiplier the columns settled (else -1) is
// replayed at once: the replay checks the product's digits that the
// columns did not.
void FinishComplete(engine& e, const level& s, int64_t multiplicand, int64_t multiplier) {
    CountStep(e);
    if (multiplicand > e.foundcut) return;
    const maskscope saved;
    if (PlainAcceptsMultiplicand(multiplicand)) {
        if (multiplier < 0) {
            TryEveryMultiplier(e, s, multiplicand);
        } else {
            CountStep(e);
            KeepIfPlainAccepts(e, multiplicand, multiplier);
        }
    }
}

}  // namespace columnengine
