// What the window's event pump costs a search: the same solve through the
// Qt main window with its real pump (QCoreApplication::processEvents) and
// with a pump that does nothing, at several gate intervals (only every
// pumpinterval-th search step reaches the window).
//
// Runs on the offscreen platform unless a display is named.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "core/appstate.h"
#include "core/platform.h"
#include "shell/qt/form1.h"
#include "shell/solve.h"

namespace {

// The main window with a pump that returns at once.
class quietform : public TForm1 {
public:
    void ProcessEvents() override { ++pumpcalls; }
};

// 5-digit multiplicand, 2-digit multiplier, every cell hidden.
constexpr const char* puzzle = "*****\r\n**\r\n*****\r\n*****\r\n******";

template <bool realpump>
void BM_Solve(benchmark::State& state) {
    std::unique_ptr<TForm1> form = realpump ? std::make_unique<TForm1>() : std::make_unique<quietform>();
    form->show();
    QCoreApplication::processEvents();
    app.platform = NativePlatform();
    app.platform.cpuidavailable = [] { return false; };  // no one-second clock measurement
    form->SetText(memo::Memo1, puzzle);
    int pumps = 0;
    for (auto _ : state) {
        app.gate.pumpinterval = static_cast<uint32_t>(state.range(0));
        form->pumpcalls = 0;
        Button1Click();
        pumps += form->pumpcalls;
    }
    state.counters["solutions"] = app.solutioncount;
    state.counters["pumps"] = benchmark::Counter(pumps, benchmark::Counter::kAvgIterations);
    state.counters["pumprate"] = benchmark::Counter(pumps, benchmark::Counter::kIsRate);
    form.reset();
    ResetAppState();
}

BENCHMARK(BM_Solve<true>)->Name("BM_SolveQtPump")->Arg(0)->Arg(16)->Arg(256)->Arg(1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solve<false>)->Name("BM_SolveNoPump")->Arg(0)->Arg(16)->Arg(256)->Arg(1024)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ResetAppState();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
