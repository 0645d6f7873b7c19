// The shared state and its reset, and the result pane's append.
#include "core/appstate.h"

#include "core/texts.h"

// Holds the one shared state, resets it around the few members that must survive, and shortens
// runs of equal result lines: AppendResult counts the copies, FlushResultRepeats turns the excess
// into one message.
appstate app;

void ResetAppState() {
    windowlayer* window = app.window;
    platformservices platform = app.platform;
    auto reportprogress = std::move(app.onreportprogress);
    auto savereason = app.savereason;
    app = appstate{};
    app.window = window;
    app.platform = std::move(platform);
    app.onreportprogress = std::move(reportprogress);
    app.savereason = savereason;
    app.tenpowers[0] = 1;
    for (int i = 1; i <= 18; ++i) app.tenpowers[i] = app.tenpowers[i - 1] * 10;
}

void AppendResult(const std::string& line) {
    windowlayer& w = *app.window;
    resultrepeats& r = app.repeats;
    // A changed line count means the pane was altered in between, so the run ends even if the text
    // is equal.
    if (line == r.line && w.LineCount(memo::Memo3) == r.panelines) {
        // At a limit of 1000, copy 1001 is counted but not shown; flushing after 1003 reports 3.
        if (++r.copies > maxresultrepeats) return;
    } else {
        FlushResultRepeats();
        r.line = line;
        r.copies = 1;
    }
    w.AppendLine(memo::Memo3, line);
    r.panelines = w.LineCount(memo::Memo3);
}

void FlushResultRepeats() {
    windowlayer& w = *app.window;
    resultrepeats& r = app.repeats;
    if (r.copies > maxresultrepeats && w.LineCount(memo::Memo3) == r.panelines)
        w.AppendLine(memo::Memo3, std::to_string(r.copies - maxresultrepeats) + msgrepeatsomitted);
    r = resultrepeats{};
}

void RaiseCloseSignal() { throw abortsignal{msgaborted}; }

