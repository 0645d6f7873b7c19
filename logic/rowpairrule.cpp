// logic/rowpairrule.cpp: two partial rows followed together from the units up.
// Rows k and l are the same multiplicand times the digits d and e, so at each
// place one multiplicand digit a makes both rows' digits, a x d + carry and
// a x e + carry, each row with its own exact carry. Following the pair of
// carries as exact values (and back down from the top, where both must end
// with nothing left over) keeps every digit of the multiplicand, of the two
// rows and of d and e for which one multiplicand works out for both rows at
// once; one row followed alone may keep a multiplicand digit that only a
// different multiplicand than the other row's could use. A true
// multiplication is one such path, so every digit it uses is kept (a letter
// met in two places is treated as two cells, which only keeps more).
#include "logic/cellnames.h"
#include "logic/logictexts.h"
#include "logic/rules.h"

namespace {

constexpr int carrycount = 9;  // a x d + carry <= 89: carries 0 .. 8
using carrypairs = bool[carrycount][carrycount];

// Whether any set the pair reads changed since it last ran without narrowing.
bool Stale(const logicboard& b, int k, int l, uint32_t clean) {
    if (!clean) return true;
    auto changed = [&](int var) { return b.varstamp[static_cast<std::size_t>(var)] > clean; };
    if (changed(b.DigitVar(k)) || changed(b.DigitVar(l))) return true;
    for (int j = 0; j < b.n; ++j)
        if (changed(b.Var(multiplicandrow, j))) return true;
    for (int j = 0; j < b.partiallength[k]; ++j)
        if (changed(b.Var(firstpartialrow + k, j))) return true;
    for (int j = 0; j < b.partiallength[l]; ++j)
        if (changed(b.Var(firstpartialrow + l, j))) return true;
    return false;
}

// The pairs of digits a row pair may try: few enough that following them all
// stays cheap, since the two rows' digit sets multiply.
constexpr int maxdigitpairs = 12;

bool RowPair(stepwriter& w, int k, int l) {
    logicboard& b = w.Board();
    const int dk = b.DigitVar(k), dl = b.DigitVar(l);
    const digitset setk = b.sets[static_cast<std::size_t>(dk)], setl = b.sets[static_cast<std::size_t>(dl)];
    if (DigitCount(setk) * DigitCount(setl) > maxdigitpairs) return false;
    uint32_t& clean = b.rowpairclean[k][l];
    if (!Stale(b, k, l, clean)) return false;
    const int lengthk = b.partiallength[k], lengthl = b.partiallength[l];
    const int length = lengthk > lengthl ? lengthk : lengthl;
    digitset aset[maxcells + 1], pk[maxcells + 1], pl[maxcells + 1];
    for (int j = 0; j < length; ++j) {
        aset[j] = j < b.n ? b.Set(multiplicandrow, j) : DigitBit(0);
        // Above a row's top there is no digit: nothing may be left there.
        pk[j] = j < lengthk ? b.Set(firstpartialrow + k, j) : DigitBit(0);
        pl[j] = j < lengthl ? b.Set(firstpartialrow + l, j) : DigitBit(0);
    }
    digitset keepa[maxcells + 1] = {}, keepk[maxcells + 1] = {}, keepl[maxcells + 1] = {};
    digitset keepdk = 0, keepdl = 0;
    static thread_local carrypairs forward[maxcells + 2], backward[maxcells + 2];
    for (int d = 0; d <= 9; ++d) {
        if (!HasDigit(setk, d)) continue;
        for (int e = 0; e <= 9; ++e) {
            if (!HasDigit(setl, e)) continue;
            for (int j = 0; j <= length; ++j)
                for (int c = 0; c < carrycount; ++c)
                    for (int f = 0; f < carrycount; ++f) forward[j][c][f] = backward[j][c][f] = false;
            forward[0][0][0] = true;
            // Every step out of place j that both rows' cells admit, from
            // the carry pairs the forward pass reached there.
            const auto eachstep = [&](int j, auto step) {
                for (int c = 0; c < carrycount; ++c)
                    for (int f = 0; f < carrycount; ++f) {
                        if (!forward[j][c][f]) continue;
                        for (int a = 0; a <= 9; ++a) {
                            if (!HasDigit(aset[j], a)) continue;
                            const int s = a * d + c, t = a * e + f;
                            if (HasDigit(pk[j], s % 10) && HasDigit(pl[j], t % 10)) step(c, f, a, s, t);
                        }
                    }
            };
            bool any = true;
            for (int j = 0; j < length && any; ++j) {
                any = false;
                eachstep(j, [&](int, int, int, int s, int t) { forward[j + 1][s / 10][t / 10] = any = true; });
            }
            if (!forward[length][0][0]) continue;
            backward[length][0][0] = true;
            for (int j = length - 1; j >= 0; --j) {
                eachstep(j, [&](int c, int f, int a, int s, int t) {
                    if (!backward[j + 1][s / 10][t / 10]) return;
                    backward[j][c][f] = true;
                    keepa[j] |= DigitBit(a);
                    keepk[j] |= DigitBit(s % 10);
                    keepl[j] |= DigitBit(t % 10);
                });
            }
            keepdk |= DigitBit(d);
            keepdl |= DigitBit(e);
        }
    }
    w.Begin(rulekind::digit);
    w.Look(multiplierrow, k);
    w.Look(multiplierrow, l);
    w.LookRow(firstpartialrow + k);
    w.LookRow(firstpartialrow + l);
    w.Narrow(dk, keepdk);
    w.Narrow(dl, keepdl);
    for (int j = 0; j < length && keepdk; ++j) {
        if (j < b.n) w.Narrow(b.Var(multiplicandrow, j), keepa[j]);
        if (j < lengthk) w.Narrow(b.Var(firstpartialrow + k, j), keepk[j]);
        if (j < lengthl) w.Narrow(b.Var(firstpartialrow + l, j), keepl[j]);
    }
    if (w.Quiet()) {
        const bool changed = w.Finish(nullptr);
        clean = changed ? 0 : b.clock;
        return changed;
    }
    clean = 0;
    w.LookRow(multiplicandrow);
    return w.Finish(snrowpair, {RowName(firstpartialrow + k), RowName(firstpartialrow + l), CellName(multiplierrow, k),
                                CellName(multiplierrow, l)});
}

}  // namespace

bool RowPairRule(stepwriter& w) {
    logicboard& b = w.Board();
    if (!b.partials) return false;
    bool changed = false;
    for (int k = 0; k < b.m && !b.broken; ++k) {
        if (!b.RowPresent(k)) continue;
        for (int l = k + 1; l < b.m && !b.broken; ++l)
            if (b.RowPresent(l)) changed |= RowPair(w, k, l);
    }
    return changed;
}
