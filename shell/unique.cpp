// shell/unique.cpp: the uniqueness check and the two difficulty figures.
// Each runs the solve command's chain on lines typed into the current
// window; the check lowers the solution list's limit to one record, so the
// second solution ends the search as a full list does.
#include "shell/unique.h"

#include <functional>
#include <utility>

#include "shell/preparesolve.h"
#include "solver/search.h"
#include "solver/solutions.h"

namespace {

// Types the lines and reads, checks and prepares them as a solve does, up to
// the point where the search would start.
preparation TypeAndPrepare(const std::vector<std::string>& lines, const std::string& condition) {
    TypeProblemLines(lines, condition);
    return PrepareSolve();
}

// Puts a value back when the scope ends, however it ends.
template <typename T>
struct restorer {
    T& place;
    T saved;
    restorer(T& p, T value) : place(p), saved(std::exchange(p, value)) {}
    ~restorer() { place = saved; }
};

}  // namespace

uniqueness CheckUnique(const std::vector<std::string>& lines, const std::string& condition, preparation* stage) {
    const preparation prepared = TypeAndPrepare(lines, condition);
    if (stage) *stage = prepared;
    switch (prepared) {
        case preparation::ready: break;
        case preparation::layout: return uniqueness::rejected;
        case preparation::columns:
        case preparation::letters: return uniqueness::none;  // the checks or the letters leave no solution
    }
    restorer<std::size_t> limit(app.solutions.limit, 1);
    try {
        SearchDigits();
    } catch (const solutionlistfull&) {
        return uniqueness::several;
    } catch (const abortsignal&) {
        return uniqueness::aborted;
    }
    return SolutionTotal() == 0 ? uniqueness::none : uniqueness::one;
}

stepcount PlainSearchSteps(const std::vector<std::string>& lines, const std::string& condition, int64_t cap) {
    stepcount count;
    headlesswindow* window = dynamic_cast<headlesswindow*>(app.window);
    if (!window || TypeAndPrepare(lines, condition) != preparation::ready) return count;
    restorer<searchengine> engine(app.engine, searchengine::plain);
    // Every call of the event pump then reaches the window, which counts it.
    restorer<uint32_t> interval(app.gate.pumpinterval, 0);
    restorer<uint32_t> countdown(app.gate.countdown, 0);
    restorer<std::function<void()>> hook(window->onprocessevents, nullptr);
    struct steplimit {};
    int64_t steps = 0;
    const std::function<void()>& outer = hook.saved;
    // The caller's own pump (a window's event loop, an abort check) runs as
    // often as a search's gate would let it, not at every counted step: a
    // count of twenty million steps would otherwise spend most of its time
    // in the window's event loop.
    const uint32_t outerinterval = interval.saved;
    uint32_t outercountdown = 0;
    window->onprocessevents = [&steps, &outer, &outercountdown, outerinterval, cap] {
        // The search unwinds from here as it does from an abort.
        if (++steps > cap) throw steplimit{};
        if (outer && outercountdown-- == 0) {
            outercountdown = outerinterval;
            outer();
        }
    };
    try {
        SearchDigits();
    } catch (const solutionlistfull&) {
    } catch (const steplimit&) {
        count.steps = cap;
        count.capped = true;
        return count;
    } catch (const abortsignal&) {
        return count;
    }
    count.steps = steps;
    return count;
}

bool DecidedByColumns(const std::vector<std::string>& lines, const std::string& condition) {
    if (TypeAndPrepare(lines, condition) != preparation::ready) return false;
    const puzzledata& p = app.puzzle;
    for (int r : {multiplicandrow, multiplierrow}) {
        const puzzlerow& row = p.rows[r];
        for (int j = 0; j < row.length && j < maxcells; ++j) {
            if (IsDigitCell(row.cells[j])) continue;
            // Without partial rows the search does not use the bounds.
            if (!p.haspartials || row.cellbounds[j][0] != row.cellbounds[j][1]) return false;
        }
    }
    return true;
}

isolatedsolves::isolatedsolves() : saved_(std::move(app)) {
    ResetAppState();
    app.engine = saved_.engine;
    app.columnlimits = saved_.columnlimits;
    app.platform = saved_.platform;
    app.window = &window_;
}

isolatedsolves::~isolatedsolves() { app = std::move(saved_); }
