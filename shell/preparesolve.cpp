// The steps of a solve before its search, in the order the search relies on.
#include "shell/preparesolve.h"

#include "core/appstate.h"
#include "core/window.h"
#include "puzzle/columns.h"
#include "puzzle/reader.h"
#include "solver/order.h"
#include "solver/prepare.h"
#include "solver/search.h"
#include "solver/solutions.h"

void ResetSolverState() {
    // The whole model: the reader fills only the rows the new puzzle has, and
    // a row left over from the last one (a partial row it had beyond the
    // new multiplier's digits) would still be read by the search's match
    // plan, which looks at every row.
    app.puzzle = puzzledata{};
    puzzledata& pz = app.puzzle;
    app.solutioncount = 0;
    for (int32_t& digit : pz.letterdigit) digit = -1;
    for (int32_t& used : pz.digitused) used = -1;
    app.abortrequested = false;
    ClearSolutions();
}

void TypeProblemLines(const std::vector<std::string>& lines, const std::string& condition) {
    windowlayer& window = *app.window;
    ResetSolverState();
    window.Clear(memo::Memo1);
    window.Clear(memo::Memo3);
    for (const std::string& line : lines) window.AppendLine(memo::Memo1, line);
    window.SetText(memo::Memo4, condition);
}

preparation ReadAndCheck() {
    const bool read = ReadProblem() == 0 && CheckLayout() == 0;
    FlushResultRepeats();  // the count of a message repeated past the pane's share
    if (!read) return preparation::layout;
    app.puzzle.columnerrors.clear();
    PropagateColumns();
    if (!app.puzzle.columnerrors.empty()) return preparation::columns;
    return preparation::ready;
}

preparation PrepareForSearch() {
    PrepareSearch();
    if (BindGivenLetters() != 0) return preparation::letters;
    SetupProgress();
    OrderMultiplierDigits();
    return preparation::ready;
}

preparation PrepareSolve() {
    const preparation checked = ReadAndCheck();
    if (checked != preparation::ready) return checked;
    return PrepareForSearch();
}
