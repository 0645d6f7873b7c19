// compose/logicrating.cpp: problem lines through the reader and the checks
// into the explanation.
#include "compose/logicrating.h"

#include "compose/compose.h"
#include "core/appstate.h"
#include "shell/preparesolve.h"

bool ExplainProblemLines(const std::vector<std::string>& lines, const std::string& condition, explanation& result,
                         const explainlimits& limits) {
    TypeProblemLines(lines, condition);
    if (ReadAndCheck() != preparation::ready) return false;
    return ExplainPuzzle(app.puzzle, result, limits);
}

bool SolvedByLogic(const std::vector<std::string>& lines, const std::string& condition, int maxdepth) {
    explainlimits limits;
    limits.maxdepth = maxdepth;
    limits.record = false;
    explanation e;
    return ExplainProblemLines(lines, condition, e, limits) && e.end == explainend::solved;
}

void AddLogicNotes(int maxdepth, composedpuzzle& puzzle) {
    explainlimits limits;
    limits.record = false;
    // The sweeps are bounded (a couple of seconds at most); past them the
    // notes say the splits were too many to count.
    explanation e;
    if (!ExplainProblemLines(puzzle.problem, puzzle.condition, e, limits)) return;
    puzzle.logicsolved = e.end == explainend::solved;
    puzzle.logicsplits = e.splits;
    puzzle.logicdepth = e.depth;
    puzzle.logicrules = e.rulesused;
    puzzle.logiccapped = e.end == explainend::limit;
    for (std::string& note : LogicNotes(puzzle, maxdepth)) puzzle.notes.push_back(std::move(note));
}
