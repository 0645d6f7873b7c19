// The digit-reveal analysis: which single hidden cell, shown as which digit,
// would leave exactly one of the stored solutions. Each finding is a line with
// the row as typed and the same row with that cell replaced by the digit.
#include "analysis/reveal.h"

#include <algorithm>
#include <string>

#include "analysis/hiddencells.h"
#include "analysis/pacing.h"
#include "core/appstate.h"
#include "core/texts.h"
#include "puzzle/sjistext.h"
#include "solver/solutions.h"

namespace {

// revealcount[row][cell][digit]: the stored solutions holding the digit in
// that hidden cell. Indexed by the row's place in the model, so the four
// tables (multiplicand, multiplier, partial rows, product) are one block.
using revealtable = uint64_t[rowcount][maxcells][10];

void CountReveals(revealtable& counts) {
    const std::vector<hiddenrow> rows = HiddenRows();
    std::size_t walked = 0;
    const std::size_t total = SolutionTotal();
    for (const solutionvec s : app.solutions.records) {
        PaceAnalysis(++walked, total);
        for (const hiddenrow& r : rows) {
            const int64_t value = SolutionValue(s, r.row);
            if (r.partial && value == 0) continue;  // zero multiplier digit: no partial product
            uint64_t(&row)[maxcells][10] = counts[r.row];
            ForEachHiddenDigit(r, value, [&row](int cell, int digit) { ++row[cell][digit]; });
        }
    }
}

// The typed row with character t+1 replaced by the digit, in full width when
// the rest of the row begins with a double-byte character.
std::string RevealedText(const std::string& typed, int t, int digit) {
    std::string after = typed;
    TrimWideSpaces(after);
    DeleteNthChar(after, t + 1);
    InsertCharBefore(after, static_cast<char>('0' + digit), t + 1);
    return after;
}

struct revealoutput {
    bool header = false;

    void Line(const std::string& prefix, const std::string& typed, int t, int digit) {
        if (!header) {
            AppendResult(std::string(36, '-'));
            AppendResult(msgrevealheader);
            header = true;
        }
        AppendResult(prefix + typed + msgrevealarrow + RevealedText(typed, t, digit));
    }

    // Every cell of the row whose digit holds in exactly one stored solution,
    // cells left to right, digits ascending.
    void Row(const revealtable& counts, int index, const std::string& prefix) {
        const puzzlerow& row = app.puzzle.rows[index];
        const int length = std::clamp(row.length, 0, maxcells);
        const std::string typed = row.typed;
        for (int t = 0; t < length; ++t)
            for (int d = 0; d < 10; ++d)
                if (counts[index][t][d] == 1) Line(prefix, typed, t, d);
    }
};

}  // namespace

void AnalyseDigitReveal() {
    static revealtable counts;  // 30 KB: kept off the stack, emptied at every run
    std::fill(&counts[0][0][0], &counts[0][0][0] + sizeof(counts) / sizeof(counts[0][0][0]), 0);
    CountReveals(counts);

    revealoutput out;
    out.Row(counts, multiplicandrow, msgrevealmultiplicand);
    out.Row(counts, multiplierrow, msgrevealmultiplier);
    if (app.puzzle.haspartials) {
        // Rows of zero multiplier digits were not typed and get no number, so
        // the number is the line's place among the typed partial products.
        const int partials = std::clamp(app.puzzle.rows[multiplierrow].length, 0, maxcells);
        int number = 0;
        for (int k = 0; k < partials; ++k) {
            if (app.puzzle.partial(k).length == 0) continue;
            ++number;
            out.Row(counts, firstpartialrow + k,
                    msgrevealpartial + std::to_string(number) + msgrevealpartialend);
        }
    }
    out.Row(counts, productrow, msgrevealproduct);
}
