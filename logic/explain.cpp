// logic/explain.cpp: the rules to a fixpoint, the case splits and the hint.
#include "logic/explain.h"

#include "logic/cellnames.h"
#include "logic/logictexts.h"
#include "logic/rules.h"

namespace {

using rulefunction = bool (*)(stepwriter&);

// The order a person tries them in: what a column shows at once first, whole
// rows and ranges after, remainders, then two rows together, the costliest, last. After any rule narrows the board
// the round starts again from the first.
constexpr rulefunction rounds[] = {ZeroDigitRule, UnitsColumnRule, LettersRule,   RowDigitRule,
                                   ProductColumnRule, ThreeLineColumnRule, RowChainRule, EqualRowsRule, OneDigitRule,
                                   BoundsRule,    NinesRule,       ElevensRule,  RowPairRule};

struct searchstate {
    std::vector<logicstep>* steps;
    const explainlimits& limits;
    int splits = 0;
    int depth = 0;
    int rulesused = 0;
    int sweeps = 0;
    int severalvar = -1;
    digitset severaldigits = 0;
    // Set by a hint: stop once a step narrowed a cell.
    bool stopatcell = false;
    bool stopped = false;
};

enum class outcome { contradiction, solved, several, open };

bool NarrowedCell(const std::vector<logicstep>& steps, std::size_t from) {
    for (std::size_t i = from; i < steps.size(); ++i)
        if (steps[i].kind == stepkind::rule && !steps[i].narrowed.empty()) return true;
    return false;
}

// Runs the rounds until none narrows anything or the board breaks.
void Fixpoint(stepwriter& w, searchstate& s) {
    logicboard& b = w.Board();
    const std::size_t first = s.steps ? s.steps->size() : 0;
    for (std::size_t i = 0; i < std::size(rounds) && !b.broken;) {
        ++s.sweeps;
        const bool changed = rounds[i](w);
        if (s.stopatcell && s.steps && NarrowedCell(*s.steps, first)) {
            s.stopped = true;
            return;
        }
        i = changed ? 0 : i + 1;
    }
}

// The variable to split on: fewest digits left (more than one), a multiplier
// digit counted as having three fewer (deciding it decides a whole partial
// row, which the rules then follow far), the first in the order of the rows
// on a tie.
int PickSplit(const logicboard& b) {
    int best = -1, bestscore = 1 << 20;
    for (std::size_t i = 0; i < b.sets.size(); ++i) {
        const int count = DigitCount(b.sets[i]);
        if (count < 2) continue;
        const int score = count + (b.vars[i].cell.row == multiplierrow ? 0 : 3);
        if (score < bestscore) {
            best = static_cast<int>(i);
            bestscore = score;
        }
    }
    return best;
}

std::string Digit(int v) { return std::string(1, static_cast<char>('0' + v)); }

// Explains the board at one nesting level. Below the top a branch ends at
// its first choice that is not refuted: the level above only needs to know
// whether its assumption breaks.
outcome Run(logicboard& b, int depth, searchstate& s) {
    stepwriter w(b, s.steps, depth);
    for (;;) {
        Fixpoint(w, s);
        s.rulesused |= w.rulesused;
        if (s.stopped) return outcome::open;
        if (b.broken) return outcome::contradiction;
        if (AllDecided(b)) return CheckDecided(b) ? outcome::solved : outcome::contradiction;
        if (depth >= s.limits.maxdepth || s.sweeps > s.limits.maxsweeps) return outcome::open;
        const int x = PickSplit(b);
        ++s.splits;
        if (depth + 1 > s.depth) s.depth = depth + 1;
        bool refuted = false, again = false;
        int solved = 0;
        digitset solveddigits = 0;
        for (int v = 0; v <= 9 && !again; ++v) {
            const digitset choices = b.sets[static_cast<std::size_t>(x)];
            if (!HasDigit(choices, v)) continue;
            const std::string name = VarName(b, x);
            w.Note(stepkind::assume, FillTemplate(snassume, {"", name, Digit(v)}), {{x, choices, DigitBit(v)}});
            logicboard branch = b;
            branch.SetDigits(x, DigitBit(v));
            const outcome r = Run(branch, depth + 1, s);
            if (s.stopped) return outcome::open;
            stepwriter inner(branch, s.steps, depth + 1);
            if (r == outcome::contradiction) {
                const digitset before = b.sets[static_cast<std::size_t>(x)];
                b.SetDigits(x, static_cast<digitset>(before & ~DigitBit(v)));
                w.Note(stepkind::refuted, FillTemplate(snrefuted, {"", name, Digit(v)}),
                       {{x, before, b.sets[static_cast<std::size_t>(x)]}});
                refuted = true;
                // Back to the rules with the digit gone. Below the top that
                // is all; at the top the digits after it are tried next, so
                // that the ones before it, which did not break, are not
                // tried again at once.
                again = depth > 0;
                if (!again) {
                    Fixpoint(w, s);
                    s.rulesused |= w.rulesused;
                    if (s.stopped) return outcome::open;
                    again = b.broken || AllDecided(b) || IsSingle(b.sets[static_cast<std::size_t>(x)]);
                }
            } else if (r == outcome::solved) {
                inner.Note(stepkind::branchsolved, snbranchsolved);
                ++solved;
                solveddigits |= DigitBit(v);
                if (depth > 0) return outcome::solved;
                if (solved >= 2) {
                    s.severalvar = x;
                    s.severaldigits = solveddigits;
                    return outcome::several;
                }
            } else {
                if (r == outcome::open) inner.Note(stepkind::branchopen, snbranchopen);
                if (depth > 0 || r == outcome::several) return r;
            }
        }
        if (!refuted) return outcome::open;
    }
}

void ApplyGivens(stepwriter& w) {
    LeadingDigitRule(w);
    ConditionDigitRule(w);
}

}  // namespace

namespace {

// One explanation with splits nested at most `depth` deep.
void ExplainToDepth(const logicboard& start, explanation& e, const explainlimits& limits, int depth, int sweepsbefore) {
    e.steps.clear();
    logicboard board = start;
    explainlimits bounded = limits;
    bounded.maxdepth = depth;
    searchstate s{limits.record ? &e.steps : nullptr, bounded};
    s.sweeps = sweepsbefore;
    stepwriter w(board, s.steps, 0);
    ApplyGivens(w);
    s.rulesused |= w.rulesused;
    const outcome r = board.broken ? outcome::contradiction : Run(board, 0, s);
    e.splits = s.splits;
    e.depth = s.depth;
    e.rulesused = s.rulesused;
    e.sweeps = s.sweeps;
    e.final = board;
    e.severalvar = s.severalvar;
    e.severaldigits = s.severaldigits;
    switch (r) {
        case outcome::solved: e.end = explainend::solved; break;
        case outcome::several: e.end = explainend::several; break;
        case outcome::contradiction: e.end = explainend::nosolution; break;
        case outcome::open: e.end = s.sweeps > limits.maxsweeps ? explainend::limit : explainend::stalled; break;
    }
}

}  // namespace

// Splits are allowed one level deeper at a time, as a person tries the
// shallow ones first: the explanation kept is the first that decides the
// puzzle, so its depth is the least this way of splitting needs.
bool ExplainPuzzle(const puzzledata& puzzle, explanation& e, const explainlimits& limits) {
    e = explanation{};
    if (!BuildBoard(puzzle, e.start)) return false;
    const logicboard start = e.start;
    for (int depth = 0;; ++depth) {
        ExplainToDepth(start, e, limits, depth, e.sweeps);
        if (e.end != explainend::stalled || depth >= limits.maxdepth) break;
    }
    return true;
}

bool HintPuzzle(const puzzledata& puzzle, logicstep& hint, logicboard& board) {
    if (!BuildBoard(puzzle, board)) return false;
    explainlimits limits;
    limits.maxdepth = 0;
    std::vector<logicstep> steps;
    searchstate s{&steps, limits};
    {
        stepwriter silent(board, nullptr, 0);
        ApplyGivens(silent);
    }
    s.stopatcell = true;
    stepwriter w(board, &steps, 0);
    Fixpoint(w, s);
    for (const logicstep& step : steps) {
        if (step.kind == stepkind::rule && !step.narrowed.empty()) {
            hint = step;
            return true;
        }
    }
    hint = logicstep{};
    hint.after = board.sets;
    if (!steps.empty() && steps.back().kind == stepkind::contradiction) {
        hint = steps.back();
    } else if (board.broken) {
        hint.kind = stepkind::contradiction;
        hint.sentence = snnosolution;
    } else if (AllDecided(board)) {
        hint.sentence = sndone;
    } else {
        const int x = PickSplit(board);
        hint.kind = stepkind::assume;
        hint.sentence = FillTemplate(snhintsplit, {"", VarName(board, x), DigitList(board.sets[static_cast<std::size_t>(x)])});
        hint.cells.push_back(board.vars[static_cast<std::size_t>(x)].cell);
    }
    return true;
}

std::string RuleNames(int rulesused) {
    static const char* const names[] = {rnleading, rncondition, rnunits,     rndigit, rncolumn,
                                        rnthreeline, rnbounds,  rnzero,      rnone,   rnequalrows,
                                        rnletters,  rnnines,    rnelevens};
    static_assert(std::size(names) == static_cast<std::size_t>(rulekind::count));
    std::string text;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (!((rulesused >> i) & 1)) continue;
        if (!text.empty()) text += txtlist;
        text += names[i];
    }
    return text;
}

std::string DifficultyLine(const explanation& e) {
    if (e.end == explainend::limit) return FillTemplate(sndifficultylimit, {"", std::to_string(e.splits)});
    return FillTemplate(sndifficulty, {"", std::to_string(e.splits), std::to_string(e.depth), RuleNames(e.rulesused)});
}
