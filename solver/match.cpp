// solver/match.cpp: matching a computed number against the cell pattern of a
// partial row or of the product, binding free mask letters on the way, and
// saving and restoring the letter tables around a search step.
#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>
#include <utility>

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
    // be seen: its shown digits are tested alone.
    const matchplan& plan = app.matches;
    if (plan.ready && plan.quick[r]) return ShowsPlannedDigits(plan, r, value) ? 0 : 2;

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

// Each multiplicand cell but a letter's takes the same digits throughout a
// search: its shown digit, or for `*` the plain search's range for the cell
// less the condition digit. A letter binds as the replay reaches it; only
// letters bind, so the other cells may be tested first.
void PlanMultiplicand(matchplan& plan, const puzzledata& p) {
    const puzzlerow& row = p.rows[multiplicandrow];
    if (row.length < 1 || row.length > maxcells) return;
    for (int c = 0; c < row.length; ++c) {
        const char cell = row.cells[c];
        if (IsDigitCell(cell)) {
            plan.multiplicanddigits[c] = static_cast<uint16_t>(1u << (cell - '0'));
            continue;
        }
        if (cell != '*') {
            plan.multiplicanddigits[c] = alldigits;
            plan.lettercell[plan.lettercells++] = static_cast<int8_t>(c);
            continue;
        }
        plan.multiplicanddigits[c] = StarCellDigits(MultiplicandCellRange(p, c), p.conditiondigit);
    }
    plan.multiplicandfixed = true;

    // A leading cell whose digits run from a to b without a gap bounds the
    // multiplicand instead of being read; so does a cell that takes any digit.
    const int n = row.length;
    const uint16_t lead = plan.multiplicanddigits[0];
    const bool leadisrun = lead != 0 && ((lead >> std::countr_zero(lead)) & ((lead >> std::countr_zero(lead)) + 1)) == 0;
    plan.multiplicandleast = 1;
    plan.multiplicandmost = app.tenpowers[n] - 1;
    if (leadisrun) {
        const int64_t place = app.tenpowers[n - 1];
        plan.multiplicandleast = std::max<int64_t>(1, std::countr_zero(lead) * place);
        plan.multiplicandmost = (16 - std::countl_zero(lead)) * place - 1;
    }
    plan.restrictedcells = 0;
    for (int i = 0; i < n; ++i) {  // from the units
        const int c = n - 1 - i;
        if (plan.multiplicanddigits[c] == alldigits || (c == 0 && leadisrun)) continue;
        plan.restrictedcell[plan.restrictedcells++] = static_cast<int8_t>(i);
    }
}

// The values a row's length lets a number take: 0 alone for the empty row
// of a zero digit, none for a length out of bounds.
std::pair<int64_t, int64_t> LengthBounds(int length) {
    if (length == 0) return {0, 0};
    if (length < 1 || length > maxcells) return {1, 0};
    return {length > 1 ? app.tenpowers[length - 1] : 0, app.tenpowers[length] - 1};
}

// The multiplier's tests as fixed digits and bounds, when no row but the
// multiplicand holds a letter (the others are then quick) and no condition
// is set. The multiplicand's letters are bound before the multiplier is
// replayed, and no test of it reads them.
void PlanLetterless(matchplan& plan, const puzzledata& p) {
    for (int r = 0; r < rowcount; ++r) {
        const int length = p.rows[r].length;
        if (r != multiplicandrow && length >= 1 && length <= maxcells && !plan.quick[r]) return;
    }
    const puzzlerow& row = p.rows[multiplierrow];
    const int m = row.length;
    if (!plan.multiplicandfixed || m < 1 || m > maxcells) return;
    for (int k = 0; k < m; ++k) {
        const char cell = row.cells[m - 1 - k];
        const bool hidden = !IsDigitCell(cell);
        plan.multiplierdigits[k] = hidden ? DigitsIn(MultiplierCellRange(p, m - 1 - k)) : static_cast<uint16_t>(1u << (cell - '0'));
        if (!p.haspartials) continue;
        // A hidden digit's partial product must also lie in its row's range
        // (a shown digit's is not asked to); below zero the replay divides.
        const puzzlerow& partial = p.partial(k);
        if (hidden && (partial.minvalue < 0 || partial.maxvalue < 0)) return;
        auto [least, most] = LengthBounds(partial.length);
        if (hidden) {
            least = std::max(least, partial.minvalue);
            most = std::min(most, partial.maxvalue);
        }
        plan.partialleast[k] = least;
        plan.partialmost[k] = most;
    }
    std::tie(plan.productleast, plan.productmost) = LengthBounds(p.rows[productrow].length);
    plan.multiplierletterless = true;
    plan.letterless = plan.lettercells == 0;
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
                ++plan.shown[r];
                plan.bytes[r].Show(row.length - 1 - j, c - '0');
            } else {
                quick = c == '*';
            }
        }
        plan.quick[r] = quick;
        // The few from the units end first: a wrong candidate usually shows there.
        int few = 0;
        for (int j = row.length - 1; j >= 0 && few < matchplan::fewdigits; --j) {
            if (!IsDigitCell(row.cells[j])) continue;
            plan.place[r][few] = app.tenpowers[row.length - 1 - j];
            plan.digit[r][few++] = static_cast<int8_t>(row.cells[j] - '0');
        }
    }
    plan.ready = true;
    PlanLetterless(plan, p);
}

matchplanscope::~matchplanscope() {
    app.matches.ready = false;
    app.matches.multiplicandfixed = false;
    app.matches.multiplierletterless = false;
    app.matches.letterless = false;
}

void SaveMaskState(int32_t letters[10], int32_t used[10]) {
    std::memcpy(letters, app.puzzle.letterdigit, sizeof app.puzzle.letterdigit);
    std::memcpy(used, app.puzzle.digitused, sizeof app.puzzle.digitused);
}

void RestoreMaskState(const int32_t letters[10], const int32_t used[10]) {
    std::memcpy(app.puzzle.letterdigit, letters, sizeof app.puzzle.letterdigit);
    std::memcpy(app.puzzle.digitused, used, sizeof app.puzzle.digitused);
}
