// logic/explaintext.cpp: the explanation written out.
#include "logic/explaintext.h"

#include <algorithm>

#include "logic/cellnames.h"
#include "logic/logictexts.h"

// Turns a finished explanation into text lines. ExplanationLines draws the start board, then gives
// each step its sentence and, where the drawing changed, the new board, with the end and
// difficulty lines last. Each drawing takes its layout and letters from the start board and only
// the digit sets from the step, so those sets must be indexed by that board's variables.
std::vector<std::string> BoardLines(const logicboard& b, const std::vector<digitset>& sets) {
    auto row = [&](int r, int blanks) {
        std::string text;
        for (int place = b.RowLength(r) - 1; place >= 0; --place) {
            const int var = b.Var(r, place);
            const digitset set = sets[static_cast<std::size_t>(var)];
            const logicvar& v = b.vars[static_cast<std::size_t>(var)];
            if (IsSingle(set)) text += static_cast<char>('0' + LowestDigit(set));
            else text += v.kind == varkind::letter ? v.letter : '*';
        }
        // Trailing blanks count towards the width, so partial row 2 ends two columns left of the
        // product's units.
        return text + std::string(static_cast<std::size_t>(blanks), ' ');
    };
    std::vector<std::string> lines{row(multiplicandrow, 0), row(multiplierrow, 0)};
    if (b.partials)
        for (int k = 0; k < b.m; ++k)
            if (b.RowPresent(k)) lines.push_back(row(firstpartialrow + k, k));
    lines.push_back(row(productrow, 0));
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    for (std::string& line : lines) line = std::string(width - line.size(), ' ') + line;
    return lines;
}

std::string StepLine(const logicstep& step, int number) {
    std::string indent(static_cast<std::size_t>(2 * step.depth), ' ');
    // Only rule steps show the number; for other kinds it is ignored.
    if (step.kind == stepkind::rule) return indent + std::to_string(number) + ". " + step.sentence;
    return indent + step.sentence;
}

std::string EndLine(const explanation& e) {
    switch (e.end) {
        case explainend::solved: return sndone;
        case explainend::several:
            return FillTemplate(snseveral, {"", VarName(e.final, e.severalvar), DigitList(e.severaldigits)});
        case explainend::stalled: return snstalled;
        case explainend::nosolution: return snnosolution;
        case explainend::limit: return snlimit;
    }
    return "";
}

std::vector<std::string> ExplanationLines(const explanation& e) {
    std::vector<std::string> lines;
    std::vector<std::string> shown = BoardLines(e.start, e.start.sets);
    for (const std::string& line : shown) lines.push_back("    " + line);
    int number = 0;
    for (const logicstep& step : e.steps) {
        // Counted before the line is written, so the first rule step is 1; numbering runs on
        // through nested splits.
        if (step.kind == stepkind::rule) ++number;
        lines.push_back(StepLine(step, number));
        std::vector<std::string> now = BoardLines(e.start, step.after);
        // Drawings are compared as text, so a set that shrinks without becoming single prints
        // nothing. An assumption leaves `shown` alone, so its digit appears with the next step
        // that is not an assumption.
        if (now != shown && step.kind != stepkind::assume) {
            // Four deeper than the step's sentence: at depth 1 the sentence starts after 2 blanks,
            // the board after 6.
            const std::string indent(static_cast<std::size_t>(2 * step.depth + 4), ' ');
            for (const std::string& line : now) lines.push_back(indent + line);
            shown = now;
        }
    }
    lines.push_back(EndLine(e));
    lines.push_back(DifficultyLine(e));
    return lines;
}
