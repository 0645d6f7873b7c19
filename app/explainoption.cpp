// kelvatro-solve --explain and --hint.
#include "app/explainoption.h"

#include "core/appstate.h"
#include "logic/explain.h"
#include "logic/explaintext.h"
#include "shell/preparesolve.h"

// Resets the solver, lets ReadAndCheck read and test the puzzle, and only when that reports ready
// asks for either one hint step or the whole explanation, returning 2 whenever one of these
// refuses.
int ExplainLoadedProblem(bool hintonly, std::vector<std::string>& lines) {
    ResetSolverState();
    app.window->Clear(memo::Memo3);
    const preparation checked = ReadAndCheck();
    if (checked != preparation::ready) {
        // The refusal messages stand in Memo3, cleared above so that no lines of an earlier run
        // are among them.
        for (int i = 0; i < app.window->LineCount(memo::Memo3); ++i) lines.push_back(app.window->Line(memo::Memo3, i));
        if (checked == preparation::columns) lines.push_back(app.puzzle.columnerrors);
        return 2;
    }
    if (hintonly) {
        logicstep hint;
        logicboard board;
        if (!HintPuzzle(app.puzzle, hint, board)) return 2;
        lines.push_back(StepLine(hint, 1));
        for (const std::string& line : BoardLines(board, hint.after)) lines.push_back("    " + line);
        return 0;
    }
    explanation e;
    if (!ExplainPuzzle(app.puzzle, e)) return 2;
    lines = ExplanationLines(e);
    return 0;
}
