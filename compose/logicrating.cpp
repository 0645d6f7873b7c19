// compose/logicrating.cpp: problem lines through the reader and the checks
// into the explanation.
#include "compose/logicrating.h"

#include "core/appstate.h"
#include "shell/preparesolve.h"

bool ExplainProblemLines(const std::vector<std::string>& lines, const std::string& condition, explanation& result,
                         const explainlimits& limits) {
    windowlayer& window = *app.window;
    ResetSolverState();
    window.Clear(memo::Memo1);
    window.Clear(memo::Memo3);
    for (const std::string& line : lines) window.AppendLine(memo::Memo1, line);
    window.SetText(memo::Memo4, condition);
    if (ReadAndCheck() != preparation::ready) return false;
    return ExplainPuzzle(app.puzzle, result, limits);
}
