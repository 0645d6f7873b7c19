// solver/checkpoint.cpp: the checkpoint, the abort places and the choice of
// the checkpoint's depth.
#include "solver/checkpoint.h"

#include <algorithm>

#include "core/texts.h"

namespace {

// Lets pending events in (a pressed Abort, a close of the window) and stops
// the search when Abort was pressed. `pumpbeforeabort` pumps once more before
// stopping so that the disabled button is drawn.
void LetAbortIn(bool pumpbeforeabort) {
    windowlayer& window = *app.window;
    window.ProcessEvents();
    if (app.closerequested) RaiseCloseSignal();
    if (!app.abortrequested) return;
    window.SetButtonEnabled(abortbutton, false);
    if (pumpbeforeabort) window.ProcessEvents();
    throw abortsignal{msgaborted};
}

}  // namespace

void PassCheckpoint(bool pumpbeforeabort) {
    app.window->StepProgress();
    LetAbortIn(pumpbeforeabort);
}

void PassAbortPlace() { LetAbortIn(true); }

void PassRaceBudget() {
    const raceturn& turn = app.race;
    if (turn.on && app.platform.tickcount() - turn.start >= turn.length) throw raceturnover{};
}

void Checkpoint() {
    PassRaceBudget();
    if (app.checkpointdepth >= 0) {
        PassCheckpoint(true);
    } else {
        PassAbortPlace();
    }
}

// The checkpoint lies just after the second cell that branches, reading the
// multiplicand and then the multiplier from the left; repeats of the first
// branching letter do not branch again.
void SetupProgress() {
    app.checkpointdepth = -1;
    char first = 0;
    auto branches = [&first](char c) {
        if (IsDigitCell(c)) return false;
        if (first == 0) {
            first = c;
            return false;
        }
        return c == '*' || c != first;
    };
    const puzzlerow& multiplicand = app.puzzle.rows[multiplicandrow];
    const int n = std::min(multiplicand.length, maxcells);
    bool found = false;
    for (int i = 0; i < n && !found; ++i) {
        if (!branches(multiplicand.cells[i])) continue;
        app.checkpointdepth = i < n - 1 ? i + 1 : MultiplierCheckpoint(0);
        found = true;
    }
    const puzzlerow& multiplier = app.puzzle.rows[multiplierrow];
    const int m = std::min(multiplier.length, maxcells);
    for (int i = 0; i < m && !found; ++i) {
        if (!branches(multiplier.cells[i])) continue;
        if (i < m - 1) app.checkpointdepth = MultiplierCheckpoint(i + 1);
        found = true;
    }
    app.window->SetProgressRange(0, 100, 1);
    app.window->SetProgressPosition(0);
}
