// The checks between reading and searching: row lengths and leading cells
// that no long multiplication can have, the condition box, and the two column
// rules that hold before any digit is known (a multiplier digit without a
// partial product is 0; the product ends in the first partial product's
// units digit).
#include "puzzle/columns.h"

#include <algorithm>
#include <string>

#include "core/appstate.h"
#include "core/texts.h"
#include "puzzle/sjistext.h"

namespace {

int Fail(const char* message) {
    AppendResult(message);
    return 1;
}

// The condition box: empty (or only blanks and line breaks) is no condition;
// one digit, ASCII or full-width, is the digit; anything else is refused, so
// that no condition left from an earlier solve applies unseen.
int ReadCondition() {
    puzzledata& p = app.puzzle;
    std::string text = app.window->Text(memo::Memo4);
    TrimWideSpaces(text);
    int digit = -1;
    if (text.size() == 1 && IsDigitCell(text[0])) digit = text[0] - '0';
    else if (text.size() == 2 && text[0] == '\x82' && text[1] >= '\x4F' && text[1] <= '\x58') digit = text[1] - '\x4F';
    else if (!text.empty()) return Fail(msgbadcondition);
    p.conditiondigit = digit;
    p.conditionchar = digit < 0 ? 0 : static_cast<char>('0' + digit);
    return 0;
}

// Binds mask letter `letter` to digit character d, or reports with `conflict`.
int BindLetter(char& cell, char d, const std::string& conflict) {
    puzzledata& p = app.puzzle;
    const int letter = cell - 'A';
    const int value = d - '0';
    const int bound = p.letterdigit[letter];
    if (bound == -1 && p.digitused[value] == -1) {
        p.letterdigit[letter] = value;
        p.digitused[value] = 1;
        cell = d;
        return 0;
    }
    if (bound == value) {
        cell = d;
        return 0;
    }
    p.columnerrors += conflict;
    return 1;
}

}  // namespace

int CheckLayout() {
    const puzzledata& p = app.puzzle;
    const puzzlerow& multiplicand = p.rows[multiplicandrow];
    const puzzlerow& multiplier = p.rows[multiplierrow];
    const puzzlerow& product = p.rows[productrow];
    const int a = multiplicand.length, b = multiplier.length, c = product.length;

    if (a == 0 || b == 0 || c == 0) return Fail(msgemptyrow);
    if (a > maxcells || b > maxcells || c > maxcells) return Fail(msgrowtoolong);
    if (multiplicand.cells[0] == '0' || multiplier.cells[0] == '0' || (c != 1 && product.cells[0] == '0'))
        return Fail(msgleadingzero);

    // A product is as long as the leading partial product moved to its column,
    // or one cell shorter.
    const int longest = p.haspartials ? p.partial(b - 1).length + b : a + b + 1;
    const int shortest = p.haspartials ? longest - 1 : a + b - 2;
    if (c > longest) return Fail(msgproducttoolong);
    if (c < shortest) return Fail(msgproducttooshort);

    bool failed = false;
    if (p.haspartials) {
        for (int k = 0; k < b; ++k) {
            const int d = p.partial(k).length;
            if (d == 0) continue;
            if (d < a) {
                AppendResult(msgpartialtooshort);
                failed = true;
            } else if (d > maxcells || d > a + 1) {
                return Fail(msgpartialtoolong);
            }
        }
    }
    if (ReadCondition() != 0) failed = true;
    return failed ? 1 : 0;
}

int PropagateColumns() {
    puzzledata& p = app.puzzle;
    puzzlerow& multiplier = p.rows[multiplierrow];
    puzzlerow& product = p.rows[productrow];
    const int b = std::min<int>(multiplier.length, maxcells);

    if (p.haspartials) {
        for (int k = 0; k < b; ++k)
            if (p.partial(k).length == 0) ForceDigit(multiplier.cells[b - 1 - k], '0');
        puzzlerow& units = p.partial(0);
        const int c = std::min<int>(product.length, maxcells);
        const int u = std::min<int>(units.length, maxcells);
        if (u > 0 && c > 0) UnifyCells(product.cells[c - 1], units.cells[u - 1]);
    }

    int64_t value = 0;
    const int c = std::min<int>(product.length, maxcells);
    for (int i = 0; i < c; ++i) {
        if (!IsDigitCell(product.cells[i])) {
            value = 0;
            break;
        }
        value = value * 10 + (product.cells[i] - '0');
    }
    p.productvalue = value;
    return 0;
}

int ForceDigit(char& cell, char d) {
    if (cell == '*' || cell == d) {
        cell = d;
        return 0;
    }
    if (IsLetterCell(cell)) return BindLetter(cell, d, std::string(1, d) + msgforcedletter);
    // Another digit (any other byte is refused by the reader before this runs).
    app.puzzle.columnerrors += std::string(1, d) + msgforcedigitmid + d + msgforcedigitend;
    return 1;
}

int UnifyCells(char& p, char& q) {
    if (p == q) return 0;
    if (p == '*') {
        p = q;
        return 0;
    }
    if (q == '*') {
        q = p;
        return 0;
    }
    if (IsDigitCell(p) && IsDigitCell(q)) {
        app.puzzle.columnerrors += msgdigitsdiffer;
        return 1;
    }
    if (IsLetterCell(p) && IsDigitCell(q)) return BindLetter(p, q, msgletterconflict);
    if (IsDigitCell(p) && IsLetterCell(q)) return BindLetter(q, p, msgletterconflict);
    // Two different mask letters (any other byte is refused by the reader).
    app.puzzle.columnerrors += msglettersdiffer;
    return 1;
}
