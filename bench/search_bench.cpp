// The plain digit search over puzzles from 3x2 to 9x9 digits: time per solve
// and solutions per second; the cost of pumping window events during the
// search; and the memory each recorded solution takes.
//
// Every puzzle goes through the same chain as the Solve command (read, checks,
// preparation, order, search) on an in-memory window. The plain engine is
// forced so that the figures describe the laid-out search.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/appstate.h"
#include "shell/headless.h"
#include "solver/solutions.h"
#include "support/solvechain.h"

namespace {

struct benchpuzzle {
    const char* name;
    std::vector<std::string> lines;
    const char* condition;
};

// Shown digits of real multiplications, the rest hidden; masks where named.
// Solution counts are what the search reports (see the "solutions" counter).
const benchpuzzle kPuzzles[] = {
    {"3x2 all hidden, partial rows", {"***", "**", "***", "***", "*****"}, ""},
    {"3x2 all hidden, no partial rows", {"***", "**", "*****"}, ""},
    {"3x3 all hidden, no partial rows (>100k)", {"***", "***", "******"}, ""},
    {"4x2 all hidden, partial rows", {"****", "**", "****", "****", "******"}, ""},
    {"4x2 all hidden, long partial rows", {"****", "**", "*****", "*****", "******"}, ""},
    {"3x3 all hidden, partial rows", {"***", "***", "****", "****", "****", "******"}, ""},
    {"4x3 all hidden, partial rows", {"****", "***", "****", "****", "****", "*******"}, ""},
    {"3x2 masks", {"AB*", "**", "A**A", "**B", "****A"}, ""},
    {"3x2 masks, unique", {"ABC", "**", "****", "C*CB", "C**A*"}, ""},
    {"4x2 shown digits", {"4**1", "**", "**74*", "**9**", "3**00*"}, ""},
    {"4x3 masks and condition", {"A**B", "*BA", "*****", "****", "*****", "*******"}, "0"},
    {"5x3 shown digits", {"**34*", "***", "***7**", "*****", "366***", "***80*3*"}, ""},
    {"6x4 shown digits", {"6****7", "4*29", "*****5*", "****0**", "*8*****", "******8", "29********"}, ""},
    {"7x5 shown digits", {"72*63**", "**8*7", "505****1", "*****7**", "*7*3****", "*******", "*6**19*5", "****0*0*0***"}, ""},
    {"8x6 shown digits", {"******5*", "***1*3", "**517**6*", "6*38*08**", "8***6***", "*7*084**8", "********8", "*9**5***4", "51*5*******7**"}, ""},
    {"9x9 shown digits", {"***45****", "*8*****2*", "*2***67**", "*46*1**7*", "********7", "**3*2**5*", "61*28**4*", "74**4**3*", "8****7***", "********2", "*1**111**1", "**1***6**1*2*3****"}, ""},
};

// Long multiplicands with few shown digits: the plain search takes seconds
// to minutes on these. Run only when KELV_BENCH_LONG is set in the environment.
const benchpuzzle kLongPuzzles[] = {
    {"9x7 30% shown", {"*1*2**6*5", "*46**28", "*****8*160", "**3****290", "*****1**1*", "***4*2**3*", "5*********", "****0****0", "**9*368*25", "**1*****2****560"}, ""},
    {"9x7 20% shown", {"*1*2**6*5", "*46**2*", "*****8**60", "**3****29*", "**********", "*****2**3*", "5*********", "****0*****", "**9*368*2*", "**1**********56*"}, ""},
    {"9x7 10% shown", {"***2**6*5", "*46****", "*****8****", "*******29*", "**********", "**********", "5*********", "****0*****", "**9***8***", "**1*************"}, ""},
    {"9x7 10% shown, other cells", {"****7****", "*****2*", "7*******6*", "*********0", "**********", "**5*******", "**0*****7*", "**********", "***1******", "****19*******56*"}, ""},
    {"9x7 4 shown digits", {"*********", "******8", "*****8****", "1*********", "**********", "****8*****", "**********", "**********", "**********", "****************"}, ""},
    {"9x9 10% shown", {"****5**8*", "*8*******", "*********", "**6******", "*7**7****", "****27*56", "*****3***", "*4*******", "****9****", "9*******2", "******1***", "1*****************"}, ""},
    {"9x9 15% shown", {"****5****", "*********", "******7**", "*4*******", "********7", "****2**5*", "***2***4*", "7******3*", "8********", "********2", "*****11***", "*********1********"}, ""},
};

// A window whose event pump does a little work, as a toolkit's does when no
// event is pending.
struct busywindow : headlesswindow {
    int spin = 0;
    void ProcessEvents() override {
        for (int i = 0; i < spin; ++i) benchmark::DoNotOptimize(i);
        headlesswindow::ProcessEvents();
    }
};

busywindow& Window() {
    static busywindow window;
    return window;
}

void StartProcess() {
    app.window = &Window();
    ResetAppState();
    app.engine = searchengine::plain;
}

// The Solve command's chain without its timing and reporting. Returns the
// number of solutions, or -1 when the puzzle is refused before the search.
int64_t Solve(const benchpuzzle& puzzle) {
    try {
        if (SolveTyped(Window(), puzzle.lines, puzzle.condition) != 0) return -1;
    } catch (const solutionlistfull&) {
        // The list is full: the figures then cover the solutions up to the limit.
    }
    return app.solutioncount;
}

// Resident memory now, from /proc/self/statm, in bytes.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

int64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

// The solution list of a puzzle with over a million solutions: resident and
// peak memory added by the solve, per solution.
void BM_SolutionMemory(benchmark::State& state) {
    const benchpuzzle puzzle{"4x3 all hidden, 6-digit product", {"****", "***", "******"}, ""};
    StartProcess();
    int64_t solutions = 0, resident = 0, peak = 0;
    for (auto _ : state) {
        ClearSolutions();
        const int64_t residentbefore = ResidentBytes(), peakbefore = PeakResidentBytes();
        solutions = Solve(puzzle);
        resident = ResidentBytes() - residentbefore;
        peak = PeakResidentBytes() - peakbefore;
    }
    state.SetLabel(puzzle.name);
    state.counters["solutions"] = static_cast<double>(solutions);
    state.counters["resident_bytes"] = static_cast<double>(resident);
    state.counters["bytes/solution"] = static_cast<double>(resident) / static_cast<double>(solutions);
    state.counters["peak_bytes/solution"] = static_cast<double>(peak) / static_cast<double>(solutions);
    state.counters["record_bytes"] = static_cast<double>(app.solutions.records.BytesPerRecord());
    ClearSolutions();
}
// Registered first, so that the peak of the process is still the solve's own.
BENCHMARK(BM_SolutionMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlainSearch(benchmark::State& state) {
    const benchpuzzle& puzzle = kPuzzles[state.range(0)];
    StartProcess();
    int64_t solutions = 0, total = 0;
    for (auto _ : state) {
        solutions = Solve(puzzle);
        total += solutions;
    }
    if (solutions < 0) state.SkipWithError("puzzle refused before the search");
    state.SetLabel(puzzle.name);
    state.counters["solutions"] = static_cast<double>(solutions);
    state.counters["solutions/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    ClearSolutions();
}
BENCHMARK(BM_PlainSearch)->DenseRange(0, std::size(kPuzzles) - 1)->Unit(benchmark::kMillisecond);

// The list stops at two million solutions here (about 380 MB); a puzzle that
// reaches it is marked "list full", and its time covers the search up to there.
constexpr std::size_t longlistlimit = 2'000'000;

void BM_PlainSearchLong(benchmark::State& state) {
    const benchpuzzle& puzzle = kLongPuzzles[state.range(0)];
    StartProcess();
    app.solutions.limit = longlistlimit;
    int64_t solutions = 0;
    for (auto _ : state) solutions = Solve(puzzle);
    const bool full = SolutionTotal() >= longlistlimit;
    state.SetLabel(std::string(puzzle.name) + (full ? " (list full)" : ""));
    state.counters["solutions"] = static_cast<double>(solutions);
    ClearSolutions();
}

// The event pump: arg 0 a window that does nothing, the default gate;
// arg 1 a window whose pump spins 1000 empty rounds (about a microsecond),
// behind the default gate;
// arg 2 the same window reached at every step (no gate).
void BM_EventPump(benchmark::State& state) {
    const benchpuzzle& puzzle = kPuzzles[std::size(kPuzzles) - 1];  // many steps, one solution
    StartProcess();
    const int mode = static_cast<int>(state.range(0));
    Window().spin = mode == 0 ? 0 : 1000;
    app.gate.pumpinterval = mode == 2 ? 0 : 1024;
    Window().pumpcalls = 0;
    int64_t solutions = 0;
    for (auto _ : state) solutions = Solve(puzzle);
    state.SetLabel(mode == 0 ? "no-op pump, gated" : mode == 1 ? "working pump, gated" : "working pump, every step");
    state.counters["solutions"] = static_cast<double>(solutions);
    state.counters["pumps/solve"] = static_cast<double>(Window().pumpcalls) / static_cast<double>(state.iterations());
    Window().spin = 0;
    ClearSolutions();
}
BENCHMARK(BM_EventPump)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("KELV_BENCH_LONG") != nullptr) {
        benchmark::RegisterBenchmark("BM_PlainSearchLong", BM_PlainSearchLong)
            ->DenseRange(0, std::size(kLongPuzzles) - 1)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
