// A composed puzzle shown in the window as a loaded problem file would be.
#include "compose/showpuzzle.h"

#include "core/appstate.h"

// Empties the eight memos before filling three of them, because the notes and problem lines are
// appended and would otherwise follow the previous puzzle's text.
void ShowComposedPuzzle(const composedpuzzle& puzzle) {
    windowlayer& window = *app.window;
    for (memo m : {memo::Memo1, memo::Memo2, memo::Memo3, memo::Memo4, memo::Memo5, memo::Memo6, memo::Memo7,
                   memo::Memo8})
        window.Clear(m);
    for (const std::string& line : puzzle.notes) window.AppendLine(memo::Memo6, line);
    for (const std::string& line : puzzle.problem) window.AppendLine(memo::Memo1, line);
    window.SetText(memo::Memo4, puzzle.condition);
    // Scrolled only once both panes are filled, so appending can no longer move the view.
    ScrollToFirstLine(window, memo::Memo1);
    ScrollToFirstLine(window, memo::Memo6);
    window.SetButtonEnabled(reportbutton, false);
    window.SetButtonEnabled(analysebutton, false);
    window.Focus(memo::Memo1);
}
