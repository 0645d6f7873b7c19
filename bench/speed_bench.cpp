// Solve times for the puzzle shapes that used to keep users waiting: the
// whole solve command (read, checks, preparation, search, report) on
// generated puzzles, with the engine SearchDigits chooses ("after") and with
// the plain search alone ("before").
//
// The plain search takes minutes on the long shapes, so by default "before"
// runs only where it is quick. To time every shape with the plain search:
//   KELV_BENCH_PLAIN=all ./speed_bench --benchmark_filter=before
// (each slow case can take minutes; put a `timeout` in front).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/appstate.h"
#include "shell/headless.h"
#include "shell/solve.h"
#include "solver/enginechoice.h"
#include "solver/puzzlegen.h"

namespace {

struct benchpuzzle {
    const char* name;
    puzzlegen::shape shape;
    uint64_t seed;
    bool plainquick;  // the plain search finishes in about a second
};

puzzlegen::shape Shape(int n, int m, double hide, bool partials = true) {
    puzzlegen::shape s;
    s.n = n;
    s.m = m;
    s.hide = hide;
    s.partials = partials;
    s.hiddenmultiplicand = n;  // the hard case: the whole multiplicand hidden
    return s;
}

// The shapes of the slow cases reported against the plain search; seeds
// picked for solution counts of the same order.
const benchpuzzle puzzles[] = {
    {"4x4_mostly_hidden", Shape(4, 4, 0.93), 11, true},
    {"6x6_mostly_hidden", Shape(6, 6, 0.88), 1, true},
    {"7x7_few_shown", Shape(7, 7, 0.85), 8, true},
    {"9x7_few_shown", Shape(9, 7, 0.85), 2, false},
    {"9x7_many", Shape(9, 7, 0.87), 102, false},
    {"9x9_unique", Shape(9, 9, 0.75), 0, false},
    {"10x8_unique", Shape(10, 8, 0.75), 0, false},
    {"12x6", Shape(12, 6, 0.85), 5, false},
    {"8x1_three_lines", Shape(8, 1, 0.6, false), 1, false},
};

headlesswindow window;

void InstallQuietPlatform() {
    platformservices& p = app.platform;
    p.tickcount = [] { return 0u; };
    p.sleep = [](uint32_t) {};
    p.datetimetext = [] { return std::string("2026/12/16 03:00:00"); };
    p.alertsound = [] {};
    p.cpuidavailable = [] { return false; };
    p.cpuid = [](uint32_t) { return std::array<uint32_t, 4>{}; };
    p.readtimestampcounter = [] { return uint64_t{0}; };
}

const char* EngineName(searchengine engine) {
    switch (engine) {
        case searchengine::plain: return "plain";
        case searchengine::columns: return "columns";
        default: return "chosen";
    }
}

void BM_Solve(benchmark::State& state, const benchpuzzle* puzzle, searchengine engine) {
    app.window = &window;
    ResetAppState();
    InstallQuietPlatform();
    puzzlecells cells = puzzlegen::Generate(puzzle->seed, puzzle->shape);
    window.SetLines(memo::Memo1, puzzlegen::TypedLines(cells));
    window.SetText(memo::Memo4, "");
    app.engine = engine;
    for (auto _ : state) {
        Button1Click();
        benchmark::DoNotOptimize(app.solutioncount);
    }
    const double solutions = app.solutioncount;
    state.counters["solutions"] = solutions;
    state.counters["solutions/s"] = benchmark::Counter(solutions, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(engine == searchengine::chosen ? EngineName(ChooseSearchEngine()) : EngineName(engine));
}

}  // namespace

int main(int argc, char** argv) {
    const char* plain = std::getenv("KELV_BENCH_PLAIN");
    const bool allplain = plain && std::string(plain) == "all";
    for (const benchpuzzle& p : puzzles) {
        benchmark::RegisterBenchmark((std::string("after/") + p.name).c_str(), BM_Solve, &p, searchengine::chosen)
            ->Unit(benchmark::kMillisecond);
        if (p.plainquick || allplain) {
            auto* b = benchmark::RegisterBenchmark((std::string("before/") + p.name).c_str(), BM_Solve, &p, searchengine::plain);
            b->Unit(benchmark::kMillisecond);
            if (!p.plainquick) b->Iterations(1);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
