// logic/rowchainrule.cpp: a partial row digit by digit from the units up. Row
// k is the multiplicand times one digit d, so its digit j is what the
// multiplicand's low j + 1 digits times d leave in that place: the digit of
// (multiplicand digit j) x d + the carry from below, the carry being exactly
// what the digits below left over. Following the carries as exact values
// from the units up (and back down from the top, where nothing may be left
// over) keeps every digit of the multiplicand, the row and d, and every
// carry, for which some choice of all the row's other digits works out; a
// digit it drops works out with none, so no true multiplication uses it.
#include "logic/cellnames.h"
#include "logic/logictexts.h"
#include "logic/rules.h"

namespace {

using carries = uint32_t;  // bit c: a carry of c is possible (at most 8)

bool RowChain(stepwriter& w, int k) {
    logicboard& b = w.Board();
    const int row = firstpartialrow + k;
    const int length = b.partiallength[k];
    const int dv = b.DigitVar(k);
    uint32_t& clean = b.rowchainclean[k];
    if (clean) {
        bool stale = b.varstamp[static_cast<std::size_t>(dv)] > clean;
        for (int j = 0; j < length && !stale; ++j)
            stale = b.varstamp[static_cast<std::size_t>(b.Var(row, j))] > clean || b.rowcarrystamp[k][j + 1] > clean ||
                    (j < b.n && b.varstamp[static_cast<std::size_t>(b.Var(multiplicandrow, j))] > clean);
        if (!stale) return false;
    }
    digitset aset[maxcells + 1], pset[maxcells + 1];
    for (int j = 0; j < length; ++j) {
        aset[j] = j < b.n ? b.Set(multiplicandrow, j) : DigitBit(0);
        pset[j] = b.Set(row, j);
    }
    carries allowed[maxcells + 2];
    for (int j = 0; j <= length; ++j) {
        const carryrange r = b.rowcarry[k][j];
        allowed[j] = r.lo > r.hi ? 0 : ((2u << r.hi) - 1) & ~((1u << r.lo) - 1);
    }
    digitset keepa[maxcells + 1] = {}, keepp[maxcells + 1] = {}, keepd = 0;
    carries seen[maxcells + 2] = {};
    for (int d = 0; d <= 9; ++d) {
        if (!HasDigit(b.sets[static_cast<std::size_t>(dv)], d)) continue;
        carries forward[maxcells + 2], backward[maxcells + 2];
        forward[0] = allowed[0] & 1u;
        for (int j = 0; j < length; ++j) {
            carries next = 0;
            for (int c = 0; c <= 8; ++c) {
                if (!((forward[j] >> c) & 1)) continue;
                for (int a = 0; a <= 9; ++a) {
                    if (!HasDigit(aset[j], a)) continue;
                    const int t = a * d + c;
                    if (HasDigit(pset[j], t % 10)) next |= 1u << (t / 10);
                }
            }
            forward[j + 1] = next & allowed[j + 1];
        }
        if (!(forward[length] & 1u)) continue;
        backward[length] = 1u;
        for (int j = length - 1; j >= 0; --j) {
            carries here = 0;
            for (int c = 0; c <= 8; ++c) {
                if (!((forward[j] >> c) & 1)) continue;
                for (int a = 0; a <= 9; ++a) {
                    if (!HasDigit(aset[j], a)) continue;
                    const int t = a * d + c;
                    if (!HasDigit(pset[j], t % 10) || !((backward[j + 1] >> (t / 10)) & 1)) continue;
                    here |= 1u << c;
                    keepa[j] |= DigitBit(a);
                    keepp[j] |= DigitBit(t % 10);
                }
            }
            backward[j] = here;
        }
        keepd |= DigitBit(d);
        for (int j = 0; j <= length; ++j) seen[j] |= forward[j] & backward[j];
    }
    w.Begin(rulekind::digit);
    w.Look(multiplierrow, k);
    w.LookRow(row);
    w.Narrow(dv, keepd);
    for (int j = 0; j < length && keepd; ++j) {
        if (j < b.n) w.Narrow(b.Var(multiplicandrow, j), keepa[j]);
        w.Narrow(b.Var(row, j), keepp[j]);
    }
    for (int j = 1; j < length && keepd; ++j) {
        if (!seen[j]) continue;
        w.NarrowCarry(k, j, {static_cast<int16_t>(__builtin_ctz(seen[j])), static_cast<int16_t>(31 - __builtin_clz(seen[j]))});
    }
    if (w.Quiet()) {
        const bool changed = w.Finish(nullptr);
        clean = changed ? 0 : b.clock;
        return changed;
    }
    clean = 0;
    return w.Finish(snrowchain, {RowName(row), CellName(multiplierrow, k)});
}

}  // namespace

bool RowChainRule(stepwriter& w) {
    logicboard& b = w.Board();
    if (!b.partials) return false;
    bool changed = false;
    for (int k = 0; k < b.m && !b.broken; ++k)
        if (b.RowPresent(k)) changed |= RowChain(w, k);
    return changed;
}
