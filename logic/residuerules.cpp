// logic/residuerules.cpp: casting out nines and elevens. 10 leaves 1 over
// when divided by 9 and 10 (that is -1) over when divided by 11, so a number
// leaves over what its digit sum leaves (by 9) or what its digits summed
// with alternating signs from the units leave (by 11). A product leaves over
// the product of what its factors leave, and a sum the sum. Each number's
// possible remainders follow from its cells' digits; a digit is kept where
// some choice of the other cells gives a remainder the relation allows, so
// none that a true multiplication uses is dropped.
#include <string>

#include "logic/cellnames.h"
#include "logic/logictexts.h"
#include "logic/rules.h"

namespace {

// A set of remainders modulo 9 or 11: bit r.
using residues = uint16_t;

struct modulus {
    int m;
    rulekind rule;
    // What a digit at `place` adds, times the digit.
    int Weight(int place) const { return m == 9 ? 1 : (place % 2 == 0 ? 1 : m - 1); }
};

residues Shifted(residues set, int by, int m) {
    residues out = 0;
    for (int r = 0; r < m; ++r)
        if ((set >> r) & 1) out |= static_cast<residues>(1u << ((r + by) % m));
    return out;
}

// Sum of sets: {a + b}.
residues Plus(residues a, residues b, int m) {
    residues out = 0;
    for (int r = 0; r < m; ++r)
        if ((b >> r) & 1) out |= Shifted(a, r, m);
    return out;
}

residues Times(residues a, residues b, int m) {
    residues out = 0;
    for (int x = 0; x < m; ++x)
        for (int y = 0; y < m; ++y)
            if (((a >> x) & 1) && ((b >> y) & 1)) out |= static_cast<residues>(1u << (x * y % m));
    return out;
}

// The remainders one cell can add.
residues CellResidues(digitset set, int weight, int m) {
    residues out = 0;
    for (int d = 0; d <= 9; ++d)
        if (HasDigit(set, d)) out |= static_cast<residues>(1u << (d * weight % m));
    return out;
}

// A row (or one multiplier digit) with the remainders of its cells.
struct rowresidues {
    int row = 0;
    int digitk = -1;
    int length = 0;
    int vars[maxcolumns];
    int weights[maxcolumns];
    residues total = 0;
};

rowresidues ReadRow(const logicboard& b, const modulus& mod, int row, int digitk = -1) {
    rowresidues r;
    r.row = row;
    r.digitk = digitk;
    r.length = digitk >= 0 ? 1 : b.RowLength(row);
    r.total = 1;
    for (int p = 0; p < r.length; ++p) {
        r.vars[p] = digitk >= 0 ? b.DigitVar(digitk) : b.Var(row, p);
        r.weights[p] = mod.Weight(p);
        r.total = Plus(r.total, CellResidues(b.sets[static_cast<std::size_t>(r.vars[p])], r.weights[p], mod.m), mod.m);
    }
    return r;
}

std::string NameOf(const rowresidues& r) { return r.digitk >= 0 ? CellName(multiplierrow, r.digitk) : RowName(r.row); }

// Keeps the digits of the row that some choice of its other cells turns into
// one of the `allowed` remainders.
void NarrowRow(stepwriter& w, const modulus& mod, const rowresidues& r, residues allowed) {
    if ((r.total & ~allowed) == 0) return;  // every remainder the row can leave is allowed
    logicboard& b = w.Board();
    residues before[maxcolumns + 1], after[maxcolumns + 1];
    before[0] = 1;
    for (int p = 0; p < r.length; ++p)
        before[p + 1] = Plus(before[p], CellResidues(b.sets[static_cast<std::size_t>(r.vars[p])], r.weights[p], mod.m), mod.m);
    after[r.length] = 1;
    for (int p = r.length - 1; p >= 0; --p)
        after[p] = Plus(after[p + 1], CellResidues(b.sets[static_cast<std::size_t>(r.vars[p])], r.weights[p], mod.m), mod.m);
    for (int p = 0; p < r.length; ++p) {
        const residues others = Plus(before[p], after[p + 1], mod.m);
        digitset keep = 0;
        for (int d = 0; d <= 9; ++d)
            if (Shifted(others, d * r.weights[p] % mod.m, mod.m) & allowed) keep |= DigitBit(d);
        w.Narrow(r.vars[p], keep);
    }
    if (r.digitk >= 0) w.Look(multiplierrow, r.digitk);
    else w.LookRow(r.row);
}

// x = y times z, in remainders: each of the three narrowed by the other two.
bool ProductResidues(stepwriter& w, const modulus& mod, const rowresidues& x, const rowresidues& y, const rowresidues& z) {
    bool changed = false;
    const char* sentence = mod.m == 9 ? snnines : snelevens;
    auto finish = [&] {
        if (w.Quiet()) return w.Finish(nullptr);
        return w.Finish(sentence, {NameOf(x), NameOf(y), NameOf(z)});
    };
    w.Begin(mod.rule);
    NarrowRow(w, mod, x, Times(y.total, z.total, mod.m));
    changed |= finish();
    // A factor's remainder r is possible when r times some remainder of the
    // other factor is one the product can leave.
    auto factor = [&](const rowresidues& target, const rowresidues& other) {
        residues allowed = 0;
        for (int r = 0; r < mod.m; ++r)
            if ((target.total >> r) & 1 && (Times(static_cast<residues>(1u << r), other.total, mod.m) & x.total))
                allowed |= static_cast<residues>(1u << r);
        w.Begin(mod.rule);
        NarrowRow(w, mod, target, allowed);
        changed |= finish();
    };
    if (!w.Board().broken) factor(y, z);
    if (!w.Board().broken) factor(z, y);
    return changed;
}

bool ResidueRule(stepwriter& w, const modulus& mod) {
    logicboard& b = w.Board();
    bool changed = false;
    if (b.partials) {
        for (int k = 0; k < b.m && !b.broken; ++k) {
            if (!b.RowPresent(k)) continue;
            changed |= ProductResidues(w, mod, ReadRow(b, mod, firstpartialrow + k), ReadRow(b, mod, multiplicandrow),
                                       ReadRow(b, mod, multiplierrow, k));
        }
        // The product leaves what the rows leave, row k counted 10^k times.
        if (!b.broken) {
            residues sum = 1;
            for (int k = 0; k < b.m; ++k) {
                if (!b.RowPresent(k)) continue;
                const residues row = ReadRow(b, mod, firstpartialrow + k).total;
                sum = Plus(sum, mod.Weight(k) == 1 ? row : Times(row, static_cast<residues>(1u << (mod.m - 1)), mod.m), mod.m);
            }
            w.Begin(mod.rule);
            NarrowRow(w, mod, ReadRow(b, mod, productrow), sum);
            changed |= w.Finish(mod.m == 9 ? snninessum : snelevenssum);
        }
    }
    if (!b.broken)
        changed |= ProductResidues(w, mod, ReadRow(b, mod, productrow), ReadRow(b, mod, multiplicandrow),
                                   ReadRow(b, mod, multiplierrow));
    return changed;
}

}  // namespace

bool NinesRule(stepwriter& w) { return ResidueRule(w, {9, rulekind::nines}); }
bool ElevensRule(stepwriter& w) { return ResidueRule(w, {11, rulekind::elevens}); }
