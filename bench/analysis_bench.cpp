// Both uniqueness analyses over 1,000,000 stored solutions of a puzzle whose
// every cell is hidden: 6-digit multiplicand, 3-digit multiplier, three
// partial products and a 9-digit product (36 hidden cells per solution).
#include <benchmark/benchmark.h>

#include "analysis/condition.h"
#include "analysis/reveal.h"
#include "shell/headless.h"
#include "support/storedsolutions.h"

namespace {

constexpr int storedcount = 1000000;

headlesswindow window;

void FillList() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    app.window = &window;
    ResetAppState();
    StorePuzzle({{"******"}, {"***"}, {{"*******"}, {"*******"}, {"*******"}}, {"*********"}});
    // Multipliers 911..999 without a zero digit keep every partial row filled.
    int stored = 0;
    for (int64_t a = 123457; stored < storedcount; a += 7) {
        for (int64_t b = 911; b <= 999 && stored < storedcount; b += 11) {
            if (b % 10 == 0 || (b / 10) % 10 == 0) continue;
            StoreSolution(a, b);
            ++stored;
        }
    }
}

template <void (*Analysis)()>
void BM_Analysis(benchmark::State& state) {
    FillList();
    for (auto _ : state) {
        Analysis();
        state.PauseTiming();
        window.Clear(memo::Memo3);
        state.ResumeTiming();
    }
    state.counters["solutions"] = static_cast<double>(app.solutions.records.size());
}

void BothAnalyses() {
    AnalyseCondition();
    AnalyseDigitReveal();
}

BENCHMARK(BM_Analysis<AnalyseCondition>)->Name("BM_AnalyseCondition")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis<AnalyseDigitReveal>)->Name("BM_AnalyseDigitReveal")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis<BothAnalyses>)->Name("BM_BothAnalyses")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
