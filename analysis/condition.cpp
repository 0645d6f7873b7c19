// The condition analysis: for which digits d the condition "no hidden cell
// holds d" would leave exactly one of the stored solutions.
#include "analysis/condition.h"

#include <string>

#include "analysis/hiddencells.h"
#include "analysis/pacing.h"
#include "analysis/reveal.h"
#include "core/appstate.h"
#include "core/texts.h"
#include "solver/solutions.h"

void AnalyseCondition() {
    const std::vector<hiddenrow> rows = HiddenRows();

    // absentcount[d]: the stored solutions with no hidden cell holding d,
    // that is, the solutions that survive the condition * != d.
    uint64_t absentcount[10] = {};
    std::size_t walked = 0;
    const std::size_t total = SolutionTotal();
    for (const solutionvec s : app.solutions.records) {
        PaceAnalysis(++walked, total);
        unsigned held = 0;  // bit d: some hidden cell of this solution holds d
        for (const hiddenrow& r : rows) {
            const int64_t value = SolutionValue(s, r.row);
            if (r.partial && value == 0) continue;  // zero multiplier digit: no partial product
            ForEachHiddenDigit(r, value, [&held](int, int digit) { held |= 1u << digit; });
        }
        for (int d = 0; d < 10; ++d)
            if (!(held & (1u << d))) ++absentcount[d];
    }

    bool header = false;
    for (int d = 0; d < 10; ++d) {
        if (absentcount[d] != 1) continue;
        if (!header) {
            AppendResult(std::string(40, '-'));
            AppendResult(msgconditionheader);
            header = true;
        }
        AppendResult(msgconditionline + std::string(1, static_cast<char>('0' + d)));
    }
}

void Button11Click() {
    {
        const analysisscope scope;
        try {
            AnalyseCondition();
            AnalyseDigitReveal();
        } catch (const abortsignal& signal) {
            // What the first analysis found stays; the stop is said after it.
            AppendResult(signal.message);
        }
    }
    ScrollToFirstLine(*app.window, memo::Memo3);
}
