// solver/columns/tables.cpp: reading the prepared puzzle into the tables of
// the faster engines, the checkpoint they share, the test that cuts a
// multiplicand prefix, and the values that fit a row's shown digits.
#include "solver/columns/tables.h"

#include <bit>

#include "core/appstate.h"
#include "solver/search.h"
#include "solver/searchrules.h"

namespace searchtables {

letters BoundLetters() {
    letters bound{};
    for (int i = 0; i < maxmasks; ++i) bound.digit[i] = static_cast<int8_t>(app.puzzle.letterdigit[i]);
    for (int d = 0; d < 10; ++d) bound.used[d] = app.puzzle.digitused[d] == 1;
    return bound;
}

namespace {

// The digits a factor's cell may take as the tables hold them: a shown
// digit; for `*` its range less the condition digit; for a letter its range.
uint16_t FactorCellDigits(int8_t c, digitrange range, int condition) {
    if (IsShownDigit(c)) return static_cast<uint16_t>(1u << c);
    return c == cellstar ? StarCellDigits(range, condition) : DigitsIn(range);
}

}  // namespace

void ReadMultiplicand(factorcells& t) {
    const puzzledata& pz = app.puzzle;
    const puzzlerow& row = pz.rows[multiplicandrow];
    bool seen[maxmasks] = {};
    for (int p = 0; p < t.multiplicandcells; ++p) {
        const int j = t.multiplicandcells - 1 - p;
        const int8_t c = CellCode(row.cells[p]);
        t.multiplicandcell[j] = c;
        t.multiplicanddigits[j] = FactorCellDigits(c, MultiplicandCellRange(pz, p), t.condition);
        if (c >= firstletter) {
            // Only a letter's leftmost cell is held to its range; the plain
            // search takes the bound digit at the others.
            if (seen[c - firstletter]) t.multiplicanddigits[j] = alldigits;
            seen[c - firstletter] = true;
        }
    }
}

void ReadMultiplier(factorcells& t) {
    const puzzledata& pz = app.puzzle;
    const puzzlerow& row = pz.rows[multiplierrow];
    for (int k = 0; k < t.multipliercells; ++k) {
        const int p = t.multipliercells - 1 - k;
        const int8_t c = CellCode(row.cells[p]);
        t.multipliercell[k] = c;
        t.multiplierdigits[k] = FactorCellDigits(c, MultiplierCellRange(pz, p), t.condition);
    }
}

// The multiplicands whose product with d fits row k: its shown leading
// digits and length, and for a hidden multiplier digit the row's range that
// the plain search divides by the multiplicand.
uint16_t ReadRowFits(tables& t, int k) {
    const puzzledata& pz = app.puzzle;
    const pattern& row = t.partial[k];
    const bool hidden = !IsShownDigit(t.multipliercell[k]);
    int64_t low = row.low, high = row.high;
    if (hidden) {
        low = std::max(low, pz.partial(k).minvalue);
        high = std::min(high, pz.partial(k).maxvalue);
    }
    uint16_t nofit = 0;
    for (int d = 1; d <= 9; ++d) {
        t.fitlow[k][d] = std::max<int64_t>(CeilDiv(low, d), 1);
        t.fithigh[k][d] = FloorDiv(high, d);
        if (t.fitlow[k][d] > t.fithigh[k][d]) nofit |= static_cast<uint16_t>(1u << d);
        for (int j = 0; j < t.columns; ++j) {
            t.fitlowquotient[j][k][d] = t.fitlow[k][d] / t.base[j];
            t.fitlowremainder[j][k][d] = t.fitlow[k][d] % t.base[j];
            t.fithighquotient[j][k][d] = t.fithigh[k][d] / t.base[j];
            t.fithighremainder[j][k][d] = t.fithigh[k][d] % t.base[j];
        }
    }
    return nofit;
}

void BuildTables(tables& t) {
    const puzzledata& pz = app.puzzle;
    t.multiplicandcells = std::clamp(pz.rows[multiplicandrow].length, 1, maxcells);
    t.multipliercells = std::clamp(pz.rows[multiplierrow].length, 1, maxcells);
    t.partials = pz.haspartials;
    t.branchmultiplier = !t.partials;
    t.columns = t.partials ? t.multiplicandcells : std::max(t.multiplicandcells, t.multipliercells);
    t.condition = pz.conditiondigit;
    ReadPattern(pz.rows[productrow], t.product);
    ReadMultiplicand(t);
    ReadMultiplier(t);
    for (int j = 0; j < t.columns; ++j) t.base[j] = app.tenpowers[std::min(j + 1, t.multiplicandcells)];
    for (int k = 0; k < t.multipliercells && t.partials; ++k) {
        ReadPattern(pz.partial(k), t.partial[k]);
        t.multiplierdigits[k] &= static_cast<uint16_t>(~ReadRowFits(t, k));
    }
    t.multiplicandlow = 1;
    t.multiplicandhigh = app.tenpowers[t.multiplicandcells] - 1;
    if (t.partials) {
        t.multiplicandlow = std::max(t.multiplicandlow, pz.rows[multiplicandrow].minvalue);
        t.multiplicandhigh = std::min(t.multiplicandhigh, pz.rows[multiplicandrow].maxvalue);
    }
    if (pz.productvalue > 0) t.multiplicandhigh = std::min(t.multiplicandhigh, pz.productvalue);
}

// The block's bounds on the multiplicand's open high part after each column.
void BoundHighParts(tables& t) {
    for (int j = 0; j < t.columns; ++j) {
        int64_t low = 0, high = 0;
        for (int i = t.multiplicandcells - 1; i > j; --i) {
            AppendDigitSpan(t.multiplicanddigits[i], low, high);
        }
        t.highpartlow[j] = low;
        t.highparthigh[j] = high;
    }
}

namespace {

// The lowest hidden digit of `digits` above place `i` that can move one
// step the way the walk goes: below 9 upward; downward above 0, or above 1
// in the leading cell. -1 when none can. Every byte of a part is tested at
// once: a digit byte plus 0x7F reaches 0x80 exactly when it is not 0.
int LowestMovableAbove(const pattern& p, const digitbytes& digits, int i, bool upward) {
    constexpr uint64_t ones = 0x0101010101010101ull;
    const int top = p.length - 1;
    for (int k = i / 8; k < 3; ++k) {
        const uint64_t notstuck = upward ? digits.part[k] ^ (9 * ones) : digits.part[k];
        uint64_t movable = (notstuck + 0x7F * ones) & p.hiddenflag[k];
        if (k == i / 8) movable &= i % 8 == 7 ? 0 : ~uint64_t{0} << (8 * (i % 8 + 1));
        if (!upward && k == top / 8 && DigitAt(digits, top) == 1) movable &= ~(uint64_t{0x80} << (8 * (top % 8)));
        if (movable != 0) return 8 * k + std::countr_zero(movable) / 8;
    }
    return -1;
}

}  // namespace

// The first shown digit from the top that `value` misses decides: a value
// digit on the near side of it moves to the shown one; one on the far side
// needs the lowest hidden digit above it moved one step the way the walk
// goes. Either way every digit below becomes the nearest the row allows
// there. `upward` looks for the least fitting value at or above `value`,
// else the greatest at or below it.
int64_t NearestFit(const pattern& p, int64_t value, bool upward) {
    value = upward ? std::max(value, p.low) : std::min(value, p.high);
    if (value < p.low || value > p.high) return -1;
    const digitbytes digits = DigitBytes(static_cast<uint64_t>(value));
    int i = -1;
    for (int k = 2; k >= 0 && i < 0; --k) {
        const uint64_t missed = p.bytes.Missed(digits, k);
        if (missed != 0) i = 8 * k + (63 - std::countl_zero(missed)) / 8;
    }
    if (i < 0) return value;
    // Digit `changed` takes `to`; the digits above it stay, those below
    // become the nearest the row allows.
    const int digit = DigitAt(digits, i);
    int changed = i, to = p.at[i];
    if (!(upward ? digit < to : digit > to)) {
        changed = LowestMovableAbove(p, digits, i, upward);
        if (changed < 0) return -1;
        to = DigitAt(digits, changed) + (upward ? 1 : -1);
    }
    const int64_t above = app.tenpowers[changed + 1];
    return value / above * above + to * app.tenpowers[changed] + (upward ? p.lowbelow : p.highbelow)[changed];
}

int64_t LeastFitFrom(const pattern& p, int64_t from) {
    for (const pattern::fitmemo& m : p.leastmemo) {
        if (m.answer == -2 || from < m.query) continue;
        if (m.answer == -1 || from <= m.answer) return m.answer;
    }
    const int64_t answer = NearestFit(p, from, true);
    p.leastmemo[p.nextleast] = {from, answer};
    p.nextleast = static_cast<uint8_t>((p.nextleast + 1) % pattern::memoslots);
    return answer;
}

int64_t GreatestFitTo(const pattern& p, int64_t to) {
    for (const pattern::fitmemo& m : p.greatestmemo) {
        if (m.answer == -2 || to > m.query) continue;
        if (m.answer == -1 || to >= m.answer) return m.answer;
    }
    const int64_t answer = NearestFit(p, to, false);
    p.greatestmemo[p.nextgreatest] = {to, answer};
    p.nextgreatest = static_cast<uint8_t>((p.nextgreatest + 1) % pattern::memoslots);
    return answer;
}

int64_t LeastWithDigits(const uint16_t* digits, int count, int64_t from) {
    if (from >= app.tenpowers[count]) return -1;
    int digit[maxcells];
    ReadLowDigits(from, count, digit);
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] >> digit[i] & 1u) continue;
        // The first digit from the top that misses: it, or failing that the
        // nearest digit above it, moves up to the next digit its cell
        // allows, and every digit below becomes the lowest allowed.
        int moved = i;
        for (;; ++moved) {
            if (moved == count) return -1;
            const uint16_t higher = static_cast<uint16_t>(digits[moved] & ~((2u << digit[moved]) - 1));
            if (higher != 0) {
                digit[moved] = LowestDigit(higher);
                break;
            }
        }
        int64_t value = 0;
        for (int q = count - 1; q >= 0; --q) {
            if (q < moved) {
                if (digits[q] == 0) return -1;
                digit[q] = LowestDigit(digits[q]);
            }
            value = value * 10 + digit[q];
        }
        return value;
    }
    return from;
}

// Multiplicands whose leading p cells hold `cells` (letters as bound): can
// one of them meet its own range, the product's and every partial row's?
bool PrefixSpan(const tables& whole, const int8_t* cells, const letters& bound, int p, int64_t& low, int64_t& high) {
    const int n = whole.multiplicandcells;
    low = high = 0;
    for (int i = 0; i < n; ++i) {
        const int j = n - 1 - i;
        uint16_t allowed = whole.multiplicanddigits[j];
        if (i < p) {
            int8_t c = cells[j];
            if (c >= firstletter) c = bound.digit[c - firstletter];
            if (IsShownDigit(c)) allowed &= static_cast<uint16_t>(1u << c);
        }
        if (allowed == 0) {
            low = 1, high = 0;
            return false;
        }
        AppendDigitSpan(allowed, low, high);
    }
    low = std::max(low, whole.multiplicandlow);
    high = std::min(high, whole.multiplicandhigh);
    return true;
}

bool PrefixFeasible(const tables& whole, const int8_t* cells, const letters& bound, int p) {
    int64_t low, high;
    if (!PrefixSpan(whole, cells, bound, p, low, high) || low > high) return false;

    for (int k = 0; k < whole.multipliercells; ++k) {
        if (whole.multiplierdigits[k] == 0) return false;
    }
    int64_t rmin, rmax;
    MultiplierSpan(whole.multiplierdigits, whole.multipliercells, rmin, rmax);
    if (!MeetProductRange(whole.product, rmin, rmax, 0, 1, low, high)) return false;
    if (!whole.partials) return true;
    for (int k = 0; k < whole.multipliercells; ++k) {
        const uint16_t mask = whole.multiplierdigits[k];
        if (mask & 1u) continue;
        rangehull hull;
        for (uint16_t rest = mask; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
            const int d = std::countr_zero(rest);
            const int64_t from = std::max(low, whole.fitlow[k][d]);
            const int64_t to = std::min(high, whole.fithigh[k][d]);
            if (from > to) continue;
            hull.Add(from, to);
        }
        if (hull.Empty()) return false;
        low = hull.low;
        high = hull.high;
    }
    return true;
}

}  // namespace searchtables
