// solver/columns/finish/jumps.cpp: the column search's walk from fit to fit. Once
// few multipliers are left and the digits the rows still show lie high
// above the columns left, the multiplicands a level leaves are walked in
// ascending order, each time jumping to the least one whose multiples the
// rows' shown digits allow, instead of being decided column by column.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/appstate.h"
#include "solver/columns/engine.h"

namespace columnengine {

namespace {

// The lowest position from column j up where the row shows a digit, else
// its length.
int LowestShownFrom(const pattern& row, int j) {
    const uint32_t above = row.shown >> j;
    return above == 0 ? row.length : j + std::countr_zero(above);
}

// As the multiplicand's digits from column j up count on, its multiple by
// `factor` steps by factor·10^j. Do the digits the row shows from column j
// up lie so high that every run of values over which they stay the same
// takes in a multiple? Then a jump to the least fitting value lands on a
// fitting multiple or next to one; below that, the columns cut better. A
// letter from column j up is left to the columns.
bool CoarseFrom(const pattern& row, int j, int64_t factor) {
    if (row.lettered >> j) return false;
    return (row.shown >> j) == 0 || factor <= app.tenpowers[LowestShownFrom(row, j) - j];
}

// The product is held to runs ten multiples long at least: with shorter
// ones, as three-line puzzles showing many low digits have, the columns,
// which cut the product's digits one column at a time, do better.
bool ProductCoarseFrom(const tables& t, int j, int64_t multiplier) {
    int64_t tenfold;
    if (__builtin_mul_overflow(multiplier, 10, &tenfold)) tenfold = INT64_MAX;
    return CoarseFrom(t.product, j, tenfold);
}

struct fitrow {
    const pattern* row;
    int64_t factor;
};

// The multipliers the digits left allow, when there are at most `most`.
int MultipliersLeft(const tables& t, const level& s, int64_t* multipliers, int most) {
    int count = 1;
    for (int k = 0; k < t.multipliercells && count <= most; ++k) count *= std::popcount(s.digitsleft[k]);
    if (count > most) return -1;
    count = 1;
    multipliers[0] = 0;
    for (int k = t.multipliercells - 1; k >= 0; --k) {
        const int digits = std::popcount(s.digitsleft[k]);
        for (int i = count - 1; i >= 0; --i) {
            const int64_t prefix = multipliers[i] * 10;
            int n = 0;
            for (uint16_t rest = s.digitsleft[k]; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
                multipliers[i * digits + n++] = prefix + std::countr_zero(rest);
            }
        }
        count *= digits;
    }
    return count;
}

// Do the product's shown digits below column j fit `multiplier` times a
// multiplicand with these low digits? The columns check them only once the
// multiplier's digits below them are settled.
bool ProductLowDigitsFit(const tables& t, int64_t multiplier, int64_t lowdigits, int j) {
    const unsigned __int128 value = static_cast<unsigned __int128>(multiplier) * static_cast<uint64_t>(lowdigits);
    const uint64_t low = static_cast<uint64_t>(value % static_cast<uint64_t>(app.tenpowers[j]));
    return ShowsDigitsIn(t.product, low, (1u << j) - 1);
}

// The rows a multiplier's multiples must fit from column j up: each partial
// row with its digit, and the product. Returns how many; -1 when some
// row's shown digits lie too low for jumping to pay.
int RowsToFit(const tables& t, int64_t multiplier, int j, fitrow* rows) {
    int count = 0;
    int64_t rest = multiplier;
    for (int k = 0; k < t.multipliercells && t.partials; ++k, rest /= 10) {
        const int d = static_cast<int>(rest % 10);
        if (d == 0) continue;
        if (!CoarseFrom(t.partial[k], j, d)) return -1;
        rows[count++] = {&t.partial[k], d};
    }
    if (!ProductCoarseFrom(t, j, multiplier)) return -1;
    rows[count++] = {&t.product, multiplier};
    return count;
}

// The last value of the run that `value` starts, over which the digits a
// row shows from column j up stay as they are: at or above column j the
// row shows no digit below `lowest`.
int64_t RunEnd(int64_t value, int lowest) {
    const int64_t span = app.tenpowers[lowest];
    return value - value % span + span - 1;
}

// What the walks from fit to fit at one level have cost, in jumps, and
// brought, in multiplicands handed on. Rows that show many digits low down
// make each fit short and far from the next; the walk then jumps over and
// over for little, and the columns, which read those digits one column at
// a time, are the better way. Walks that pay take a jump or two for each
// multiplicand they hand on, those that do not thousands; the allowance
// lets a walk cross the stretch below its first fits, which may be long.
struct jumpbudget {
    int64_t jumps = 0, handedon = 0;
    // 512 set on a 12 x 2 puzzle whose fits start high in the range: 5.9 s at 128, 1.0 s at 512.
    bool Spent() const { return jumps > 512 + 4 * handedon; }
};

// The multiplicands level j leaves whose multiples by `multiplier` fit
// `rows`, in ascending order: from each one the walk jumps to the least
// whose multiple a row's shown digits allow, until every row fits one.
// Then every multiplicand up to where some row's shown digits or a cell's
// allowed digits could change fits as well. False when the budget ran out
// first.
bool JumpThroughFits(engine& e, int j, int64_t multiplier, const fitrow* rows, int count, jumpbudget& budget) {
    const tables& t = e.t;
    const level& s = e.levels[j];
    const int64_t low = s.lowdigits, base = app.tenpowers[j];
    const uint16_t* highdigits = t.multiplicanddigits + j;
    const int highcells = t.multiplicandcells - j;
    int lowestrestricted = highcells;  // the lowest high cell that does not allow every digit
    for (int q = highcells - 1; q >= 0; --q) {
        if (highdigits[q] != alldigits) lowestrestricted = q;
    }
    int lowestshown[maxcells + 1];
    for (int r = 0; r < count; ++r) lowestshown[r] = LowestShownFrom(*rows[r].row, j);
    const int64_t hmax = FloorDiv(s.multiplicandhigh - low, base);
    int64_t h = std::max<int64_t>(0, CeilDiv(s.multiplicandlow - low, base));
    // How far the last test of the cells and of each row holds: up to there
    // they need no test again.
    int64_t ownholds = -1, holds[maxcells + 1];
    std::fill(holds, holds + count, int64_t{-1});
    while (h <= hmax && low + base * h <= e.foundcut) {
        CountStep(e);
        if (++budget.jumps, budget.Spent()) return false;
        if (h > ownholds) {
            const int64_t own = LeastWithDigits(highdigits, highcells, h);
            if (own < 0) return true;
            ownholds = RunEnd(own, lowestrestricted);
            if (own > h) {
                h = own;
                continue;
            }
        }
        int64_t last = std::min(hmax, ownholds);
        const int64_t multiplicand = low + base * h;
        bool fits = true;
        for (int r = 0; r < count && fits; ++r) {
            const int64_t factor = rows[r].factor;
            int64_t value;
            if (__builtin_mul_overflow(multiplicand, factor, &value)) return true;
            if (value > holds[r]) {
                // A walk's queries climb past its last fit: the memo would miss.
                const int64_t fit = NearestFit(*rows[r].row, value, true);
                if (fit < 0) return true;
                holds[r] = RunEnd(fit, lowestshown[r]);
                if (fit > value) {
                    fits = false;
                    h = std::max(h + 1, CeilDiv(CeilDiv(fit, factor) - low, base));
                    break;
                }
            }
            last = std::min(last, FloorDiv(holds[r] / factor - low, base));
        }
        if (!fits) continue;
        budget.handedon += last - h + 1;
        for (; h <= last; ++h) FinishComplete(e, s, low + base * h, multiplier);
    }
    return true;
}

// As many as the columns read the product's digits for at once
// (engine::joint); each is walked on its own.
constexpr int mostjumpmultipliers = 100;

// The multiplicands level j leaves, once at most a hundred multipliers are
// left and the digits every row still shows lie high above the columns
// left: for each multiplier, walked by jumping from fit to fit (above).
// Long, mostly hidden multiplicands otherwise spend most of their column
// steps on children that only a row's high digits cut, one child at a
// time. False, with nothing done, where the columns cut better: more
// multipliers are left, or for one of them a row's shown digits lie low.
}  // namespace

bool FinishByJumps(engine& e, int j) {
    level& s = e.levels[j];
    if (!(e.jumpcolumns >> j & 1u) || j < s.jumpsfrom) return false;
    const tables& t = e.t;
    int64_t multipliers[mostjumpmultipliers];
    const int options = MultipliersLeft(t, s, multipliers, mostjumpmultipliers);
    if (options < 0) return false;
    fitrow rows[maxcells + 1];
    for (int i = 0; i < options; ++i) {
        if (RowsToFit(t, multipliers[i], j, rows) < 0) return false;
    }
    // A walk that gives up leaves the level to the columns: what it handed
    // on is taken back, and the columns above try again two columns up,
    // where the walks are a hundred times shorter.
    e.walkmark = e.found.size();
    jumpbudget budget;
    for (int i = 0; i < options; ++i) {
        if (multipliers[i] == 0 || !ProductLowDigitsFit(t, multipliers[i], s.lowdigits, j)) continue;
        if (!JumpThroughFits(e, j, multipliers[i], rows, RowsToFit(t, multipliers[i], j, rows), budget)) {
            e.found.resize(e.walkmark);
            s.jumpsfrom = static_cast<int8_t>(j + 2);
            return false;
        }
    }
    e.ran |= partjumps;
    return true;
}


// Not under a condition digit, which the hidden cells of every row must
// avoid: the jumps see only shown digits, the columns cut on it in each
// cell. Not over the multiplicand's open letters. Not where even the least
// multiplier, or a row's least digit, finds the shown digits too low. And
// not at a column where a row shows a digit: the column cuts on it at once,
// in one step, where a walk would meet it at every candidate.
uint32_t JumpColumns(const tables& t, const level& start) {
    if (t.condition >= 0) return 0;
    int64_t least, most;
    MultiplierSpan(start.digitsleft, t.multipliercells, least, most);
    uint32_t shown = t.product.shown;
    for (int k = 0; k < t.multipliercells && t.partials; ++k) shown |= t.partial[k].shown;
    uint32_t columns = 0;
    for (int j = 0; j < t.multiplicandcells; ++j) {
        bool coarse = !(shown >> j & 1u) && (t.multiplicandletters >> j) == 0 && least > 0 &&
                      ProductCoarseFrom(t, j, least);
        for (int k = 0; k < t.multipliercells && t.partials && coarse; ++k) {
            const uint16_t nonzero = start.digitsleft[k] & static_cast<uint16_t>(~1u);
            if (nonzero != 0) coarse = CoarseFrom(t.partial[k], j, LowestDigit(nonzero));
        }
        if (coarse) columns |= 1u << j;
    }
    return columns;
}

}  // namespace columnengine
