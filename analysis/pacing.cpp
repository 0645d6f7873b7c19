// analysis/pacing.cpp: the analyses' looks at the window between stretches of solutions.
#include "analysis/pacing.h"

#include "core/appstate.h"
#include "core/texts.h"

// Steps the progress bar and lets Abort or a closing window end a run by exception, while
// analysisscope locks the other buttons and its destructor puts them back however the run ended.
void PaceAnalysis(std::size_t done, std::size_t total) {
    // With 200000 solutions the bar is stepped at 65536, 131072 and 196608, to 32, 65 and 98.
    if (done % analysisstride != 0 || done == 0) return;
    windowlayer& w = *app.window;
    w.SetProgressPosition(total > 0 ? static_cast<int>(done * 100 / total) : 0);
    // Events are handled first, so that a press of Abort waiting among them shows in the flags
    // tested next.
    w.ProcessEvents();
    if (app.abortrequested || app.closerequested) {
        w.SetButtonEnabled(abortbutton, false);
        throw abortsignal{msgaborted};
    }
}

analysisscope::analysisscope() {
    static_assert(sizeof enabled_ / sizeof enabled_[0] == buttoncount + 1);
    windowlayer& w = *app.window;
    for (int number = 1; number <= buttoncount; ++number) {
        enabled_[number] = w.ButtonEnabled(ButtonNumber(number));
        w.SetButtonEnabled(ButtonNumber(number), ButtonNumber(number) == abortbutton);
    }
    app.abortrequested = false;
    w.SetBusyCursor(true);
    w.SetProgressRange(0, 100, 1);
    w.SetProgressPosition(0);
    w.ShowProgress(true);
}

analysisscope::~analysisscope() {
    windowlayer& w = *app.window;
    w.ShowProgress(false);
    w.SetProgressPosition(0);
    w.SetBusyCursor(false);
    for (int number = 1; number <= buttoncount; ++number)
        w.SetButtonEnabled(ButtonNumber(number), enabled_[number]);
}
