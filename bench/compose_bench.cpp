// The composer from a multiplication to a locally minimal puzzle: a 6 x 4
// with partial rows should take well under a second, a 9 x 7 a few seconds.
// Each iteration composes for the next seed, so the figures are averages
// over many random hiding orders (and, for --digits, multiplications).
#include <benchmark/benchmark.h>

#include "compose/compose.h"
#include "core/appstate.h"
#include "shell/headless.h"

namespace {

void Compose(benchmark::State& state, int multiplicanddigits, int multiplierdigits, bool threelines, int masks) {
    headlesswindow window;
    app.window = &window;
    ResetAppState();
    uint64_t seed = 1;
    int64_t shown = 0, checks = 0, puzzles = 0;
    for (auto _ : state) {
        composerequest request;
        RandomMultiplication(multiplicanddigits, multiplierdigits, seed, request.multiplicand, request.multiplier);
        request.seed = seed++;
        request.threelines = threelines;
        request.masks = masks;
        composedpuzzle puzzle;
        ComposePuzzle(request, puzzle);
        shown += puzzle.shown;
        checks += puzzle.checks;
        ++puzzles;
    }
    state.counters["shown"] = static_cast<double>(shown) / static_cast<double>(puzzles);
    state.counters["checks"] = static_cast<double>(checks) / static_cast<double>(puzzles);
    app.window = nullptr;
}

void BM_Compose6x4Partials(benchmark::State& s) { Compose(s, 6, 4, false, 0); }
void BM_Compose6x4ThreeLines(benchmark::State& s) { Compose(s, 6, 4, true, 0); }
void BM_Compose6x4Masks3(benchmark::State& s) { Compose(s, 6, 4, false, 3); }
void BM_Compose9x7Partials(benchmark::State& s) { Compose(s, 9, 7, false, 0); }
void BM_Compose9x7ThreeLines(benchmark::State& s) { Compose(s, 9, 7, true, 0); }

BENCHMARK(BM_Compose6x4Partials)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Compose6x4ThreeLines)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Compose6x4Masks3)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Compose9x7Partials)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Compose9x7ThreeLines)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
