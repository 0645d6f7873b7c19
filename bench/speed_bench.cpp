// Whole-solve times per search engine on generated puzzles: the solve
// command (read, checks, preparation, search, report) on long shapes with
// most cells hidden, with the engine SearchDigits chooses ("chosen/NAME",
// the label names the engine it took), with the column search forced
// ("columns/NAME") and with the plain search forced ("plain/NAME"). Also every cell hidden with millions of solutions (the cost
// per recorded solution) and a trivial puzzle (the cost of a solve apart
// from its search).
//
// The plain search takes minutes on the long shapes, so by default it runs
// only where it is quick. To time every shape with the plain search:
//   KELV_BENCH_PLAIN=all ./speed_bench --benchmark_filter=plain/
// (each slow case can take minutes; put a `timeout` in front).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "core/appstate.h"
#include "core/platform.h"
#include "shell/headless.h"
#include "shell/solve.h"
#include "solver/columnsearch.h"
#include "solver/enginechoice.h"
#include "solver/solutions.h"
#include "support/envnumber.h"
#include "support/fakeplatform.h"
#include "support/puzzlegen.h"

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

// A long multiplicand with `hidden` of its cells hidden, and masks.
puzzlegen::shape Masked(int n, int m, int hidden, int masks, double hide) {
    puzzlegen::shape s = Shape(n, m, hide);
    s.hiddenmultiplicand = hidden;
    s.masks = masks;
    return s;
}

puzzlegen::shape WithZeroDigits(puzzlegen::shape s) {
    s.zerodigits = true;
    return s;
}

// Shapes on which the plain search is slow; seeds picked for solution counts
// of the same order.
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
    // Masks, a zero multiplier digit, a long three-line puzzle, many solutions.
    {"11x3_masks", Masked(11, 3, 9, 2, 0.6), 1, false},
    {"10x2_masks", Masked(10, 2, 9, 2, 0.6), 1, false},
    {"8x3_zero_digit", WithZeroDigits(Shape(8, 3, 0.7)), 3, false},
    {"18x1_three_lines", Shape(18, 1, 0.5, false), 0, false},
    {"12x2_many", Shape(12, 2, 0.75), 1, false},
    // Three leading multiplicand digits shown: a walk short enough for the
    // plain search, were it not for the multipliers its rows leave open.
    {"9x7_three_shown", Masked(9, 7, 6, 0, 0.85), 0, false},
    // The product shows its digits high up and in the middle: each complete
    // multiplicand's multipliers are walked from the highest digit down.
    {"9x7_high_product_digits", Shape(9, 7, 0.85), 80, false},
};

// Every digit hidden, three lines: millions of solutions, so the cost of
// finding and recording each one.
const std::vector<std::string> allhidden4x3 = {"****", "***", "*******"};
headlesswindow window;

// A platform that never sleeps and has no cycle counter, so that a solve
// does not spend a second measuring the processor's clock.
void InstallQuietPlatform() {
    static fakeplatform quiet;
    quiet.hascpuid = false;
    quiet.datetime = "2026/12/16 03:00:00";
    InstallFakePlatform(quiet);
    // The real clock, as the command line has it: the engine choice times
    // the turns of the engines it races by it.
    app.platform.tickcount = NativePlatform().tickcount;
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

void BM_AllHidden(benchmark::State& state, searchengine engine) {
    app.window = &window;
    ResetAppState();
    InstallQuietPlatform();
    app.engine = engine;
    window.SetLines(memo::Memo1, allhidden4x3);
    window.SetText(memo::Memo4, "");
    for (auto _ : state) {
        Button1Click();
        benchmark::DoNotOptimize(app.solutioncount);
    }
    const double solutions = app.solutioncount;
    state.counters["solutions"] = solutions;
    state.counters["ns/solution"] =
        benchmark::Counter(solutions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(engine == searchengine::chosen ? EngineName(ChooseSearchEngine()) : EngineName(engine));
    ClearSolutions();
}

// Puzzles of kinds the generated shapes above miss: letters for every shown
// digit, a square by masks, masks with a condition digit, multipliers far
// longer than the multiplicand.
struct examplepuzzle {
    const char* name;
    std::vector<std::string> lines;
    const char* condition;
};
const examplepuzzle examples[] = {
    {"square_by_masks",
     {"       ABCDEFG", "       ABCDEFG", "      ********", "     ******** ", "    ********  ", "    *******   ",
      "  ********    ", "  *******     ", " *******      ", "**************"},
     ""},
    {"three_masks_condition",
     {"      *********", "         ******", "     A*****B**0", "    C********* ", "   ******BA6*  ", "  ***B*7****   ",
      " *******6**    ", "******B***     ", "***09***2******"},
     "4"},
    {"alphametic",
     {"      *ABCDE***", "         F*FG**", "      **H**B*C*", "     *AH***ECE ", "   **I**J*C**  ", "  *BIEFH***D   ",
      "  *AG**G**H    ", "I*IE*****D     ", "**E*G*J**A*DB**"},
     ""},
    {"1x12_three_lines", {"           1", "************", "*2*4*6*8*0*2"}, ""},
    {"1x11_three_lines", {"          3", "***********", "*1*3*5*7*9*"}, ""},
    {"2x9_three_lines", {"       **", "*********", "*8*2*6*0*3"}, ""},
};

void BM_Example(benchmark::State& state, const examplepuzzle* puzzle, searchengine engine) {
    app.window = &window;
    ResetAppState();
    InstallQuietPlatform();
    app.engine = engine;
    window.SetLines(memo::Memo1, puzzle->lines);
    window.SetText(memo::Memo4, puzzle->condition);
    for (auto _ : state) {
        Button1Click();
        benchmark::DoNotOptimize(app.solutioncount);
    }
    state.counters["solutions"] = app.solutioncount;
    ClearSolutions();
}

// A trivial puzzle: what a solve costs apart from its search.
void BM_Trivial(benchmark::State& state) {
    app.window = &window;
    ResetAppState();
    InstallQuietPlatform();
    window.SetLines(memo::Memo1, {"12", "3", "36"});
    window.SetText(memo::Memo4, "");
    for (auto _ : state) Button1Click();
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
// The user's wait: with the search on several threads, less than its CPU.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// KELV_BENCH_SCAN=N: solves N generated puzzles of each shape above (seeds
// 0..N-1, or from KELV_BENCH_FROM on; the chosen engine) and prints each shape's worst time and seed
// (wall-clock time, and the mean CPU time beside the mean).
// KELV_BENCH_ONLY=TEXT keeps the shapes whose name holds TEXT; puzzles of
// over a second are printed. KELV_BENCH_CUTOFF=SECONDS presses Abort on a
// solve that runs longer (a puzzle with billions of solutions never ends);
// such a solve is printed with the solutions it found by then.
// KELV_BENCH_AUDIT=1 also solves each puzzle with both engines forced and
// prints those where the chosen engine took over twice as long as the
// faster one and over 10 ms: where the engine choice misjudged, with the
// paths the column search took (with KELV_BENCH_VERBOSE, for every puzzle).
void ScanFamilies(int count) {
    app.window = &window;
    const char* only = std::getenv("KELV_BENCH_ONLY");
    const char* cutoff = std::getenv("KELV_BENCH_CUTOFF");
    const double cutoffseconds = cutoff ? std::atof(cutoff) : 0;
    const bool audit = std::getenv("KELV_BENCH_AUDIT") != nullptr;
    const int firstseed = EnvNumber("KELV_BENCH_FROM", 0);
    double solvestart = 0;
    if (cutoffseconds > 0) {
        window.onprocessevents = [&] {
            if (window.pumpcalls % 64 == 0 && window.ButtonEnabled(abortbutton) &&
                WallSeconds() - solvestart > cutoffseconds) {
                Button12Click();
            }
        };
    }
    for (const benchpuzzle& p : puzzles) {
        if (only && std::string(p.name).find(only) == std::string::npos) continue;
        double worst = 0, total = 0, cpu = 0;
        int worstseed = -1;
        int64_t worstsolutions = 0;
        for (int seed = firstseed; seed < firstseed + count; ++seed) {
            ResetAppState();
            InstallQuietPlatform();
            puzzlecells cells = puzzlegen::Generate(static_cast<uint64_t>(seed), p.shape);
            window.SetLines(memo::Memo1, puzzlegen::TypedLines(cells));
            window.SetText(memo::Memo4, "");
            if (std::getenv("KELV_BENCH_VERBOSE")) std::printf("  seed %d: %s\n", seed, puzzlegen::Describe(cells).c_str());
            std::fflush(stdout);
            auto timed = [&](searchengine engine) {
                app.engine = engine;
                const double start = solvestart = WallSeconds(), cpustart = CpuSeconds();
                const bool cut = SolveProblem() == solveend::aborted;
                app.engine = searchengine::chosen;
                cpu += CpuSeconds() - cpustart;
                return std::pair{WallSeconds() - start, cut};
            };
            const auto [seconds, aborted] = timed(searchengine::chosen);
            if (audit) {
                const searchengine chosen = ChooseSearchEngine();
                const int solutions = app.solutioncount;
                ClearSolutions();
                const double plain = timed(searchengine::plain).first;
                ClearSolutions();
                const double columns = timed(searchengine::columns).first;
                // The column search's paths, less its rules, which are always on.
                const std::string paths = ColumnPartNames(app.columnpartsran & ~columnrules);
                if (seconds > 2 * std::min(plain, columns) && seconds > 0.01) {
                    std::printf("  seed %d: chose %s, %.3f s; plain %.3f s, columns %.3f s (%s), %d solutions: %s\n",
                                seed, EngineName(chosen), seconds, plain, columns, paths.c_str(), solutions,
                                puzzlegen::Describe(cells).c_str());
                } else if (std::getenv("KELV_BENCH_VERBOSE")) {
                    std::printf("  seed %d: columns took %s\n", seed, paths.c_str());
                }
            }
            total += seconds;
            if (seconds > 1) {
                std::printf("  seed %d: %.3f s, %d solutions%s: %s\n", seed, seconds, app.solutioncount,
                            aborted ? " (cut off)" : "",
                            puzzlegen::Describe(cells).c_str());
            }
            if (seconds > worst) worst = seconds, worstseed = seed, worstsolutions = app.solutioncount;
            ClearSolutions();
        }
        std::printf("%-20s %d puzzles: worst %.3f s (seed %d, %lld solutions), mean %.4f s (CPU %.4f s)\n", p.name,
                    count, worst, worstseed, static_cast<long long>(worstsolutions), total / count, cpu / count);
        std::fflush(stdout);
    }
}

// KELV_BENCH_WRITE=DIR writes each puzzle above as a problem file DIR/NAME.txt,
// for timing the command-line tool on them. With KELV_BENCH_SCAN=N it writes
// the scan's puzzles instead, as DIR/NAME_sSEED.txt (KELV_BENCH_ONLY and
// KELV_BENCH_FROM apply).
void WritePuzzles(const std::string& directory) {
    auto write = [&](const std::string& name, const std::vector<std::string>& lines) {
        if (FILE* file = std::fopen((directory + "/" + name + ".txt").c_str(), "wb")) {
            for (const std::string& line : lines) std::fprintf(file, "%s\r\n", line.c_str());
            std::fclose(file);
        }
    };
    if (const int count = EnvNumber("KELV_BENCH_SCAN", 0); count > 0) {
        const char* only = std::getenv("KELV_BENCH_ONLY");
        const int firstseed = EnvNumber("KELV_BENCH_FROM", 0);
        for (const benchpuzzle& p : puzzles) {
            if (only && std::string(p.name).find(only) == std::string::npos) continue;
            for (int seed = firstseed; seed < firstseed + count; ++seed) {
                const puzzlecells cells = puzzlegen::Generate(static_cast<uint64_t>(seed), p.shape);
                write(std::string(p.name) + "_s" + std::to_string(seed), puzzlegen::TypedLines(cells));
            }
        }
        return;
    }
    for (const benchpuzzle& p : puzzles) write(p.name, puzzlegen::TypedLines(puzzlegen::Generate(p.seed, p.shape)));
    write("4x3_all_hidden_three_lines", allhidden4x3);
    write("trivial", {"12", "3", "36"});
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* directory = std::getenv("KELV_BENCH_WRITE")) {
        WritePuzzles(directory);
        return 0;
    }
    if (std::getenv("KELV_BENCH_SCAN")) {
        ScanFamilies(EnvNumber("KELV_BENCH_SCAN", 0));
        return 0;
    }
    const char* plain = std::getenv("KELV_BENCH_PLAIN");
    const bool allplain = plain && std::string(plain) == "all";
    for (const benchpuzzle& p : puzzles) {
        benchmark::RegisterBenchmark((std::string("chosen/") + p.name).c_str(), BM_Solve, &p, searchengine::chosen)
            ->Unit(benchmark::kMillisecond);
        // The column search on its own, to see what the engine choice weighs.
        benchmark::RegisterBenchmark((std::string("columns/") + p.name).c_str(), BM_Solve, &p, searchengine::columns)
            ->Unit(benchmark::kMillisecond);
        if (p.plainquick || allplain) {
            auto* b = benchmark::RegisterBenchmark((std::string("plain/") + p.name).c_str(), BM_Solve, &p, searchengine::plain);
            b->Unit(benchmark::kMillisecond);
            if (!p.plainquick) b->Iterations(1);
        }
    }
    benchmark::RegisterBenchmark("chosen/4x3_all_hidden_three_lines", BM_AllHidden, searchengine::chosen)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plain/4x3_all_hidden_three_lines", BM_AllHidden, searchengine::plain)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("chosen/trivial", BM_Trivial)->Unit(benchmark::kMicrosecond);
    for (const examplepuzzle& p : examples) {
        benchmark::RegisterBenchmark((std::string("example/") + p.name).c_str(), BM_Example, &p, searchengine::chosen)
            ->Unit(benchmark::kMillisecond);
        // The units-first and the propagation engines alone, for weighing their
        // pruning.
        benchmark::RegisterBenchmark((std::string("unitsfirst/") + p.name).c_str(), BM_Example, &p,
                                     searchengine::unitsfirst)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("propagation/") + p.name).c_str(), BM_Example, &p,
                                     searchengine::propagation)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
