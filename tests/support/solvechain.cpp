// The solve chain for tests and benchmarks, through the same preparation the Solve command uses.
#include "support/solvechain.h"

#include <set>

#include "core/appstate.h"
#include "shell/preparesolve.h"
#include "solver/search.h"

// Two routes lead to the same search. SolveCells writes rows straight into the global app.puzzle,
// while SolveTyped puts text into the window's memos for PrepareSolve to work from. Both reset
// first, and both return 1 without searching unless preparation reports ready.
void ResetForSolve() { ResetSolverState(); }

namespace {

void FillRow(puzzlerow& row, const std::string& cells) {
    StoreField(row.cells, cells);
    StoreField(row.readcells, cells);
    StoreField(row.typed, cells);
    row.length = static_cast<int32_t>(cells.size());
}

}  // namespace

void FillPuzzle(const puzzlecells& puzzle) {
    puzzledata& p = app.puzzle;
    FillRow(p.rows[multiplicandrow], puzzle.multiplicand);
    FillRow(p.rows[multiplierrow], puzzle.multiplier);
    FillRow(p.rows[productrow], puzzle.product);
    for (std::size_t k = 0; k < puzzle.partials.size(); ++k) FillRow(p.partial(static_cast<int>(k)), puzzle.partials[k]);
    p.haspartials = !puzzle.partials.empty();
    p.linecount = static_cast<int32_t>(3 + puzzle.partials.size());
    p.conditiondigit = puzzle.condition;
    // A negative condition means none and stores 0; 7 stores the character '7'.
    p.conditionchar = puzzle.condition < 0 ? 0 : static_cast<char>('0' + puzzle.condition);

    // The set counts a letter once however many rows repeat it: "A*B" and "BA" give 2.
    std::set<char> letters;
    std::string all = puzzle.multiplicand + puzzle.multiplier + puzzle.product;
    for (const auto& row : puzzle.partials) all += row;
    for (char c : all) {
        if (IsLetterCell(c)) letters.insert(c);
    }
    p.maskcount = static_cast<int32_t>(letters.size());

    // Stays 0 unless every product cell is a digit. Without the check std::stoll would throw on an
    // empty product and read "12*4" as 12.
    p.productvalue = 0;
    bool known = !puzzle.product.empty();
    for (char c : puzzle.product) known = known && IsDigitCell(c);
    if (known) p.productvalue = std::stoll(puzzle.product);
}

// 0 means the search ran, not that it found a solution.
int PrepareAndSearch() {
    if (PrepareForSearch() != preparation::ready) return 1;
    SearchDigits();
    return 0;
}

int SolveCells(const puzzlecells& puzzle) {
    ResetForSolve();
    FillPuzzle(puzzle);
    return PrepareAndSearch();
}

int SolveTyped(headlesswindow& window, const std::vector<std::string>& lines, const std::string& condition) {
    ResetForSolve();
    window.SetLines(memo::Memo1, lines);
    window.SetText(memo::Memo4, condition);
    if (PrepareSolve() != preparation::ready) return 1;
    SearchDigits();
    return 0;
}
