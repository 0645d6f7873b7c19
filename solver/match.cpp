// solver/match.cpp: matching a computed number against the cell pattern of a
// partial row or of the product, binding free mask letters on the way, and
// saving and restoring the letter tables around a search step.
#include <algorithm>
#include <cstring>

#include "core/appstate.h"
#include "solver/match.h"
#include "solver/searchrules.h"

namespace {

// 0 fits, 1 the decimal length differs, 2 a cell does not fit. Letters bound
// before a misfit stay bound; the caller restores the mask state.
int MatchPattern(int r, int64_t value) {
    const puzzlerow& row = app.puzzle.rows[r];
    if (row.length == 0 && value == 0) return 0;  // the empty row of a zero digit
    const int length = row.length;
    if (value < 0 || length < 1 || length > maxcells) return 1;
    if (value >= app.tenpowers[length] || (length > 1 && value < app.tenpowers[length - 1])) return 1;

    // A row without letters binds nothing, so the order of the checks cannot
    // be seen: its few shown digits are tested alone.
    const matchplan& plan = app.matches;
    if (plan.ready && plan.quick[r] && plan.shown[r] <= 3) {
        for (int s = 0; s < plan.shown[r]; ++s) {
            if ((value / plan.place[r][s]) % 10 != plan.digit[r][s]) return 2;
        }
        return 0;
    }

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

// Without letters each multiplicand cell takes the same digits throughout a
// search: its shown digit, or for `*` the plain search's range for the cell
// less the condition digit.
void PlanMultiplicand(matchplan& plan, const puzzledata& p) {
    const puzzlerow& row = p.rows[multiplicandrow];
    if (row.length < 1 || row.length > maxcells) return;
    for (int c = 0; c < row.length; ++c) {
        const char cell = row.cells[c];
        if (IsDigitCell(cell)) {
            plan.multiplicanddigits[c] = static_cast<uint16_t>(1u << (cell - '0'));
            continue;
        }
        if (cell != '*') return;  // a letter binds as the replay reaches it
        const auto [low, high] = MultiplicandCellRange(p, c);
        uint16_t digits = 0;
        for (int x = std::max(low, 0); x <= std::min(high, 9); ++x) {
            if (x != p.conditiondigit) digits |= static_cast<uint16_t>(1u << x);
        }
        plan.multiplicanddigits[c] = digits;
    }
    plan.multiplicandfixed = true;
}

}  // namespace

int MatchPartialRow(int64_t value, int k) { return MatchPattern(firstpartialrow + k, value); }

int MatchProduct(int64_t value) { return MatchPattern(productrow, value); }

matchplanscope::matchplanscope() {
    matchplan& plan = app.matches;
    plan = matchplan{};
    const puzzledata& p = app.puzzle;
    PlanMultiplicand(plan, p);
    if (p.conditiondigit >= 0 && p.conditiondigit <= 9) return;  // every `*` must be looked at
    for (int r = 0; r < rowcount; ++r) {
        const puzzlerow& row = p.rows[r];
        if (row.length < 1 || row.length > maxcells) continue;
        bool quick = true;
        for (int j = 0; j < row.length && quick; ++j) {
            const char c = row.cells[j];
            if (IsDigitCell(c)) {
                // Units end first: a wrong candidate usually shows there.
                plan.place[r][plan.shown[r]] = app.tenpowers[row.length - 1 - j];
                plan.digit[r][plan.shown[r]++] = static_cast<int8_t>(c - '0');
            } else {
                quick = c == '*';
            }
        }
        plan.quick[r] = quick;
        std::reverse(plan.place[r], plan.place[r] + plan.shown[r]);
        std::reverse(plan.digit[r], plan.digit[r] + plan.shown[r]);
    }
    plan.ready = true;
}

matchplanscope::~matchplanscope() {
    app.matches.ready = false;
    app.matches.multiplicandfixed = false;
}

void SaveMaskState(int32_t letters[10], int32_t used[10]) {
    std::memcpy(letters, app.puzzle.letterdigit, sizeof app.puzzle.letterdigit);
    std::memcpy(used, app.puzzle.digitused, sizeof app.puzzle.digitused);
}

void RestoreMaskState(const int32_t letters[10], const int32_t used[10]) {
    std::memcpy(app.puzzle.letterdigit, letters, sizeof app.puzzle.letterdigit);
    std::memcpy(app.puzzle.digitused, used, sizeof app.puzzle.digitused);
}
