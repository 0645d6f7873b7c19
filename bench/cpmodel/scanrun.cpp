// The scan's runs: the problem in the in-memory window, its preparation for
// the model, and the timed Solve command.
#include "bench/cpmodel/scanrun.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/appstate.h"
#include "core/platform.h"
#include "files/problemfile.h"
#include "shell/preparesolve.h"
#include "shell/solve.h"
#include "solver/columnsearch.h"
#include "solver/solutions.h"
#include "support/fakeplatform.h"

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

namespace {

// A platform that never sleeps and has no cycle counter: no second spent
// measuring the processor's clock (--no-clock).
void InstallQuietPlatform() {
    static fakeplatform quiet;
    quiet.hascpuid = false;
    quiet.datetime = "2026/12/18 05:00:00";
    InstallFakePlatform(quiet);
    // The real clock, as the command line has it: the engine choice times
    // the turns of the engines it races by it.
    app.platform.tickcount = NativePlatform().tickcount;
}

}  // namespace

headlesswindow& ScanWindow() {
    static headlesswindow window;
    return window;
}

void TypeProblem(const std::vector<std::string>& lines, const std::string& condition) {
    headlesswindow& window = ScanWindow();
    app.window = &window;
    window.SetLines(memo::Memo1, lines);
    window.SetText(memo::Memo4, condition);
}

bool LoadProblem(const std::string& path) {
    headlesswindow& window = ScanWindow();
    app.window = &window;
    window.Clear(memo::Memo1);
    window.SetText(memo::Memo4, "");
    window.openanswers.push_back(path);
    LoadProblemFile();
    window.openanswers.clear();
    return window.LineCount(memo::Memo1) > 0;
}

bool PrepareForModel(cpinput& in, std::string& refused) {
    app.window = &ScanWindow();
    ResetSolverState();
    switch (PrepareSolve()) {
        case preparation::ready: in = ModelInput(app.puzzle); return true;
        case preparation::layout: refused = "layout"; break;
        case preparation::columns: refused = "columns"; break;
        case preparation::letters: refused = "letters"; break;
    }
    return false;
}

oursolve SolveOurs(double seconds, bool keeplist) {
    headlesswindow& window = ScanWindow();
    app.window = &window;
    InstallQuietPlatform();
    app.columnlimits.threads = 1;
    // KELV_SCAN_ENGINE=plain|columns|unitsfirst|propagation forces one engine, to weigh
    // the engines against each other on the same puzzles.
    app.engine = searchengine::chosen;
    if (const char* forced = std::getenv("KELV_SCAN_ENGINE")) {
        const std::string name = forced;
        if (name == "plain") app.engine = searchengine::plain;
        if (name == "columns") app.engine = searchengine::columns;
        if (name == "unitsfirst") app.engine = searchengine::unitsfirst;
        if (name == "propagation") app.engine = searchengine::propagation;
    }
    oursolve result;
    const double start = CpuSeconds();
    window.onprocessevents = [&] {
        if (window.pumpcalls % 64 == 0 && window.ButtonEnabled(abortbutton) && CpuSeconds() - start > seconds) {
            Button12Click();
        }
    };
    const solveend end = SolveProblem();
    result.seconds = CpuSeconds() - start;
    window.onprocessevents = nullptr;
    result.solutions = app.solutioncount;
    result.complete = end == solveend::searched;
    if (keeplist) {
        for (const solutionvec& s : app.solutions.records) result.found.emplace_back(s.multiplicand, s.multiplier);
    }
    ClearSolutions();
    return result;
}
