// solver/columnsearch.cpp: the column search. The multiplicand is decided
// from its units digit up. After column j its low j+1 digits are known, and
// with them the low j+1 digits of every partial product M·d: for each
// multiplier digit k the engine keeps the set of digits d whose partial
// product still fits partial row k, so the multiplier digits are narrowed
// without being branched on. The product's low digits are checked whenever
// the multiplier digits below them are settled (always, in a puzzle without
// partial rows, where the multiplier digits are branched on column by
// column). Each step also checks that some multiplicand with these low digits
// and the cells still open lies in the range that the rows' shown digits and
// lengths leave; that is what cuts long, mostly hidden multiplicands short.
//
// Every cut is a consequence of the plain search's rules (the letter checks
// only ever compare with letters already bound), and every complete
// candidate is replayed through those rules (solver/replay.h), so the
// solutions are exactly the plain search's.
#include "solver/columnsearch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <bit>
#include <memory>
#include <utility>
#include <vector>

#include "shell/appstate.h"
#include "shell/texts.h"
#include "solver/replay.h"
#include "solver/search.h"
#include "solver/solutions.h"

namespace {

constexpr int abortbutton = 12;
constexpr uint16_t alldigits = 0x3FF;
constexpr uint32_t nodesperstep = 1u << 16;  // search steps between progress steps

// A cell as the engine reads it, by position from the right.
constexpr int8_t cellstar = -1;
constexpr int8_t cellbeyond = -2;   // left of the row's first cell: the digit there is 0
constexpr int8_t firstletter = 10;  // 10 + letter index

int8_t CellCode(char c) {
    if (IsDigitCell(c)) return static_cast<int8_t>(c - '0');
    if (IsLetterCell(c)) return static_cast<int8_t>(firstletter + (c - 'A'));
    return cellstar;
}

uint16_t DigitRange(int low, int high) {
    uint16_t bits = 0;
    for (int d = std::max(low, 0); d <= std::min(high, 9); ++d) bits |= static_cast<uint16_t>(1u << d);
    return bits;
}

int LowestDigit(uint16_t bits) { return std::countr_zero(bits); }
int HighestDigit(uint16_t bits) { return 15 - std::countl_zero(bits); }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// A row's cells from the right, and the values its length and shown leading
// digits allow.
struct pattern {
    int length = 0;
    int8_t at[maxcells + 2] = {};
    int64_t low = 0;
    int64_t high = 0;
};

void ReadPattern(const puzzlerow& row, pattern& p) {
    p.length = std::clamp(row.length, 0, maxcells);
    std::fill(std::begin(p.at), std::end(p.at), cellbeyond);
    p.low = p.high = 0;
    for (int j = 0; j < p.length; ++j) {
        const int8_t c = CellCode(row.cells[j]);
        p.at[p.length - 1 - j] = c;
        const bool shown = c >= 0 && c <= 9;
        p.low = p.low * 10 + (shown ? c : (j == 0 ? 1 : 0));
        p.high = p.high * 10 + (shown ? c : 9);
    }
}

// The letters the engine has bound; used[d] when a letter holds d.
struct letters {
    int8_t digit[maxmasks];
    bool used[10];
};

// Could digit x stand in this cell, given the letters bound so far? Binds
// nothing: used for partial rows whose multiplier digit is still open.
bool Admits(int8_t cell, int x, const letters& l, int condition) {
    if (cell >= 0 && cell <= 9) return cell == x;
    if (cell == cellstar) return x != condition;
    if (cell == cellbeyond) return x == 0;
    const int letter = cell - firstletter;
    return l.digit[letter] >= 0 ? l.digit[letter] == x : !l.used[x];
}

// Digit x stands in this cell for sure: a free letter is bound to it.
bool Take(int8_t cell, int x, letters& l, int condition) {
    if (cell >= firstletter && l.digit[cell - firstletter] < 0) {
        if (l.used[x]) return false;
        l.digit[cell - firstletter] = static_cast<int8_t>(x);
        l.used[x] = true;
        return true;
    }
    return Admits(cell, x, l, condition);
}

// Everything fixed for one search, and the parts fixed for one block.
struct tables {
    int n = 0, m = 0, columns = 0;
    bool partials = false;
    int condition = -1;
    pattern product;
    pattern partial[maxcells];

    int8_t mcell[maxcells] = {};        // multiplicand, by position from the right
    uint16_t mallowed[maxcells] = {};   // digits the cell may take
    int8_t rcell[maxcells] = {};        // multiplier digit k
    uint16_t rallowed[maxcells] = {};   // digits multiplier digit k may take

    // M·d fits partial row k only for M in [fitlow, fithigh].
    int64_t fitlow[maxcells][10] = {};
    int64_t fithigh[maxcells][10] = {};
    int64_t mlow = 1, mhigh = 0;        // the multiplicand's own range
    // For the block: does the own range cut into it, does the product's, and
    // the digits d whose range cuts into it (not holding all of it) per row.
    bool rangedown = true;
    bool productranged = true;
    uint16_t ranged[maxcells] = {};

    // After column j, M = (its low digits) + base[j]·H with H in [hlow[j], hhigh[j]].
    int64_t base[maxcells] = {};
    int64_t hlow[maxcells] = {};
    int64_t hhigh[maxcells] = {};
    // fitlow and fithigh split by base[j]: quotient and remainder.
    int64_t qlow[maxcells][maxcells][10] = {};
    int64_t rlow[maxcells][maxcells][10] = {};
    int64_t qhigh[maxcells][maxcells][10] = {};
    int64_t rhigh[maxcells][maxcells][10] = {};
};

// The state after a column.
struct level {
    int64_t mvalue = 0;            // the multiplicand's digits decided so far
    int64_t productcarry = 0;      // carry into the next product column
    bool productknown = true;      // product digits checked through this column
    uint16_t mask[maxcells] = {};  // digits each multiplier digit may still take
    letters l = {};
};

struct candidate {
    int64_t multiplicand;
    int64_t orderkey;  // the multiplier digits in `multiplierorder` sequence
    int64_t multiplier;
    bool operator<(const candidate& o) const {
        return multiplicand != o.multiplicand ? multiplicand < o.multiplicand : orderkey < o.orderkey;
    }
};

struct engine {
    tables t;
    level levels[maxcells + 1];
    int a[maxcells] = {};  // multiplicand digits by position from the right
    int b[maxcells] = {};  // multiplier digits, where settled
    std::vector<candidate> found;
    uint32_t nodes = 0;
};

// ---- Tables -----------------------------------------------------------

void ReadMultiplicand(tables& t) {
    const puzzledata& pz = app.puzzle;
    const puzzlerow& row = pz.rows[multiplicandrow];
    bool seen[maxmasks] = {};
    for (int p = 0; p < t.n; ++p) {
        const int j = t.n - 1 - p;
        const int8_t c = CellCode(row.cells[p]);
        int low = p == 0 ? 1 : 0, high = 9;
        if (pz.haspartials) high = row.cellbounds[p][0], low = row.cellbounds[p][1];
        t.mcell[j] = c;
        if (c >= 0 && c <= 9) {
            t.mallowed[j] = static_cast<uint16_t>(1u << c);
        } else if (c == cellstar) {
            t.mallowed[j] = DigitRange(low, high) & ~DigitRange(t.condition, t.condition);
        } else {
            // Only a letter's leftmost cell is held to its range; the plain
            // search takes the bound digit at the others.
            const bool leftmost = !seen[c - firstletter];
            seen[c - firstletter] = true;
            t.mallowed[j] = leftmost ? DigitRange(low, high) : alldigits;
        }
    }
}

void ReadMultiplier(tables& t) {
    const puzzledata& pz = app.puzzle;
    const puzzlerow& row = pz.rows[multiplierrow];
    for (int k = 0; k < t.m; ++k) {
        const int p = t.m - 1 - k;
        const int8_t c = CellCode(row.cells[p]);
        int low = k == t.m - 1 ? 1 : 0, high = 9;
        if (pz.haspartials) high = row.cellbounds[p][0], low = row.cellbounds[p][1];
        t.rcell[k] = c;
        if (c >= 0 && c <= 9) {
            t.rallowed[k] = static_cast<uint16_t>(1u << c);
        } else {
            t.rallowed[k] = DigitRange(low, high);
            if (c == cellstar) t.rallowed[k] &= ~DigitRange(t.condition, t.condition);
        }
    }
}

// The multiplicands whose product with d fits row k: its shown leading
// digits and length, and for a hidden multiplier digit the row's range that
// the plain search divides by the multiplicand.
void ReadFits(tables& t) {
    const puzzledata& pz = app.puzzle;
    for (int k = 0; k < t.m; ++k) {
        const pattern& row = t.partial[k];
        const bool hidden = !(t.rcell[k] >= 0 && t.rcell[k] <= 9);
        int64_t low = row.low, high = row.high;
        if (hidden) {
            low = std::max(low, pz.partial(k).minvalue);
            high = std::min(high, pz.partial(k).maxvalue);
        }
        for (int d = 1; d <= 9; ++d) {
            t.fitlow[k][d] = std::max<int64_t>(CeilDiv(low, d), 1);
            t.fithigh[k][d] = FloorDiv(high, d);
            if (t.fitlow[k][d] > t.fithigh[k][d]) t.rallowed[k] &= static_cast<uint16_t>(~(1u << d));
        }
    }
}

void BuildTables(tables& t) {
    const puzzledata& pz = app.puzzle;
    t.n = std::clamp(pz.rows[multiplicandrow].length, 1, maxcells);
    t.m = std::clamp(pz.rows[multiplierrow].length, 1, maxcells);
    t.partials = pz.haspartials;
    t.columns = t.partials ? t.n : std::max(t.n, t.m);
    t.condition = pz.conditiondigit;
    ReadPattern(pz.rows[productrow], t.product);
    ReadMultiplicand(t);
    ReadMultiplier(t);
    if (t.partials) {
        for (int k = 0; k < t.m; ++k) ReadPattern(pz.partial(k), t.partial[k]);
        ReadFits(t);
    }
    t.mlow = 1;
    t.mhigh = app.tenpowers[t.n] - 1;
    if (t.partials) {
        t.mlow = std::max(t.mlow, pz.rows[multiplicandrow].minvalue);
        t.mhigh = std::min(t.mhigh, pz.rows[multiplicandrow].maxvalue);
    }
    if (pz.productvalue > 0) t.mhigh = std::min(t.mhigh, pz.productvalue);

    for (int j = 0; j < t.columns; ++j) {
        t.base[j] = app.tenpowers[std::min(j + 1, t.n)];
        if (!t.partials) continue;
        for (int k = 0; k < t.m; ++k) {
            for (int d = 1; d <= 9; ++d) {
                t.qlow[j][k][d] = t.fitlow[k][d] / t.base[j];
                t.rlow[j][k][d] = t.fitlow[k][d] % t.base[j];
                t.qhigh[j][k][d] = t.fithigh[k][d] / t.base[j];
                t.rhigh[j][k][d] = t.fithigh[k][d] % t.base[j];
            }
        }
    }
}

// The block's bounds on the multiplicand's open high part after each column.
void BuildHighParts(tables& t) {
    for (int j = 0; j < t.columns; ++j) {
        int64_t low = 0, high = 0;
        for (int i = t.n - 1; i > j; --i) {
            low = low * 10 + LowestDigit(t.mallowed[i]);
            high = high * 10 + HighestDigit(t.mallowed[i]);
        }
        t.hlow[j] = low;
        t.hhigh[j] = high;
    }
}

// ---- Abort, progress, events ------------------------------------------

// Like the plain search's checkpoint: step the bar, let a pressed Abort in,
// stop when it was pressed. A puzzle without a checkpoint never stops.
void Checkpoint() {
    if (app.checkpointdepth < 0) return;
    windowlayer& window = *app.window;
    window.StepProgress();
    window.ProcessEvents();
    if (app.closerequested) RaiseCloseSignal();
    if (!app.abortrequested) return;
    window.SetButtonEnabled(abortbutton, false);
    window.ProcessEvents();
    throw abortsignal{msgaborted};
}

void Tick(engine& e) {
    PumpEvents();
    if (++e.nodes % nodesperstep == 0) Checkpoint();
}

// ---- One column -------------------------------------------------------

// Reads digit j of every partial product M·d; at the last column also its
// length and leading digit. False when some multiplier digit has no d left.
// Rows whose cell in this column says nothing (a `*`) are passed over until
// the last column, which checks every row's length and leading digit.
bool ReadPartialColumn(const tables& t, level& s, int j) {
    const bool last = j == t.n - 1;
    const int64_t place = app.tenpowers[j];
    for (int k = 0; k < t.m; ++k) {
        const pattern& row = t.partial[k];
        if (!last && row.at[j] == cellstar) continue;
        uint16_t mask = s.mask[k];
        for (uint16_t rest = mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            const int64_t value = s.mvalue * d;  // its digits through column j are final
            const int64_t high = value / place;
            bool fits = Admits(row.at[j], static_cast<int>(high % 10), s.l, t.condition);
            if (fits && last) {
                if (value == 0) {
                    fits = row.length <= 1;
                } else {
                    int length = 0;
                    for (int64_t v = value; v > 0; v /= 10) ++length;
                    const int top = static_cast<int>(high / 10);
                    fits = length == row.length && (top == 0 || Admits(row.at[t.n], top, s.l, t.condition));
                }
            }
            if (!fits) mask &= static_cast<uint16_t>(~(1u << d));
        }
        if (mask == 0) return false;
        s.mask[k] = mask;
    }
    return true;
}

int SettledDigit(const tables& t, const level& s, int k) {
    if (k >= t.m) return 0;
    return std::has_single_bit(s.mask[k]) ? std::countr_zero(s.mask[k]) : -1;
}

// Product digit j from the multiplicand and multiplier digits up to j.
bool TakeProductDigit(engine& e, level& s, int j) {
    const tables& t = e.t;
    int64_t sum = s.productcarry;
    for (int i = std::max(0, j - (t.m - 1)); i <= std::min(j, t.n - 1); ++i) sum += e.a[i] * e.b[j - i];
    s.productcarry = sum / 10;
    return Take(t.product.at[j], static_cast<int>(sum % 10), s.l, t.condition);
}

// Checks the product's digits through column j once every multiplier digit
// below them is settled; from scratch when they settled only now.
bool ReadProductColumn(engine& e, level& s, int j) {
    const tables& t = e.t;
    if (s.productknown) {
        const int digit = SettledDigit(t, s, j);
        if (digit < 0) {
            s.productknown = false;
            return true;
        }
        e.b[j] = digit;
        return TakeProductDigit(e, s, j);
    }
    for (int k = 0; k <= j; ++k) {
        const int digit = SettledDigit(t, s, k);
        if (digit < 0) return true;
        e.b[k] = digit;
    }
    s.productknown = true;
    s.productcarry = 0;
    for (int i = 0; i <= j; ++i) {
        if (!TakeProductDigit(e, s, i)) return false;
    }
    return true;
}

// Some multiplicand with these low digits must lie in every range: its own,
// the product's divided by the multiplier's range, and for each multiplier
// digit the union over its digits d of the range that lets M·d fit its row.
// Digits d whose range is missed are dropped.
// Ranges that hold the whole block are not tested again (tables::ranged).
bool RangesMeet(const tables& t, level& s, int j) {
    const int64_t low = s.mvalue, base = t.base[j];
    int64_t hmin = t.hlow[j], hmax = t.hhigh[j];
    if (t.rangedown) {
        hmin = std::max(hmin, CeilDiv(t.mlow - low, base));
        hmax = std::min(hmax, FloorDiv(t.mhigh - low, base));
        if (hmin > hmax) return false;
    }

    int64_t rmin = 0, rmax = 0;
    for (int k = t.productranged ? t.m - 1 : -1; k >= 0; --k) {
        rmin = rmin * 10 + LowestDigit(s.mask[k]);
        rmax = rmax * 10 + HighestDigit(s.mask[k]);
    }
    if (rmax > 0 && t.product.length > 0) {
        hmin = std::max(hmin, CeilDiv(CeilDiv(t.product.low, rmax) - low, base));
        if (rmin > 0) hmax = std::min(hmax, FloorDiv(t.product.high / rmin - low, base));
        if (hmin > hmax) return false;
    }
    if (!t.partials) return true;

    for (int k = 0; k < t.m; ++k) {
        uint16_t mask = s.mask[k];
        if (mask & 1u) continue;  // a zero digit: no range to meet
        const bool whole = (mask & ~t.ranged[k]) != 0;  // some digit fits the whole block
        int64_t hullmin = INT64_MAX, hullmax = INT64_MIN;
        for (uint16_t rest = whole ? mask & t.ranged[k] : mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            const int64_t from = std::max(hmin, t.qlow[j][k][d] + (t.rlow[j][k][d] > low ? 1 : 0));
            const int64_t to = std::min(hmax, t.qhigh[j][k][d] - (t.rhigh[j][k][d] < low ? 1 : 0));
            if (from > to) {
                mask &= static_cast<uint16_t>(~(1u << d));
                continue;
            }
            hullmin = std::min(hullmin, from);
            hullmax = std::max(hullmax, to);
        }
        if (mask == 0) return false;
        s.mask[k] = mask;
        if (whole) continue;
        hmin = hullmin;
        hmax = hullmax;
    }
    return true;
}

// Multiplicand digit x in column j.
bool TakeMultiplicandDigit(const tables& t, level& s, int j, int x) {
    if (j >= t.n) return x == 0;
    if (!(t.mallowed[j] >> x & 1u)) return false;
    return Take(t.mcell[j], x, s.l, t.condition);
}

// ---- The search -------------------------------------------------------

void Finish(engine& e, const level& s);

// The children of a column: multiplicand digit x, and in a puzzle without
// partial rows multiplier digit y (one child per pair, y = 0 otherwise).
bool BranchesOnMultiplier(const tables& t, int j) { return !t.partials && j < t.m; }

bool IsChild(const engine& e, int j, int x, int y) {
    const tables& t = e.t;
    if (j >= t.n && x > 0) return false;
    if (BranchesOnMultiplier(t, j)) return e.levels[j].mask[j] >> y & 1u;
    return y == 0;
}

// Fills levels[j + 1] for the child (x, y); false when the child is cut.
bool MakeChild(engine& e, int j, int x, int y) {
    const tables& t = e.t;
    level& s = e.levels[j + 1];
    s = e.levels[j];
    if (!TakeMultiplicandDigit(t, s, j, x)) return false;
    e.a[j] = j < t.n ? x : 0;
    if (j < t.n) s.mvalue += x * app.tenpowers[j];
    if (BranchesOnMultiplier(t, j)) {
        if (!Take(t.rcell[j], y, s.l, t.condition)) return false;
        s.mask[j] = static_cast<uint16_t>(1u << y);
    }
    if (t.partials && !ReadPartialColumn(t, s, j)) return false;
    if (!ReadProductColumn(e, s, j)) return false;
    return RangesMeet(t, s, j);
}

void Column(engine& e, int j) {
    if (j == e.t.columns) {
        Finish(e, e.levels[j]);
        return;
    }
    Tick(e);
    for (int x = 0; x <= 9; ++x) {
        for (int y = 0; y <= 9; ++y) {
            if (IsChild(e, j, x, y) && MakeChild(e, j, x, y)) Column(e, j + 1);
        }
    }
}

long dbgfinish = 0, dbgcand = 0, dbgaccept = 0;

// Every multiplier the masks leave, for a complete multiplicand: its digits
// from the units up, each checked against the product digit it settles, and
// what is left replayed through the plain search's own rules.
void TryMultipliers(engine& e, const level& s, int64_t multiplicand, int k, int64_t multiplier, int64_t carry) {
    const tables& t = e.t;
    if (k == t.m) {
        Tick(e);
        // The product's remaining digits, from the same column sums.
        for (int j = t.m; j <= maxcells; ++j) {
            int64_t sum = carry;
            for (int i = std::max(0, j - (t.m - 1)); i <= std::min(j, t.n - 1); ++i) sum += e.a[i] * e.b[j - i];
            if (!Admits(t.product.at[j], static_cast<int>(sum % 10), s.l, t.condition)) return;
            carry = sum / 10;
            if (carry == 0 && j >= t.n + t.m - 2) break;
        }
        int32_t letters[maxmasks], used[10];
        SaveMaskState(letters, used);
        ++dbgcand;
        if (PlainAcceptsMultiplier(multiplicand, multiplier)) {
            ++dbgaccept;
            int64_t key = 0;
            for (int depth = 0; depth < t.m; ++depth) {
                key = key * 10 + multiplier / app.tenpowers[app.multiplierorder[depth]] % 10;
            }
            e.found.push_back({multiplicand, key, multiplier});
        }
        RestoreMaskState(letters, used);
        return;
    }
    for (uint16_t rest = s.mask[k]; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        const int d = std::countr_zero(rest);
        e.b[k] = d;
        int64_t sum = carry;
        for (int i = 0; i <= std::min(k, t.n - 1); ++i) sum += e.a[i] * e.b[k - i];
        if (!Admits(t.product.at[k], static_cast<int>(sum % 10), s.l, t.condition)) continue;
        TryMultipliers(e, s, multiplicand, k + 1, multiplier + d * app.tenpowers[k], sum / 10);
    }
}

void Finish(engine& e, const level& s) {
    Tick(e);
    ++dbgfinish;
    int32_t letters[maxmasks], used[10];
    SaveMaskState(letters, used);
    if (PlainAcceptsMultiplicand(s.mvalue)) TryMultipliers(e, s, s.mvalue, 0, 0, 0);
    RestoreMaskState(letters, used);
}

// ---- Blocks -----------------------------------------------------------

// Sorts the block's solutions into the plain finding order and records them.
void RecordBlock(engine& e) {
    std::sort(e.found.begin(), e.found.end());
    puzzledata& pz = app.puzzle;
    for (const candidate& c : e.found) {
        pz.rows[multiplicandrow].value = c.multiplicand;
        pz.rows[multiplierrow].value = c.multiplier;
        if (pz.haspartials) {
            for (int k = 0; k < e.t.m; ++k) pz.partial(k).value = c.multiplicand * (c.multiplier / app.tenpowers[k] % 10);
        }
        pz.rows[productrow].value = c.multiplicand * c.multiplier;
        RecordSolution();
    }
    e.found.clear();
}

// Searches the block whose leading cells are fixed as `blockcells` says.
// Which ranges can cut the block at all: its multiplicands run from the
// lowest to the highest digits its cells allow. Digits whose row range
// misses the block are dropped at once; a range that holds the whole block
// can never cut and is not tested in the columns.
bool MarkBlockRanges(tables& t, level& start) {
    int64_t low = 0, high = 0;
    for (int j = t.n - 1; j >= 0; --j) {
        low = low * 10 + LowestDigit(t.mallowed[j]);
        high = high * 10 + HighestDigit(t.mallowed[j]);
    }
    t.rangedown = t.mlow > low || t.mhigh < high;
    low = std::max(low, t.mlow);
    high = std::min(high, t.mhigh);
    if (low > high) return false;

    int64_t rmin = 0, rmax = 0;
    for (int k = t.m - 1; k >= 0; --k) {
        rmin = rmin * 10 + LowestDigit(start.mask[k]);
        rmax = rmax * 10 + HighestDigit(start.mask[k]);
    }
    // Narrower masks only widen the product's range of multiplicands.
    t.productranged = rmax > 0 && t.product.length > 0 &&
                      (CeilDiv(t.product.low, rmax) > low || (rmin > 0 && t.product.high / rmin < high));
    for (int k = 0; k < t.m && t.partials; ++k) {
        t.ranged[k] = 0;
        if (start.mask[k] & 1u) continue;
        for (int d = 1; d <= 9; ++d) {
            if (!(start.mask[k] >> d & 1u)) continue;
            if (t.fithigh[k][d] < low || t.fitlow[k][d] > high) {
                start.mask[k] &= static_cast<uint16_t>(~(1u << d));
            } else if (t.fitlow[k][d] > low || t.fithigh[k][d] < high) {
                t.ranged[k] |= static_cast<uint16_t>(1u << d);
            }
        }
        if (start.mask[k] == 0) return false;
    }
    return true;
}

// Sets the engine up for the block whose leading cells `blockcells` fixes;
// false when the block is empty from the start.
bool PrepareBlock(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound) {
    tables& t = e.t;
    for (int j = 0; j < t.n; ++j) {
        t.mcell[j] = blockcells[j];
        t.mallowed[j] = whole.mallowed[j];
        const int8_t c = blockcells[j];
        if (c >= firstletter && bound.digit[c - firstletter] >= 0) {
            t.mcell[j] = bound.digit[c - firstletter];
            if (!(t.mallowed[j] >> t.mcell[j] & 1u)) return false;
        }
        if (t.mcell[j] >= 0 && t.mcell[j] <= 9) t.mallowed[j] &= static_cast<uint16_t>(1u << t.mcell[j]);
        if (t.mallowed[j] == 0) return false;
    }
    BuildHighParts(t);

    level& start = e.levels[0];
    start = level{};
    start.l = bound;
    for (int k = 0; k < t.m; ++k) {
        start.mask[k] = t.rallowed[k];
        const int8_t c = t.rcell[k];
        if (c >= firstletter) {
            const int d = bound.digit[c - firstletter];
            if (d >= 0) {
                start.mask[k] &= static_cast<uint16_t>(1u << d);
            } else {
                for (int u = 0; u <= 9; ++u) {
                    if (bound.used[u]) start.mask[k] &= static_cast<uint16_t>(~(1u << u));
                }
            }
        }
        if (start.mask[k] == 0) return false;
    }
    return MarkBlockRanges(t, start);
}

void SearchBlock(engine& e, const tables& whole, const int8_t* blockcells, const letters& bound) {
    if (!PrepareBlock(e, whole, blockcells, bound)) return;
    Column(e, 0);
    RecordBlock(e);
}

// Multiplicands whose leading p cells hold `cells` (letters as bound): can
// one of them meet its own range, the product's and every partial row's?
bool PrefixFeasible(const tables& whole, const int8_t* cells, const letters& bound, int p) {
    const int n = whole.n;
    int64_t low = 0, high = 0;
    for (int i = 0; i < n; ++i) {
        const int j = n - 1 - i;
        uint16_t allowed = whole.mallowed[j];
        if (i < p) {
            int8_t c = cells[j];
            if (c >= firstletter) c = bound.digit[c - firstletter];
            if (c >= 0 && c <= 9) allowed &= static_cast<uint16_t>(1u << c);
        }
        if (allowed == 0) return false;
        low = low * 10 + LowestDigit(allowed);
        high = high * 10 + HighestDigit(allowed);
    }
    low = std::max(low, whole.mlow);
    high = std::min(high, whole.mhigh);
    if (low > high) return false;

    int64_t rmin = 0, rmax = 0;
    for (int k = whole.m - 1; k >= 0; --k) {
        if (whole.rallowed[k] == 0) return false;
        rmin = rmin * 10 + LowestDigit(whole.rallowed[k]);
        rmax = rmax * 10 + HighestDigit(whole.rallowed[k]);
    }
    if (rmax > 0 && whole.product.length > 0) {
        low = std::max(low, CeilDiv(whole.product.low, rmax));
        if (rmin > 0) high = std::min(high, whole.product.high / rmin);
        if (low > high) return false;
    }
    if (!whole.partials) return true;
    for (int k = 0; k < whole.m; ++k) {
        const uint16_t mask = whole.rallowed[k];
        if (mask & 1u) continue;
        int64_t hullmin = INT64_MAX, hullmax = INT64_MIN;
        for (uint16_t rest = mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            const int64_t from = std::max(low, whole.fitlow[k][d]);
            const int64_t to = std::min(high, whole.fithigh[k][d]);
            if (from > to) continue;
            hullmin = std::min(hullmin, from);
            hullmax = std::max(hullmax, to);
        }
        if (hullmin > hullmax) return false;
        low = hullmin;
        high = hullmax;
    }
    return true;
}

// Walks the values of the leading `depth` cells in the plain search's order
// (ascending, letters bound as it binds them), skipping prefixes that no
// multiplicand can complete. `visit` returns false to stop the walk.
template <typename Visit>
bool WalkPrefixes(const tables& whole, int8_t* cells, letters& bound, int p, int depth, Visit& visit) {
    if (p > 0 && !PrefixFeasible(whole, cells, bound, p)) return true;
    if (p == depth) return visit.Leaf();
    visit.Enter(p);
    const int j = whole.n - 1 - p;
    const int8_t c = whole.mcell[j];
    if ((c >= 0 && c <= 9) || (c >= firstletter && bound.digit[c - firstletter] >= 0)) {
        return WalkPrefixes(whole, cells, bound, p + 1, depth, visit);
    }
    for (int x = 0; x <= 9; ++x) {
        if (!(whole.mallowed[j] >> x & 1u)) continue;
        const letters saved = bound;
        if (!Take(c, x, bound, whole.condition)) continue;
        cells[j] = static_cast<int8_t>(x);
        const bool go = WalkPrefixes(whole, cells, bound, p + 1, depth, visit);
        cells[j] = c;
        bound = saved;
        if (!go) return false;
    }
    return true;
}

constexpr int64_t mostblocks = 4096;

int64_t CountPrefixes(const tables& whole, const letters& start, int depth) {
    int8_t cells[maxcells];
    std::copy(std::begin(whole.mcell), std::end(whole.mcell), cells);
    letters bound = start;
    struct counter {
        int64_t count = 0;
        bool Leaf() { return ++count <= mostblocks; }
        void Enter(int) {}
    } visit;
    WalkPrefixes(whole, cells, bound, 0, depth, visit);
    return visit.count;
}

// How many leading cells make a block. At least through the first hidden
// cell; deeper while each further cell keeps at most half of its digits,
// which is when the rows' ranges, not the low digits, do the cutting: each
// block then starts with a narrow range and its columns are cut early.
int BlockDepth(const tables& whole, const letters& start) {
    int depth = whole.n;
    for (int p = 0; p < whole.n; ++p) {
        const int8_t c = whole.mcell[whole.n - 1 - p];
        if (!(c >= 0 && c <= 9)) {
            depth = p + 1;
            break;
        }
    }
    int64_t count = CountPrefixes(whole, start, depth);
    while (depth < whole.n && count > 0) {
        const int choices = std::popcount(whole.mallowed[whole.n - 1 - depth]);
        const int64_t next = CountPrefixes(whole, start, depth + 1);
        if (next > mostblocks || 2 * next > count * choices) break;
        ++depth;
        count = next;
    }
    return depth;
}

}  // namespace

void SearchByColumns() {
    auto e = std::make_unique<engine>();
    BuildTables(e->t);
    const tables whole = e->t;

    letters bound{};
    for (int i = 0; i < maxmasks; ++i) bound.digit[i] = static_cast<int8_t>(app.puzzle.letterdigit[i]);
    for (int d = 0; d < 10; ++d) bound.used[d] = app.puzzle.digitused[d] == 1;

    const int depth = BlockDepth(whole, bound);
    int8_t cells[maxcells];
    std::copy(std::begin(whole.mcell), std::end(whole.mcell), cells);
    struct searcher {
        engine& e;
        const tables& whole;
        int8_t* cells;
        letters& bound;
        int64_t blocks = 0;
        bool Leaf() {
            if (blocks++ % 16 == 0) Checkpoint();
            SearchBlock(e, whole, cells, bound);
            return true;
        }
        void Enter(int) { PumpEvents(); }
    } visit{*e, whole, cells, bound};
    WalkPrefixes(whole, cells, bound, 0, depth, visit);
    if (getenv("KELV_COLUMN_STATS")) fprintf(stderr, "depth %d blocks %ld nodes %u finish %ld cand %ld accept %ld\n", depth, (long)visit.blocks, e->nodes, dbgfinish, dbgcand, dbgaccept);
}

void SearchByPrefixes() {
    auto whole = std::make_unique<tables>();
    BuildTables(*whole);
    letters bound{};
    for (int i = 0; i < maxmasks; ++i) bound.digit[i] = static_cast<int8_t>(app.puzzle.letterdigit[i]);
    for (int d = 0; d < 10; ++d) bound.used[d] = app.puzzle.digitused[d] == 1;
    int8_t cells[maxcells];
    std::copy(std::begin(whole->mcell), std::end(whole->mcell), cells);

    // Each complete multiplicand goes through the plain search's own phase 2,
    // with the letters bound as its phase 1 would have bound them.
    struct searcher {
        const tables& whole;
        int8_t* cells;
        const letters& bound;
        bool Leaf() {
            int64_t multiplicand = 0;
            for (int j = whole.n - 1; j >= 0; --j) {
                const int8_t c = cells[j] >= firstletter ? bound.digit[cells[j] - firstletter] : cells[j];
                multiplicand = multiplicand * 10 + c;
            }
            int32_t letters[maxmasks], used[10];
            SaveMaskState(letters, used);
            if (PlainAcceptsMultiplicand(multiplicand)) {
                app.multiplicandpos = whole.n;
                app.multiplierdepth = 0;
                SearchDigitsPlain(multiplicand, 0);
            }
            RestoreMaskState(letters, used);
            return true;
        }
        void Enter(int p) {
            PumpEvents();
            if (p == app.checkpointdepth) Checkpoint();
        }
    } visit{*whole, cells, bound};
    WalkPrefixes(*whole, cells, bound, 0, whole->n, visit);
}

double PlainSearchWork() {
    const puzzledata& pz = app.puzzle;
    tables t;
    t.n = std::clamp(pz.rows[multiplicandrow].length, 1, maxcells);
    t.m = std::clamp(pz.rows[multiplierrow].length, 1, maxcells);
    t.condition = pz.conditiondigit;
    ReadMultiplicand(t);
    ReadMultiplier(t);
    double work = 1;
    bool seen[maxmasks] = {};
    int lettersseen = 0;
    for (int p = 0; p < t.n; ++p) {
        const int8_t c = t.mcell[t.n - 1 - p];
        if (c >= firstletter) {
            if (seen[c - firstletter]) continue;
            seen[c - firstletter] = true;
            work *= std::max(1, std::popcount(t.mallowed[t.n - 1 - p]) - lettersseen++);
        } else {
            work *= std::popcount(t.mallowed[t.n - 1 - p]);
        }
    }
    if (!pz.haspartials) {
        for (int k = 0; k < t.m; ++k) work *= std::max(1, std::popcount(t.rallowed[k]));
    }
    return work;
}

searchengine ChooseSearchEngine() { return PlainSearchWork() <= 1e6 ? searchengine::plain : searchengine::columns; }
