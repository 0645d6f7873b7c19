// The shared state and its reset, and the result pane's append.
#include "core/appstate.h"

#include "core/texts.h"

appstate app;

void ResetAppState() {
    windowlayer* window = app.window;
    platformservices platform = app.platform;
    app = appstate{};
    app.window = window;
    app.platform = std::move(platform);
    app.tenpowers[0] = 1;
    for (int i = 1; i <= 18; ++i) app.tenpowers[i] = app.tenpowers[i - 1] * 10;
}

void AppendResult(const std::string& line) { app.window->AppendLine(memo::Memo3, line); }

void RaiseCloseSignal() { throw abortsignal{msgaborted}; }

