#include "shell/appstate.h"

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

void RaiseCloseSignal() { throw abortsignal{"\x92\x86\x8E\x7E\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD\x81\x49"}; }
