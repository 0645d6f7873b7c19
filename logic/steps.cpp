// logic/steps.cpp: the step writer and the sentence templates.
#include "logic/steps.h"

#include <algorithm>

#include "logic/cellnames.h"
#include "logic/logictexts.h"

// Copies in one pass, so inserted field text is not scanned again and a "{1}" inside a field stays
// as it is. A placeholder holds a single digit, which limits a template to fields 0 to 9.
std::string FillTemplate(const char* sentence, const std::vector<std::string>& fields) {
    std::string out;
    for (const char* p = sentence; *p;) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            out += *p++;
            // A lead byte just before the terminator is copied alone, so the pointer does not step
            // past the end.
            if (*p) out += *p++;
            continue;
        }
        if (c == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
            const std::size_t i = static_cast<std::size_t>(p[1] - '0');
            // A placeholder with no matching field is dropped from the output.
            if (i < fields.size()) out += fields[i];
            p += 3;
            continue;
        }
        out += *p++;
    }
    return out;
}

void stepwriter::Begin(rulekind rule) {
    rule_ = rule;
    narrowed_.clear();
    carries_.clear();
    cells_.clear();
}

// Intersects the set with `keep`, so a digit once removed cannot come back through here.
bool stepwriter::Narrow(int var, digitset keep) {
    digitset& set = b_.sets[static_cast<std::size_t>(var)];
    const digitset after = set & keep;
    if (after == set) return false;
    bool merged = false;
    // Several narrowings of one variable within an application merge into one record with the
    // first `before` and the last `after`: {1,2,3} to {1,2} and then to {2} is kept as {1,2,3} to
    // {2}.
    for (narrowing& n : narrowed_) {
        if (n.var == var) {
            n.after = after;
            merged = true;
        }
    }
    if (!merged) narrowed_.push_back({var, set, after});
    set = after;
    // Digit sets and carry ranges draw stamps from the same clock, so a larger stamp means a later
    // change, whichever kind it was.
    b_.varstamp[static_cast<std::size_t>(var)] = ++b_.clock;
    if (after == 0) b_.broken = true;
    return true;
}

// Intersects two ranges: 0..8 with 3..9 leaves 3..8, while 0..2 with 5..8 gives 5..2, where lo
// above hi means that no carry is left.
bool stepwriter::NarrowCarry(int k, int column, carryrange keep) {
    carryrange& range = k < 0 ? b_.productcarry[column] : b_.rowcarry[k][column];
    carryrange after{std::max(range.lo, keep.lo), std::min(range.hi, keep.hi)};
    if (after == range) return false;
    bool merged = false;
    for (carrynarrowing& n : carries_) {
        if (n.k == k && n.column == column) {
            n.after = after;
            merged = true;
        }
    }
    if (!merged) carries_.push_back({k, column, range, after});
    range = after;
    (k < 0 ? b_.productcarrystamp[column] : b_.rowcarrystamp[k][column]) = ++b_.clock;
    if (after.lo > after.hi) b_.broken = true;
    return true;
}

void stepwriter::Look(int row, int place) {
    if (!steps_) return;
    const cellplace cell{static_cast<int8_t>(row), static_cast<int8_t>(place)};
    for (const cellplace& seen : cells_)
        if (seen == cell) return;
    cells_.push_back(cell);
}

void stepwriter::LookRow(int row) {
    for (int place = 0; place < b_.RowLength(row); ++place) Look(row, place);
}

// The records stay in place after the step is written, so the next application has to start with
// Begin.
bool stepwriter::Finish(const char* sentence, const std::vector<std::string>& fields) {
    if (narrowed_.empty() && carries_.empty()) return false;
    // The rule and step totals are updated before the early return, so a run without a step list
    // still gets them.
    rulesused |= 1 << static_cast<int>(rule_);
    ++stepsmade;
    if (!steps_ || !sentence) return true;
    std::string changes;
    for (const narrowing& n : narrowed_) {
        if (!changes.empty()) changes += txtcomma;
        changes += VarName(b_, n.var) + txtis + DigitsText(n.after);
        const logicvar& v = b_.vars[static_cast<std::size_t>(n.var)];
        // Adds the narrowed cells to those the rule looked at; this must come before `cells_` is
        // copied into the step.
        Look(v.cell.row, v.cell.place);
    }
    for (const carrynarrowing& n : carries_) {
        if (!changes.empty()) changes += txtcomma;
        changes += CarryName(n.k, n.column) + txtis + RangeText(n.after.lo, n.after.hi);
    }
    // The narrowings take slot 0, so the caller's first field fills {1}.
    std::vector<std::string> all{changes};
    all.insert(all.end(), fields.begin(), fields.end());
    logicstep step;
    step.kind = stepkind::rule;
    step.rule = rule_;
    step.depth = depth_;
    step.narrowed = narrowed_;
    step.carries = carries_;
    step.cells = cells_;
    step.sentence = FillTemplate(sentence, all);
    step.after = b_.sets;
    steps_->push_back(std::move(step));
    if (b_.broken) {
        // Only the first variable left without digits is reported. An emptied carry range also
        // sets `broken`, but by itself adds no note here.
        for (const narrowing& n : narrowed_) {
            if (n.after != 0) continue;
            Note(stepkind::contradiction, FillTemplate(snnodigit, {"", VarName(b_, n.var)}), {n});
            break;
        }
    }
    return true;
}

// Leaves the rule and step totals alone and takes the cells from the given narrowings, not from
// those gathered by Look.
void stepwriter::Note(stepkind kind, const std::string& sentence, const std::vector<narrowing>& narrowed) {
    if (!steps_) return;
    logicstep step;
    step.kind = kind;
    step.depth = depth_;
    step.narrowed = narrowed;
    step.sentence = sentence;
    step.after = b_.sets;
    for (const narrowing& n : narrowed) {
        const logicvar& v = b_.vars[static_cast<std::size_t>(n.var)];
        step.cells.push_back(v.cell);
    }
    steps_->push_back(std::move(step));
}
