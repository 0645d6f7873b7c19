// logic/boundrules.cpp: lengths and high digits bound a number, and division
// carries the bound to the factors. A row's value lies between the numbers
// built from its cells' lowest and highest digits; a product X = Y x W with
// Y and W in their ranges lies in [Ylo x Wlo, Yhi x Whi], and a factor Y in
// [X lo / W hi, X hi / W lo] rounded inwards. Every true multiplication
// fitting the sets has its values in those ranges, so keeping only the digits
// that some number of the range can use drops none of its digits.
#include <algorithm>

#include "logic/cellnames.h"
#include "logic/logictexts.h"
#include "logic/rules.h"

namespace {

using wide = __int128;

// A number of the board: a whole row, or one multiplier digit.
struct numberref {
    int row = 0;
    int digitk = -1;  // >= 0: the multiplier digit k alone
};

struct span {
    wide lo = 0, hi = 0;
};

int Length(const logicboard& b, numberref x) { return x.digitk >= 0 ? 1 : b.RowLength(x.row); }
int VarAt(const logicboard& b, numberref x, int place) { return x.digitk >= 0 ? b.DigitVar(x.digitk) : b.Var(x.row, place); }

span RangeOf(const logicboard& b, numberref x) {
    span s;
    for (int place = Length(b, x) - 1; place >= 0; --place) {
        const digitset set = b.sets[static_cast<std::size_t>(VarAt(b, x, place))];
        s.lo = s.lo * 10 + LowestDigit(set);
        s.hi = s.hi * 10 + HighestDigit(set);
    }
    return s;
}

std::string NameOf(numberref x) { return x.digitk >= 0 ? CellName(multiplierrow, x.digitk) : RowName(x.row); }

std::string SpanText(span s) { return RangeText(static_cast<int64_t>(s.lo), static_cast<int64_t>(s.hi)); }

// The smallest number of `length` digits, digit at place p from sets[p],
// that is at least `lo`; -1 when there is none.
wide SmallestAtLeast(const digitset* sets, int length, wide lo) {
    if (lo < 0) lo = 0;
    int target[maxcolumns];
    wide v = lo;
    for (int p = 0; p < length; ++p, v /= 10) target[p] = static_cast<int>(v % 10);
    if (v > 0) return -1;  // lo has more digits than the number
    // Follow lo's digits from the top while the sets allow them; remember the
    // lowest place where a larger digit could be taken instead.
    int branch = -1;
    int p = length - 1;
    for (; p >= 0; --p) {
        if (sets[p] >> (target[p] + 1)) branch = p;
        if (!HasDigit(sets[p], target[p])) break;
    }
    if (p < 0) return lo;
    // At place p lo's digit is not allowed: take a larger digit at p if one
    // is allowed, else at the latest branch above, and the lowest digits below.
    int at = (sets[p] >> (target[p] + 1)) ? p : (branch > p ? branch : -1);
    if (at < 0) return -1;
    wide result = 0;
    for (int q = length - 1; q >= 0; --q) {
        int digit;
        if (q > at) digit = target[q];
        else if (q == at) digit = LowestDigit(static_cast<digitset>(sets[q] & ~((1u << (target[q] + 1)) - 1)));
        else digit = LowestDigit(sets[q]);
        result = result * 10 + digit;
    }
    return result;
}

// Keeps in x only the digits some number in [lo, hi] fitting the sets uses.
void NarrowToSpan(stepwriter& w, numberref x, span range) {
    logicboard& b = w.Board();
    const span own = RangeOf(b, x);
    if (range.lo <= own.lo && range.hi >= own.hi) return;  // every number the sets allow lies in the range
    const int length = Length(b, x);
    digitset sets[maxcolumns];
    for (int p = 0; p < length; ++p) sets[p] = b.sets[static_cast<std::size_t>(VarAt(b, x, p))];
    for (int p = 0; p < length; ++p) {
        digitset keep = 0;
        const digitset own = sets[p];
        for (int d = 0; d <= 9; ++d) {
            if (!HasDigit(own, d)) continue;
            sets[p] = DigitBit(d);
            const wide found = SmallestAtLeast(sets, length, range.lo);
            if (found >= 0 && found <= range.hi) keep |= DigitBit(d);
        }
        sets[p] = own;
        w.Narrow(VarAt(b, x, p), keep);
    }
    if (x.digitk < 0) w.LookRow(x.row);
    else w.Look(multiplierrow, x.digitk);
}

wide CeilDiv(wide a, wide d) { return (a + d - 1) / d; }

// X = Y x W: the ranges of Y and W bound X, and X's with W's bounds Y.
bool ProductRelation(stepwriter& w, numberref x, numberref y, numberref z) {
    logicboard& b = w.Board();
    bool changed = false;
    const span xs = RangeOf(b, x), ys = RangeOf(b, y), zs = RangeOf(b, z);
    // The factor y from x / z, and z from x / y.
    auto factor = [&](numberref target, span own, numberref other, span others) {
        if (others.lo <= 0 || b.broken) return;
        span range{std::max(own.lo, CeilDiv(xs.lo, others.hi)), std::min(own.hi, xs.hi / others.lo)};
        w.Begin(rulekind::bounds);
        if (range.lo > range.hi) range = {1, 0};
        NarrowToSpan(w, target, range);
        if (w.Quiet()) {
            changed |= w.Finish(nullptr);
            return;
        }
        changed |= w.Finish(snquotient, {NameOf(x), SpanText(xs), NameOf(other), SpanText(others), NameOf(target), SpanText(range)});
    };
    factor(y, ys, z, zs);
    factor(z, zs, y, ys);
    if (!b.broken) {
        span range{std::max(xs.lo, ys.lo * zs.lo), std::min(xs.hi, ys.hi * zs.hi)};
        w.Begin(rulekind::bounds);
        if (range.lo > range.hi) range = {1, 0};
        NarrowToSpan(w, x, range);
        if (w.Quiet()) return w.Finish(nullptr) || changed;
        changed |= w.Finish(snmultiple, {NameOf(y), SpanText(ys), NameOf(z), SpanText(zs), NameOf(x), SpanText(range)});
    }
    return changed;
}

// The product is the sum of the partial rows, each k places to the left.
bool SumRelation(stepwriter& w) {
    logicboard& b = w.Board();
    span rows[maxcells];
    wide lo = 0, hi = 0, place = 1;
    for (int k = 0; k < b.m; ++k, place *= 10) {
        if (!b.RowPresent(k)) continue;
        rows[k] = RangeOf(b, {firstpartialrow + k});
        lo += rows[k].lo * place;
        hi += rows[k].hi * place;
    }
    bool changed = false;
    const span product = RangeOf(b, {productrow});
    w.Begin(rulekind::bounds);
    span range{std::max(product.lo, lo), std::min(product.hi, hi)};
    if (range.lo > range.hi) range = {1, 0};
    NarrowToSpan(w, {productrow}, range);
    if (w.Quiet()) changed |= w.Finish(nullptr);
    else changed |= w.Finish(snpartialsum, {"", "", "", "", NameOf({productrow}), SpanText(range)});
    place = 1;
    for (int k = 0; k < b.m && !b.broken; ++k, place *= 10) {
        if (!b.RowPresent(k)) continue;
        const wide otherslo = lo - rows[k].lo * place, othershi = hi - rows[k].hi * place;
        span own{std::max(rows[k].lo, CeilDiv(std::max<wide>(product.lo - othershi, 0), place)),
                 std::min(rows[k].hi, (product.hi - otherslo) / place)};
        if (product.hi - otherslo < 0 || own.lo > own.hi) own = {1, 0};
        w.Begin(rulekind::bounds);
        NarrowToSpan(w, {firstpartialrow + k}, own);
        if (w.Quiet()) {
            changed |= w.Finish(nullptr);
            continue;
        }
        changed |= w.Finish(snpartialsum, {"", "", "", "", NameOf({firstpartialrow + k}), SpanText(own)});
    }
    return changed;
}

}  // namespace

bool BoundsRule(stepwriter& w) {
    logicboard& b = w.Board();
    bool changed = false;
    if (b.partials) {
        for (int k = 0; k < b.m && !b.broken; ++k)
            if (b.RowPresent(k)) changed |= ProductRelation(w, {firstpartialrow + k}, {multiplicandrow}, {0, k});
        if (!b.broken) changed |= SumRelation(w);
    }
    if (!b.broken) changed |= ProductRelation(w, {productrow}, {multiplicandrow}, {multiplierrow});
    return changed;
}
