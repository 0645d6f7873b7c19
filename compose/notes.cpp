// compose/notes.cpp: the notes of a composed puzzle, line by line: how it was
// made, what it shows, how hard it is. A new figure is one more line here.
#include <string>
#include <vector>

#include "compose/compose.h"
#include "core/fillin.h"
#include "core/texts.h"
#include "logic/explain.h"
#include "logic/logictexts.h"
#include "logic/steps.h"

namespace {

std::string Number(int64_t n) { return std::to_string(n); }

std::string StyleName(maskstyle style) {
    switch (style) {
        case maskstyle::ascii: return notestyleascii;
        case maskstyle::fullwidth: return notestylefullwidth;
        case maskstyle::kanji: return notestylekanji;
    }
    return "";
}

// The multiplication, how it was chosen, and the seed.
std::string MadeLine(const composerequest& request) {
    const std::string a = Number(request.multiplicand), b = Number(request.multiplier), seed = std::to_string(request.seed);
    if (request.drawnmultiplicanddigits > 0)
        return FillIn(notemadefromdigits, {a, b, Number(request.drawnmultiplicanddigits),
                                           Number(request.drawnmultiplierdigits), seed});
    return FillIn(notemade, {a, b, seed});
}

// The layout, the masks and the condition.
std::string LayoutLine(const composerequest& request, const composedpuzzle& puzzle) {
    std::string layout = puzzle.partials ? notepartials : request.threelines ? notethreelines : noteonedigitmultiplier;
    std::string masks = request.masks > 0
                            ? FillIn(notemasksasked, {Number(puzzle.maskeddigits), Number(request.masks), StyleName(request.style)})
                            : FillIn(notemasks, {Number(puzzle.maskeddigits)});
    std::string condition = puzzle.condition.empty() ? std::string(notenocondition) : FillIn(notecondition, {puzzle.condition});
    return layout + noteseparator + masks + noteseparator + condition;
}

// What is shown, and why no more can go.
std::string ShownLine(const composedpuzzle& puzzle) {
    std::string line = FillIn(noteshown, {Number(puzzle.shown), Number(puzzle.cells)});
    if (!puzzle.condition.empty()) line += FillIn(noteconditionstays, {puzzle.condition});
    return line;
}

// How hard the search finds it.
std::string DifficultyLine(const composedpuzzle& puzzle) {
    std::string steps = FillIn(puzzle.plaincapped ? notestepsover : notesteps, {Number(puzzle.plainsteps)});
    return std::string(notedifficulty) + steps + noteseparator +
           (puzzle.decidedbycolumns ? notedecidedbycolumns : notenotdecidedbycolumns);
}

// How hard the explanation finds it, worded as the search's line.
std::string LogicDifficultyLine(const composedpuzzle& puzzle) {
    if (puzzle.logiccapped) return std::string(notedifficulty) + FillIn(notelogiclimit, {Number(puzzle.logicsplits)});
    std::string line = std::string(notedifficulty) + FillIn(notelogicsplits, {Number(puzzle.logicsplits), Number(puzzle.logicdepth)});
    const std::string rules = RuleNames(puzzle.logicrules);
    if (!rules.empty()) line += noteseparator + FillIn(noterulesused, {rules});
    return line;
}

}  // namespace

std::vector<std::string> ComposeNotes(const composerequest& request, const composedpuzzle& puzzle) {
    return {
        MadeLine(request),
        LayoutLine(request, puzzle),
        ShownLine(puzzle),
        DifficultyLine(puzzle),
    };
}

std::vector<std::string> LogicNotes(const composedpuzzle& puzzle, int maxdepth) {
    std::vector<std::string> notes{LogicDifficultyLine(puzzle)};
    if (maxdepth == 0) notes.push_back(snkeptforrules);
    else if (maxdepth > 0) notes.push_back(FillTemplate(snkeptforlogic, {"", Number(maxdepth)}));
    return notes;
}
