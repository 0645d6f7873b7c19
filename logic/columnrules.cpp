// logic/columnrules.cpp: the columns of the written multiplication. Every
// column of a partial row is one equation, multiplicand digit times the
// multiplier digit plus the carry in = the row's digit + 10 x the carry out;
// every product column is the sum of the digits in it plus the carry in =
// the product's digit + 10 x the carry out (without partial rows, the sum of
// the digit products that fall into the column). Each column keeps exactly
// the digits and carries that some choice of all its other digits and
// carries satisfies; a value it drops satisfies the column with nothing, so
// no true multiplication can use it (a letter met twice in a column is
// treated as two cells, which only keeps more).
#include <algorithm>
#include <cstring>

#include "logic/cellnames.h"
#include "logic/logictexts.h"
#include "logic/rules.h"

namespace {

// Sums reachable in a column: a bit set over 0 .. 64 x words - 1.
struct sumset {
    static constexpr int maxwords = 32;
    uint64_t w[maxwords];
    int words;
    void Clear(int n) {
        words = n;
        std::memset(w, 0, sizeof(uint64_t) * static_cast<std::size_t>(n));
    }
    void Set(int s) { w[s >> 6] |= 1ull << (s & 63); }
    bool Test(int s) const { return s >= 0 && (s >> 6) < words && ((w[s >> 6] >> (s & 63)) & 1); }
    // this |= from << v
    void OrShiftedUp(const sumset& from, int v) {
        const int ws = v >> 6, bs = v & 63;
        for (int i = words - 1; i >= ws; --i) {
            uint64_t x = from.w[i - ws] << bs;
            if (bs && i - ws - 1 >= 0) x |= from.w[i - ws - 1] >> (64 - bs);
            w[i] |= x;
        }
    }
    // this |= from >> v
    void OrShiftedDown(const sumset& from, int v) {
        const int ws = v >> 6, bs = v & 63;
        for (int i = 0; i + ws < words; ++i) {
            uint64_t x = from.w[i + ws] >> bs;
            if (bs && i + ws + 1 < words) x |= from.w[i + ws + 1] << (64 - bs);
            w[i] |= x;
        }
    }
    // Whether (this << v) meets other.
    bool MeetsShifted(const sumset& other, int v) const {
        const int ws = v >> 6, bs = v & 63;
        for (int i = ws; i < words; ++i) {
            uint64_t x = w[i - ws] << bs;
            if (bs && i - ws - 1 >= 0) x |= w[i - ws - 1] >> (64 - bs);
            if (x & other.w[i]) return true;
        }
        return false;
    }
};

// A term of a column: the digit of x, or the product of the digits of x and y.
struct term {
    int x = -1;
    int y = -1;
};

// The values a term can take: bit v for 0 .. 81.
struct termvalues {
    uint64_t lo = 0, hi = 0;
    void Set(int v) { (v < 64 ? lo : hi) |= 1ull << (v & 63); }
    bool Test(int v) const { return ((v < 64 ? lo : hi) >> (v & 63)) & 1; }
    int Highest() const { return hi ? 64 + 63 - __builtin_clzll(hi) : (lo ? 63 - __builtin_clzll(lo) : -1); }
    // Calls f(v) for every value, lowest first.
    template <typename F>
    void ForEach(F f) const {
        for (uint64_t bits = lo; bits; bits &= bits - 1) f(__builtin_ctzll(bits));
        for (uint64_t bits = hi; bits; bits &= bits - 1) f(64 + __builtin_ctzll(bits));
    }
};

termvalues ValuesOf(const logicboard& b, const term& t) {
    termvalues values;
    const digitset xs = b.sets[static_cast<std::size_t>(t.x)];
    if (t.y < 0) {
        for (int a = 0; a <= 9; ++a)
            if (HasDigit(xs, a)) values.Set(a);
        return values;
    }
    const digitset ys = b.sets[static_cast<std::size_t>(t.y)];
    for (int a = 0; a <= 9; ++a) {
        if (!HasDigit(xs, a)) continue;
        if (t.x == t.y) {
            values.Set(a * a);
            continue;
        }
        for (int d = 0; d <= 9; ++d)
            if (HasDigit(ys, d)) values.Set(a * d);
    }
    return values;
}

constexpr int maxterms = maxcells + 1;

// One column: sum of the terms + carry in (range `ink`, `incol`) = the digit
// of `out` + 10 x carry out (range `outk`, `outcol`), carries named by their
// partial row (-1 the product) and column. Narrows every set and range to
// what some choice of the others supports.
// A column of one digit product or none, as every partial row's column is:
// every choice tried at once.
void ReviseSmallColumn(stepwriter& w, const term* terms, int count, int k, int column, int out) {
    logicboard& b = w.Board();
    const carryrange in = k < 0 ? b.productcarry[column] : b.rowcarry[k][column];
    const carryrange carryout = k < 0 ? b.productcarry[column + 1] : b.rowcarry[k][column + 1];
    const digitset xs = count ? b.sets[static_cast<std::size_t>(terms[0].x)] : DigitBit(0);
    const digitset ys = count && terms[0].y >= 0 ? b.sets[static_cast<std::size_t>(terms[0].y)] : DigitBit(1);
    const bool same = count && terms[0].x == terms[0].y;
    const digitset outs = b.sets[static_cast<std::size_t>(out)];
    digitset keepx = 0, keepy = 0, keepout = 0;
    int inlo = 1 << 20, inhi = -1, outlo = 1 << 20, outhi = -1;
    for (int a = 0; a <= 9; ++a) {
        if (!HasDigit(xs, a)) continue;
        for (int d = 0; d <= 9; ++d) {
            if (!HasDigit(ys, d) || (same && a != d)) continue;
            for (int c = in.lo; c <= in.hi; ++c) {
                const int t = a * d + c;
                if (!HasDigit(outs, t % 10) || t / 10 < carryout.lo || t / 10 > carryout.hi) continue;
                // The row's digit may be a letter of the factors too.
                if (count && ((out == terms[0].x && t % 10 != a) || (out == terms[0].y && t % 10 != d))) continue;
                keepx |= DigitBit(a);
                keepy |= DigitBit(d);
                keepout |= DigitBit(t % 10);
                inlo = std::min(inlo, c);
                inhi = std::max(inhi, c);
                outlo = std::min(outlo, t / 10);
                outhi = std::max(outhi, t / 10);
            }
        }
    }
    if (count) {
        w.Narrow(terms[0].x, keepx);
        if (terms[0].y >= 0) w.Narrow(terms[0].y, keepy);
    }
    w.Narrow(out, keepout);
    w.NarrowCarry(k, column, {static_cast<int16_t>(inlo), static_cast<int16_t>(inhi)});
    w.NarrowCarry(k, column + 1, {static_cast<int16_t>(outlo), static_cast<int16_t>(outhi)});
}

void ReviseColumn(stepwriter& w, const term* terms, int count, int k, int column, int out) {
    if (count <= 1) {
        ReviseSmallColumn(w, terms, count, k, column, out);
        return;
    }
    logicboard& b = w.Board();
    carryrange in = k < 0 ? b.productcarry[column] : b.rowcarry[k][column];
    carryrange carryout = k < 0 ? b.productcarry[column + 1] : b.rowcarry[k][column + 1];
    termvalues values[maxterms];
    int most = in.hi;
    for (int i = 0; i < count; ++i) {
        values[i] = ValuesOf(b, terms[i]);
        most += std::max(values[i].Highest(), 0);
    }
    const int words = std::min(most / 64 + 1, sumset::maxwords);
    static thread_local sumset forward[maxterms + 1], backward[maxterms + 1];
    forward[0].Clear(words);
    for (int c = in.lo; c <= in.hi; ++c) forward[0].Set(c);
    for (int i = 0; i < count; ++i) {
        forward[i + 1].Clear(words);
        values[i].ForEach([&](int v) { forward[i + 1].OrShiftedUp(forward[i], v); });
    }
    // The sums the column accepts, and what they leave for the digit and the carry out.
    const digitset outs = b.sets[static_cast<std::size_t>(out)];
    backward[count].Clear(words);
    digitset outkept = 0;
    int carrylo = 1 << 20, carryhi = -1;
    for (int s = 0; s <= most && s < 64 * words; ++s) {
        if (!HasDigit(outs, s % 10) || s / 10 < carryout.lo || s / 10 > carryout.hi) continue;
        backward[count].Set(s);
        if (!forward[count].Test(s)) continue;
        outkept |= DigitBit(s % 10);
        carrylo = std::min(carrylo, s / 10);
        carryhi = std::max(carryhi, s / 10);
    }
    for (int i = count - 1; i >= 0; --i) {
        backward[i].Clear(words);
        values[i].ForEach([&](int v) { backward[i].OrShiftedDown(backward[i + 1], v); });
    }
    int inlo = 1 << 20, inhi = -1;
    for (int c = in.lo; c <= in.hi; ++c) {
        if (!backward[0].Test(c)) continue;
        inlo = std::min(inlo, c);
        inhi = std::max(inhi, c);
    }
    // Each term's digits that some sum through it supports.
    digitset keepx[maxterms], keepy[maxterms];
    for (int i = 0; i < count; ++i) {
        termvalues supported;
        values[i].ForEach([&](int v) {
            if (forward[i].MeetsShifted(backward[i + 1], v)) supported.Set(v);
        });
        keepx[i] = keepy[i] = 0;
        const digitset xs = b.sets[static_cast<std::size_t>(terms[i].x)];
        if (terms[i].y < 0) {
            for (int a = 0; a <= 9; ++a)
                if (HasDigit(xs, a) && supported.Test(a)) keepx[i] |= DigitBit(a);
            continue;
        }
        const digitset ys = b.sets[static_cast<std::size_t>(terms[i].y)];
        for (int a = 0; a <= 9; ++a) {
            if (!HasDigit(xs, a)) continue;
            for (int d = 0; d <= 9; ++d) {
                if (!HasDigit(ys, d) || (terms[i].x == terms[i].y && a != d) || !supported.Test(a * d)) continue;
                keepx[i] |= DigitBit(a);
                keepy[i] |= DigitBit(d);
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        w.Narrow(terms[i].x, keepx[i]);
        if (terms[i].y >= 0) w.Narrow(terms[i].y, keepy[i]);
    }
    w.Narrow(out, outkept);
    w.NarrowCarry(k, column, {static_cast<int16_t>(inlo), static_cast<int16_t>(inhi)});
    w.NarrowCarry(k, column + 1, {static_cast<int16_t>(carrylo), static_cast<int16_t>(carryhi)});
}

// Column j of partial row k: the multiplicand's digit j times the multiplier
// digit, and above the multiplicand's top digit the carry alone.
bool RowColumn(stepwriter& w, int k, int j) {
    logicboard& b = w.Board();
    const int row = firstpartialrow + k;
    uint32_t& clean = b.rowcolumnclean[k][j];
    if (clean && b.rowcarrystamp[k][j] <= clean && b.rowcarrystamp[k][j + 1] <= clean &&
        b.varstamp[static_cast<std::size_t>(b.Var(row, j))] <= clean &&
        (j >= b.n || (b.varstamp[static_cast<std::size_t>(b.Var(multiplicandrow, j))] <= clean &&
                      b.varstamp[static_cast<std::size_t>(b.DigitVar(k))] <= clean)))
        return false;
    const carryrange carrybefore = b.rowcarry[k][j];
    w.Begin(j == 0 ? rulekind::units : rulekind::digit);
    term t{};
    int count = 0;
    if (j < b.n) {
        t = {b.Var(multiplicandrow, j), b.DigitVar(k)};
        count = 1;
        w.Look(multiplicandrow, j);
        w.Look(multiplierrow, k);
    }
    w.Look(row, j);
    ReviseColumn(w, &t, count, k, j, b.Var(row, j));
    if (w.Quiet()) {
        const bool changed = w.Finish(nullptr);
        clean = changed ? 0 : b.clock;
        return changed;
    }
    clean = 0;
    const std::vector<std::string> fields{CellName(row, j), CellName(multiplierrow, k), PlaceName(j),
                                          RangeText(carrybefore.lo, carrybefore.hi)};
    if (j == 0) return w.Finish(snunitsrow, fields);
    return w.Finish(j < b.n ? sndigitrow : sntoprow, fields);
}

bool ProductColumn(stepwriter& w, int j) {
    logicboard& b = w.Board();
    const carryrange carrybefore = b.productcarry[j];
    term terms[maxterms];
    int count = 0;
    uint32_t& clean = b.productcolumnclean[j];
    if (clean && b.productcarrystamp[j] <= clean && b.productcarrystamp[j + 1] <= clean &&
        b.varstamp[static_cast<std::size_t>(b.Var(productrow, j))] <= clean) {
        bool stale = false;
        if (b.partials) {
            for (int k = 0; k < b.m && k <= j && !stale; ++k)
                if (j - k < b.partiallength[k] && b.varstamp[static_cast<std::size_t>(b.Var(firstpartialrow + k, j - k))] > clean)
                    stale = true;
        } else {
            for (int i = 0; i < b.n && i <= j && !stale; ++i)
                if (j - i < b.m && (b.varstamp[static_cast<std::size_t>(b.Var(multiplicandrow, i))] > clean ||
                                    b.varstamp[static_cast<std::size_t>(b.Var(multiplierrow, j - i))] > clean))
                    stale = true;
        }
        if (!stale) return false;
    }
    if (b.partials) {
        w.Begin(j == 0 ? rulekind::units : rulekind::column);
        for (int k = 0; k < b.m && k <= j; ++k) {
            if (j - k >= b.partiallength[k]) continue;
            terms[count++] = {b.Var(firstpartialrow + k, j - k), -1};
            w.Look(firstpartialrow + k, j - k);
        }
    } else {
        w.Begin(j == 0 ? rulekind::units : rulekind::threeline);
        for (int i = 0; i < b.n && i <= j && count < maxterms; ++i) {
            if (j - i >= b.m) continue;
            terms[count++] = {b.Var(multiplicandrow, i), b.Var(multiplierrow, j - i)};
            w.Look(multiplicandrow, i);
            w.Look(multiplierrow, j - i);
        }
    }
    if (j < b.c) w.Look(productrow, j);
    ReviseColumn(w, terms, count, -1, j, b.Var(productrow, j));
    if (w.Quiet()) {
        const bool changed = w.Finish(nullptr);
        clean = changed ? 0 : b.clock;
        return changed;
    }
    clean = 0;
    const std::vector<std::string> fields{CellName(productrow, j), "", PlaceName(j), RangeText(carrybefore.lo, carrybefore.hi)};
    if (j == 0 && b.partials) return w.Finish(snunitsproduct, fields);
    return w.Finish(b.partials ? sncolumn : snthreeline, fields);
}

}  // namespace

// The units columns: no carry comes in, so a row's last digit is the last
// digit of the multiplicand's units digit times the multiplier digit, and the
// product's last digit is the first partial row's last digit.
bool UnitsColumnRule(stepwriter& w) {
    logicboard& b = w.Board();
    bool changed = false;
    if (b.partials) {
        for (int k = 0; k < b.m && !b.broken; ++k)
            if (b.RowPresent(k)) changed |= RowColumn(w, k, 0);
    }
    if (!b.broken) changed |= ProductColumn(w, 0);
    return changed;
}

// A partial row's digit j follows from the multiplicand's digit j, the
// multiplier digit and the carry from digit j - 1, column by column.
bool RowDigitRule(stepwriter& w) {
    logicboard& b = w.Board();
    bool changed = false;
    if (!b.partials) return false;
    for (int k = 0; k < b.m; ++k) {
        if (!b.RowPresent(k)) continue;
        for (int j = 1; j < b.partiallength[k] && !b.broken; ++j) changed |= RowColumn(w, k, j);
    }
    return changed;
}

// A product column is the sum of the partial rows' digits standing in it and
// the carry from the column to its right.
bool ProductColumnRule(stepwriter& w) {
    logicboard& b = w.Board();
    if (!b.partials) return false;
    bool changed = false;
    for (int j = 1; j < b.columns && !b.broken; ++j) changed |= ProductColumn(w, j);
    return changed;
}

// Without partial rows a product column is the sum of the digit products
// multiplicand digit i times multiplier digit j - i, and the carry.
bool ThreeLineColumnRule(stepwriter& w) {
    logicboard& b = w.Board();
    if (b.partials) return false;
    bool changed = false;
    for (int j = 1; j < b.columns && !b.broken; ++j) changed |= ProductColumn(w, j);
    return changed;
}
