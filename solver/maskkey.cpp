// solver/maskkey.cpp: a solution's mask digits read off the rows it fills.
#include "solver/maskkey.h"

#include "core/appstate.h"
#include "solver/solutions.h"

namespace {

// The digit of cell `position` (from the left) of a row of `length` cells holding `value`.
int DigitAt(int64_t value, int length, int position) {
    for (int i = length - 1; i > position; --i) value /= 10;
    return static_cast<int>(value % 10);
}

// The digit that letter `letter` holds in the solution, -1 when no cell shows it.
int LetterDigit(const solutionvec& solution, char letter) {
    const int partials = app.puzzle.haspartials ? SolutionRow(multiplierrow).length : 0;
    for (int row = 0; row < rowcount; ++row) {
        const bool partial = row >= firstpartialrow && row < productrow;
        if (partial && row - firstpartialrow >= partials) continue;
        const puzzlerow& cells = SolutionRow(row);
        const int64_t value = SolutionValue(solution, row);
        for (int j = 0; j < cells.length && j < maxcells; ++j)
            if (cells.readcells[j] == letter) return DigitAt(value, cells.length, j);
    }
    return -1;
}

}  // namespace

std::string MaskKey(const solutionvec& solution) {
    std::string key;
    for (int j = 0; j < maxmasks && !app.masktable[j].empty(); ++j) {
        const int digit = LetterDigit(solution, static_cast<char>('A' + j));
        if (digit < 0) continue;
        if (!key.empty()) key += ' ';
        key += app.masktable[j] + "=" + std::to_string(digit);
    }
    return key;
}
