// logic/rowrules.cpp: rules over whole partial rows.
#include "logic/cellnames.h"
#include "logic/logictexts.h"
#include "logic/rules.h"

namespace {

// Two cells hold the same digit whatever the solution: the same variable,
// or two cells decided to one digit.
bool SameCell(const logicboard& b, int x, int y) {
    if (x == y) return true;
    const digitset a = b.sets[static_cast<std::size_t>(x)], c = b.sets[static_cast<std::size_t>(y)];
    return IsSingle(a) && a == c;
}

bool SameRows(const logicboard& b, int row1, int row2) {
    const int length = b.RowLength(row1);
    if (length != b.RowLength(row2)) return false;
    for (int place = 0; place < length; ++place)
        if (!SameCell(b, b.Var(row1, place), b.Var(row2, place))) return false;
    return true;
}

}  // namespace

// The row of a zero multiplier digit is not written, so a missing row means
// the digit 0. A written row of two or more digits begins with a digit other
// than 0, so its value and hence its multiplier digit are not 0.
bool ZeroDigitRule(stepwriter& w) {
    logicboard& b = w.Board();
    if (!b.partials) return false;
    bool changed = false;
    for (int k = 0; k < b.m && !b.broken; ++k) {
        const int row = firstpartialrow + k;
        w.Begin(rulekind::zero);
        w.Look(multiplierrow, k);
        auto fields = [&] { return std::vector<std::string>{RowName(row), CellName(multiplierrow, k)}; };
        if (!b.RowPresent(k)) {
            w.Narrow(b.DigitVar(k), DigitBit(0));
            changed |= w.Quiet() ? w.Finish(nullptr) : w.Finish(snzero, fields());
        } else if (b.partiallength[k] >= 2) {
            w.Narrow(b.DigitVar(k), static_cast<digitset>(alldigits & ~DigitBit(0)));
            changed |= w.Quiet() ? w.Finish(nullptr) : w.Finish(snnonzero, fields());
        }
    }
    return changed;
}

// A partial row is the multiplicand times its digit, and the multiplicand is
// not 0: the row equals the multiplicand exactly when the digit is 1. So a
// row written cell for cell as the multiplicand means 1, and a digit 1 means
// each of the row's cells holds what the multiplicand's cell there holds.
bool OneDigitRule(stepwriter& w) {
    logicboard& b = w.Board();
    if (!b.partials) return false;
    bool changed = false;
    for (int k = 0; k < b.m && !b.broken; ++k) {
        if (!b.RowPresent(k)) continue;
        const int row = firstpartialrow + k;
        auto fields = [&] { return std::vector<std::string>{RowName(row), CellName(multiplierrow, k)}; };
        const digitset digit = b.sets[static_cast<std::size_t>(b.DigitVar(k))];
        if (SameRows(b, row, multiplicandrow)) {
            w.Begin(rulekind::one);
            w.LookRow(row);
            w.LookRow(multiplicandrow);
            w.Narrow(b.DigitVar(k), DigitBit(1));
            changed |= w.Quiet() ? w.Finish(nullptr) : w.Finish(snone, fields());
        } else if (digit == DigitBit(1)) {
            w.Begin(rulekind::one);
            w.Look(multiplierrow, k);
            if (b.partiallength[k] != b.n) {
                w.Narrow(b.DigitVar(k), 0);  // a row of another length cannot equal the multiplicand
            } else {
                for (int place = 0; place < b.n; ++place) {
                    const int x = b.Var(row, place), y = b.Var(multiplicandrow, place);
                    const digitset both = b.sets[static_cast<std::size_t>(x)] & b.sets[static_cast<std::size_t>(y)];
                    w.Narrow(x, both);
                    w.Narrow(y, both);
                }
            }
            changed |= w.Quiet() ? w.Finish(nullptr) : w.Finish(snonecopy, fields());
        }
    }
    return changed;
}

// Rows are the multiplicand times their digits: equal digits give equal rows
// and, the multiplicand not being 0, equal rows give equal digits. Rows
// written alike mean their digits hold one digit; digits that are one
// variable (or decided alike) mean the rows' cells agree place by place.
bool EqualRowsRule(stepwriter& w) {
    logicboard& b = w.Board();
    if (!b.partials) return false;
    bool changed = false;
    for (int k1 = 0; k1 < b.m; ++k1) {
        for (int k2 = k1 + 1; k2 < b.m && !b.broken; ++k2) {
            if (!b.RowPresent(k1) || !b.RowPresent(k2)) continue;
            const int row1 = firstpartialrow + k1, row2 = firstpartialrow + k2;
            const int d1 = b.DigitVar(k1), d2 = b.DigitVar(k2);
            auto fields = [&] {
                return std::vector<std::string>{RowName(row1), RowName(row2), CellName(multiplierrow, k1), CellName(multiplierrow, k2)};
            };
            w.Begin(rulekind::equalrows);
            if (SameRows(b, row1, row2)) {
                w.LookRow(row1);
                w.LookRow(row2);
                const digitset both = b.sets[static_cast<std::size_t>(d1)] & b.sets[static_cast<std::size_t>(d2)];
                w.Narrow(d1, both);
                w.Narrow(d2, both);
                changed |= w.Quiet() ? w.Finish(nullptr) : w.Finish(snequalrows, fields());
            } else if (SameCell(b, d1, d2)) {
                w.Look(multiplierrow, k1);
                w.Look(multiplierrow, k2);
                if (b.partiallength[k1] != b.partiallength[k2]) {
                    w.Narrow(d1, 0);  // equal rows would have equal lengths
                } else {
                    for (int place = 0; place < b.partiallength[k1]; ++place) {
                        const int x = b.Var(row1, place), y = b.Var(row2, place);
                        const digitset both = b.sets[static_cast<std::size_t>(x)] & b.sets[static_cast<std::size_t>(y)];
                        w.Narrow(x, both);
                        w.Narrow(y, both);
                    }
                }
                changed |= w.Quiet() ? w.Finish(nullptr) : w.Finish(snequaldigits, fields());
            }
        }
    }
    return changed;
}
