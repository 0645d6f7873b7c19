// solver/prepare.cpp: the tables the digit search prunes with. PrepareSearch
// derives per-cell digit bounds, the value range of every partial row and of
// the multiplicand; BindGivenLetters binds the letters whose cells the column
// checks decided and writes every bound letter into the working cells.
#include "solver/prepare.h"

#include <algorithm>

#include "core/appstate.h"

namespace {

constexpr int high = 0;  // index of the highest digit in a cellbounds pair
constexpr int low = 1;   // index of the lowest digit

int CellCount(const puzzlerow& row) { return std::clamp(row.length, 0, maxcells); }

// A shown digit bounds its cell to itself; any other cell runs from its
// row's lowest allowed digit up to 9.
void BoundCells(puzzlerow& row, int firstlow, int otherlow) {
    for (int j = 0; j < CellCount(row); ++j) {
        char c = row.cells[j];
        if (IsDigitCell(c)) {
            row.cellbounds[j][high] = row.cellbounds[j][low] = c - '0';
        } else {
            row.cellbounds[j][high] = 9;
            row.cellbounds[j][low] = j == 0 ? firstlow : otherlow;
        }
    }
}

// The number read from the row's bounds on one side, most significant cell first.
int64_t BuildNumber(const puzzlerow& row, int side) {
    int64_t number = 0;
    for (int j = 0; j < CellCount(row); ++j) number = number * 10 + row.cellbounds[j][side];
    return number;
}

// The partial rows that take part: only with partial rows, only k below the
// multiplier's length, only rows with cells.
bool PartialInPlay(int k) {
    const puzzledata& p = app.puzzle;
    return p.haspartials && k < p.rows[multiplierrow].length && p.partial(k).length > 0;
}

// A longer partial product needs a digit of at least 2 and begins with at most 8;
// a shorter one belongs to a smaller digit than a longer one.
void BoundMultiplierByPartialLengths() {
    puzzledata& p = app.puzzle;
    puzzlerow& multiplier = p.rows[multiplierrow];
    const int n = p.rows[multiplicandrow].length;
    const int m = CellCount(multiplier);
    for (int i = 0; i < m; ++i) {
        if (multiplier.cells[i] == '0') continue;
        puzzlerow& partial = p.partial(m - 1 - i);
        if (partial.length > n) {
            multiplier.cellbounds[i][low] = std::max(multiplier.cellbounds[i][low], 2);
            partial.cellbounds[0][high] = std::min(partial.cellbounds[0][high], 8);
        }
    }
    for (int i = 0; i < m; ++i) {
        if (multiplier.cells[i] == '0') continue;
        for (int j = i + 1; j < m; ++j) {
            if (multiplier.cells[j] == '0') continue;
            int li = p.partial(m - 1 - i).length;
            int lj = p.partial(m - 1 - j).length;
            if (li > lj) {
                multiplier.cellbounds[j][high] = std::min(multiplier.cellbounds[j][high], multiplier.cellbounds[i][high] - 1);
            } else if (li < lj) {
                multiplier.cellbounds[i][high] = std::min(multiplier.cellbounds[i][high], multiplier.cellbounds[j][high] - 1);
            }
        }
    }
}

// The multiplicand lies between the largest partial-row minimum divided by its
// digit's highest value and the smallest partial-row maximum divided by its
// digit's lowest value.
void BoundMultiplicandRange() {
    puzzledata& p = app.puzzle;
    puzzlerow& multiplicand = p.rows[multiplicandrow];
    const puzzlerow& multiplier = p.rows[multiplierrow];
    const int n = CellCount(multiplicand);
    const int m = CellCount(multiplier);
    if (n == 0) return;

    int64_t a = app.tenpowers[n - 1];
    int64_t b = app.tenpowers[n] - 1;
    int posa = -1, posb = -1;
    for (int i = m - 1; i >= 0; --i) {
        if (multiplier.cells[i] == '0') continue;
        const puzzlerow& partial = p.partial(m - 1 - i);
        int64_t rowmin = BuildNumber(partial, low);
        int64_t rowmax = BuildNumber(partial, high);
        if (i == m - 1) {
            a = rowmin, posa = i;
            b = rowmax, posb = i;
            continue;
        }
        if (rowmin > a) a = rowmin, posa = i;
        if (rowmax < b) b = rowmax, posb = i;
    }
    // A digit whose bounds left it no value (highest below 1) cannot be placed;
    // the search then finds nothing, so its bound is left undivided rather
    // than divided by zero.
    if (posa >= 0 && multiplier.cellbounds[posa][high] >= 1) a /= multiplier.cellbounds[posa][high];
    if (posb >= 0 && multiplier.cellbounds[posb][low] >= 1) {
        int64_t d = multiplier.cellbounds[posb][low];
        b = b / d + (b % d != 0 ? 1 : 0);
    }
    multiplicand.maxvalue = std::min(b, BuildNumber(multiplicand, high));
    multiplicand.minvalue = std::max(a, BuildNumber(multiplicand, low));
    multiplicand.cellbounds[0][high] = static_cast<int32_t>(std::min<int64_t>(multiplicand.maxvalue / app.tenpowers[n - 1], 99));
    multiplicand.cellbounds[0][low] = static_cast<int32_t>(std::min<int64_t>(multiplicand.minvalue / app.tenpowers[n - 1], 99));
}

}  // namespace

void PrepareSearch() {
    puzzledata& p = app.puzzle;
    const int m = CellCount(p.rows[multiplierrow]);
    BoundCells(p.rows[multiplicandrow], 1, 0);
    BoundCells(p.rows[multiplierrow], 1, 1);
    if (!p.haspartials) return;

    for (int k = 0; k < m; ++k) {
        if (PartialInPlay(k)) BoundCells(p.partial(k), 1, 0);
    }
    BoundMultiplierByPartialLengths();
    BoundMultiplicandRange();
    for (int k = 0; k < m; ++k) {
        puzzlerow& partial = p.partial(k);
        // The row of a zero digit holds exactly the zero partial product.
        partial.maxvalue = BuildNumber(partial, high);
        partial.minvalue = BuildNumber(partial, low);
    }
}

namespace {

// The rows that carry cells, in the order the binding walks them.
template <typename Visit>
bool ForEachRowInPlay(Visit visit) {
    puzzledata& p = app.puzzle;
    for (int r : {multiplicandrow, multiplierrow, productrow}) {
        if (!visit(p.rows[r])) return false;
    }
    if (!p.haspartials) return true;
    const int m = CellCount(p.rows[multiplierrow]);
    for (int k = 0; k < m; ++k) {
        if (!visit(p.partial(k))) return false;
    }
    return true;
}

// A digit the checks wrote over a letter binds that letter, unless the letter
// or the digit is already spoken for.
bool BindDecidedCells(puzzlerow& row) {
    puzzledata& p = app.puzzle;
    for (int j = 0; j < CellCount(row); ++j) {
        char c = row.cells[j], read = row.readcells[j];
        if (!IsDigitCell(c) || !IsLetterCell(read)) continue;
        int letter = read - 'A', digit = c - '0';
        if (p.letterdigit[letter] == digit) continue;
        if (p.letterdigit[letter] != -1 || p.digitused[digit] == 1) return false;
        p.letterdigit[letter] = digit;
        p.digitused[digit] = 1;
    }
    return true;
}

// Writes bound letters as their digits; a leading zero ends the binding.
bool WriteBoundLetters(puzzlerow& row) {
    const puzzledata& p = app.puzzle;
    for (int j = 0; j < CellCount(row); ++j) {
        char c = row.cells[j];
        if (!IsLetterCell(c)) continue;
        int digit = p.letterdigit[c - 'A'];
        if (digit < 0) continue;
        row.cells[j] = static_cast<char>('0' + digit);
        if (j == 0 && digit == 0) return false;
    }
    return true;
}

}  // namespace

int BindGivenLetters() {
    if (!ForEachRowInPlay(BindDecidedCells)) return 1;
    if (!ForEachRowInPlay(WriteBoundLetters)) return 1;
    return 0;
}
