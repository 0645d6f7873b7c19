/*
 * Holds the shared `app` and its reset, result output, close signal and memory-based list limit.
 */
#include "shell/appstate.h"

#include <unistd.h>

#include "shell/texts.h"

appstate app;

void ResetAppState() {
    // Saved first, because the assignment below overwrites every field.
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

std::size_t DefaultSolutionLimit() {
    static const std::size_t limit = [] {
        long pages = sysconf(_SC_PHYS_PAGES);
        long pagesize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pagesize <= 0) return std::size_t{10'000'000};
        // Dividing before multiplying keeps the product small; 4 GiB of memory gives 1 GiB / 16
        // bytes = 67,108,864 records.
        return static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pagesize) / sizeof(solutionvec);
    }();
    return limit;
}
