// logic/givenrules.cpp: what the puzzle says before any arithmetic: numbers
// do not begin with 0, and hidden cells keep clear of the condition digit.
#include "logic/cellnames.h"
#include "logic/logictexts.h"
#include "logic/rules.h"

// A number of two or more digits is written without a leading 0, and the
// multiplicand and the multiplier are never 0 (the product of a digit and a
// one-digit multiplicand may be the single cell 0, so one-cell rows other
// than the two factors keep 0).
bool LeadingDigitRule(stepwriter& w) {
    logicboard& b = w.Board();
    w.Begin(rulekind::leading);
    auto lead = [&](int row, bool always) {
        const int length = b.RowLength(row);
        if (length == 0 || (!always && length < 2)) return;
        w.Look(row, length - 1);
        w.Narrow(b.Var(row, length - 1), static_cast<digitset>(alldigits & ~DigitBit(0)));
    };
    lead(multiplicandrow, true);
    lead(multiplierrow, true);
    if (b.partials)
        for (int k = 0; k < b.m; ++k) lead(firstpartialrow + k, false);
    lead(productrow, false);
    return w.Finish(snleading);
}

// No hidden cell holds the condition digit (the board marks them as
// conditioned; a hidden cell the column checks filled from its column counts
// as shown). Mask letters may hold it.
bool ConditionDigitRule(stepwriter& w) {
    logicboard& b = w.Board();
    if (b.conditiondigit < 0) return false;
    w.Begin(rulekind::condition);
    for (std::size_t i = 0; i < b.vars.size(); ++i)
        if (b.vars[i].conditioned) w.Narrow(static_cast<int>(i), static_cast<digitset>(alldigits & ~DigitBit(b.conditiondigit)));
    return w.Finish(sncondition, {std::string(1, static_cast<char>('0' + b.conditiondigit))});
}
