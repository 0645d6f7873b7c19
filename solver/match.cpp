// solver/match.cpp: matching a computed number against the cell pattern of a
// partial row or of the product, binding free mask letters on the way, and
// saving and restoring the letter tables around a search step.
#include <cstring>

#include "shell/appstate.h"
#include "solver/search.h"

namespace {

// 0 fits, 1 the decimal length differs, 2 a cell does not fit. Letters bound
// before a misfit stay bound; the caller restores the mask state.
int MatchPattern(const puzzlerow& row, int64_t value) {
    if (row.length == 0 && value == 0) return 0;  // the empty row of a zero digit
    const int length = row.length;
    if (value < 0 || length < 1 || length > maxcells) return 1;
    if (value >= app.tenpowers[length] || (length > 1 && value < app.tenpowers[length - 1])) return 1;

    int digits[maxcells];
    for (int j = length - 1; j >= 0; --j, value /= 10) digits[j] = static_cast<int>(value % 10);

    puzzledata& p = app.puzzle;
    for (int j = 0; j < length; ++j) {
        const int x = digits[j];
        const char q = row.cells[j];
        if (q == '*') {
            if (x == p.conditiondigit) return 2;
        } else if (IsDigitCell(q)) {
            if (q - '0' != x) return 2;
        } else if (IsLetterCell(q)) {
            int32_t& bound = p.letterdigit[q - 'A'];
            if (bound == -1) {
                if (p.digitused[x] == 1) return 2;
                bound = x;
                p.digitused[x] = 1;
            } else if (bound != x) {
                return 2;
            }
        } else {
            return 2;
        }
    }
    return 0;
}

}  // namespace

int MatchPartialRow(int64_t value, int k) { return MatchPattern(app.puzzle.partial(k), value); }

int MatchProduct(int64_t value) { return MatchPattern(app.puzzle.rows[productrow], value); }

void SaveMaskState(int32_t letters[10], int32_t used[10]) {
    std::memcpy(letters, app.puzzle.letterdigit, sizeof app.puzzle.letterdigit);
    std::memcpy(used, app.puzzle.digitused, sizeof app.puzzle.digitused);
}

void RestoreMaskState(const int32_t letters[10], const int32_t used[10]) {
    std::memcpy(app.puzzle.letterdigit, letters, sizeof app.puzzle.letterdigit);
    std::memcpy(app.puzzle.digitused, used, sizeof app.puzzle.digitused);
}
