// What composing costs in the window against the command line: the same
// 9 x 9 puzzle (seed 7) composed through File > 問題作成… with its progress
// dialog and event pump, and by the composer alone with the hooks the
// command-line tool gives it (a stop check and a progress report).
//
// Runs on the offscreen platform unless a display is named.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>

#include "compose/compose.h"
#include "core/appstate.h"
#include "core/platform.h"
#include "shell/qt/composedialog.h"
#include "shell/qt/form1.h"

namespace {

composerequest NineByNine() {
    composerequest request;
    int64_t a = 0, b = 0;
    RandomMultiplication(9, 9, 7, a, b);
    request.multiplicand = a;
    request.multiplier = b;
    request.seed = 7;
    request.drawnmultiplicanddigits = 9;
    request.drawnmultiplierdigits = 9;
    return request;
}

void BM_ComposeAlone(benchmark::State& state) {
    const composerequest request = NineByNine();
    int reports = 0;
    composehooks hooks;
    hooks.stop = [] { return false; };
    hooks.progress = [&reports](int, int) { ++reports; };
    for (auto _ : state) {
        composedpuzzle puzzle;
        benchmark::DoNotOptimize(ComposePuzzle(request, puzzle, hooks));
    }
    state.counters["reports"] = benchmark::Counter(reports, benchmark::Counter::kAvgIterations);
}

void BM_ComposeInWindow(benchmark::State& state) {
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    form.composedialog = [](TComposeDialog& dialog) {
        dialog.bydigits->setChecked(true);
        dialog.digits->setText("9x9");
        dialog.seed->setText("7");
        return true;
    };
    for (auto _ : state) {
        form.pumpcalls = 0;
        ComposeCommand(form);
        benchmark::DoNotOptimize(form.LineCount(memo::Memo1));
    }
    ResetAppState();
}

BENCHMARK(BM_ComposeAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeInWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ResetAppState();
    app.platform = NativePlatform();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
