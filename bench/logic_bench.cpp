// The explanation: a composed 9 x 7 puzzle explained in full (with every
// sentence, as --explain prints it, and without, as the composer rates it)
// should take under 0.1 s, the next step from the puzzle as given under
// 20 ms. The puzzles are composed once, for the seeds 1 to 8, before timing;
// each iteration takes the next of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "compose/compose.h"
#include "compose/logicrating.h"
#include "core/appstate.h"
#include "logic/explain.h"
#include "shell/headless.h"
#include "shell/preparesolve.h"

namespace {

struct composed {
    std::vector<std::string> lines;
    std::string condition;
};

const std::vector<composed>& Puzzles(int a, int b) {
    static std::vector<composed> puzzles[19][19];
    std::vector<composed>& list = puzzles[a][b];
    if (!list.empty()) return list;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        composerequest request;
        RandomMultiplication(a, b, seed, request.multiplicand, request.multiplier);
        request.seed = seed;
        composedpuzzle puzzle;
        ComposePuzzle(request, puzzle);
        list.push_back({puzzle.problem, puzzle.condition});
    }
    return list;
}

void Explain(benchmark::State& state, int a, int b, bool record) {
    headlesswindow window;
    app.window = &window;
    ResetAppState();
    const std::vector<composed>& puzzles = Puzzles(a, b);
    explainlimits limits;
    limits.record = record;
    std::size_t next = 0;
    int64_t splits = 0, runs = 0;
    for (auto _ : state) {
        const composed& p = puzzles[next++ % puzzles.size()];
        explanation e;
        ExplainProblemLines(p.lines, p.condition, e, limits);
        splits += e.splits;
        ++runs;
        benchmark::DoNotOptimize(e.steps.data());
    }
    state.counters["splits"] = static_cast<double>(splits) / static_cast<double>(runs);
    app.window = nullptr;
}

void Hint(benchmark::State& state, int a, int b) {
    headlesswindow window;
    app.window = &window;
    ResetAppState();
    const std::vector<composed>& puzzles = Puzzles(a, b);
    std::size_t next = 0;
    for (auto _ : state) {
        const composed& p = puzzles[next++ % puzzles.size()];
        ResetSolverState();
        window.SetLines(memo::Memo1, p.lines);
        window.SetText(memo::Memo4, p.condition);
        ReadAndCheck();
        logicstep hint;
        logicboard board;
        HintPuzzle(app.puzzle, hint, board);
        benchmark::DoNotOptimize(hint.sentence.data());
    }
    app.window = nullptr;
}

void BM_Explain6x4(benchmark::State& s) { Explain(s, 6, 4, true); }
void BM_Explain9x7(benchmark::State& s) { Explain(s, 9, 7, true); }
void BM_Rate9x7(benchmark::State& s) { Explain(s, 9, 7, false); }
void BM_Hint9x7(benchmark::State& s) { Hint(s, 9, 7); }

BENCHMARK(BM_Explain6x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Explain9x7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rate9x7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hint9x7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
