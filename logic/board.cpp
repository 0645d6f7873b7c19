// logic/board.cpp: the board read from the puzzle model, and the final check
// of a board whose digits are all decided.
#include "logic/board.h"

#include <algorithm>
#include <string>

namespace {

// A variable for every cell of a row, by place from the right; a mask letter
// gets one variable for all its cells.
// The condition digit keeps out of the hidden cells only: the search gives
// mask letters any digit no other letter holds.
void AddRow(logicboard& b, const puzzledata& p, int row, int length, int (&lettervar)[maxmasks]) {
    const char* cells = p.rows[row].readcells;
    for (int i = 0; i < length; ++i) {
        const int place = length - 1 - i;
        const char ch = cells[i];
        int var = -1;
        if (IsLetterCell(ch)) {
            int& known = lettervar[ch - 'A'];
            if (known < 0) {
                known = static_cast<int>(b.vars.size());
                b.vars.push_back({varkind::letter, ch, {static_cast<int8_t>(row), static_cast<int8_t>(place)}, false});
                b.sets.push_back(alldigits);
            }
            var = known;
        } else {
            var = static_cast<int>(b.vars.size());
            const bool digit = IsDigitCell(ch);
            // The column checks may have written into a hidden cell what the
            // other cell of its column holds; from then on it counts as shown
            // and the condition digit no longer keeps out of it.
            const bool conditioned = !digit && p.rows[row].cells[i] == '*';
            b.vars.push_back({digit ? varkind::shown : varkind::hidden, 0,
                              {static_cast<int8_t>(row), static_cast<int8_t>(place)}, conditioned});
            b.sets.push_back(digit ? DigitBit(ch - '0') : alldigits);
        }
        b.cellvar[row][place] = static_cast<int16_t>(var);
    }
}

}  // namespace

bool BuildBoard(const puzzledata& p, logicboard& b) {
    b = logicboard{};
    for (auto& row : b.cellvar)
        for (int16_t& v : row) v = -1;
    b.n = p.rows[multiplicandrow].length;
    b.m = p.rows[multiplierrow].length;
    b.c = p.rows[productrow].length;
    if (b.n < 1 || b.m < 1 || b.c < 1 || b.n > maxcells || b.m > maxcells || b.c > maxcells) return false;
    b.partials = p.haspartials;
    b.conditiondigit = p.conditiondigit >= 0 && p.conditiondigit <= 9 ? p.conditiondigit : -1;
    int lettervar[maxmasks];
    std::fill(std::begin(lettervar), std::end(lettervar), -1);
    AddRow(b, p, multiplicandrow, b.n, lettervar);
    AddRow(b, p, multiplierrow, b.m, lettervar);
    if (b.partials) {
        for (int k = 0; k < b.m; ++k) {
            const int length = p.partial(k).length;
            if (length > maxcells || (length > 0 && length < b.n) || length > b.n + 1) return false;
            b.partiallength[k] = length;
            AddRow(b, p, firstpartialrow + k, length, lettervar);
        }
    }
    AddRow(b, p, productrow, b.c, lettervar);

    // The addition may reach past the product's cells (a row written too far
    // left); those columns must come to 0, held by one variable fixed at 0.
    b.columns = b.c;
    if (b.partials) {
        for (int k = 0; k < b.m; ++k) b.columns = std::max(b.columns, k + b.partiallength[k]);
    } else {
        b.columns = std::max(b.columns, b.n + b.m - 1);
    }
    b.columns = std::min(b.columns, maxcolumns - 1);
    if (b.columns > b.c) {
        const int zero = static_cast<int>(b.vars.size());
        b.vars.push_back({varkind::zero, 0, {productrow, static_cast<int8_t>(b.c)}, false});
        b.sets.push_back(DigitBit(0));
        for (int j = b.c; j < b.columns; ++j) b.cellvar[productrow][j] = static_cast<int16_t>(zero);
    }

    // Carries: at most 8 out of a digit times a digit plus a carry; the
    // product's columns as their terms allow; nothing past the top column.
    for (int k = 0; k < b.m; ++k) {
        for (int j = 0; j <= b.partiallength[k]; ++j) b.rowcarry[k][j] = {0, static_cast<int16_t>(j == 0 ? 0 : 8)};
        if (b.partiallength[k] > 0) b.rowcarry[k][b.partiallength[k]] = {0, 0};
    }
    int hi = 0;
    b.productcarry[0] = {0, 0};
    for (int j = 0; j < b.columns; ++j) {
        int terms = 0, most = 9;
        if (b.partials) {
            for (int k = 0; k < b.m && k <= j; ++k)
                if (j - k < b.partiallength[k]) ++terms;
        } else {
            most = 81;
            for (int i = 0; i < b.n; ++i)
                if (j - i >= 0 && j - i < b.m) ++terms;
        }
        hi = (most * terms + hi) / 10;
        b.productcarry[j + 1] = {0, static_cast<int16_t>(hi)};
    }
    b.productcarry[b.columns] = {0, 0};
    b.varstamp.assign(b.vars.size(), 1);
    return true;
}

bool AllDecided(const logicboard& b) {
    return std::all_of(b.sets.begin(), b.sets.end(), [](digitset s) { return IsSingle(s); });
}

int64_t RowValue(const logicboard& b, int row) {
    int64_t value = 0;
    for (int place = b.RowLength(row) - 1; place >= 0; --place) value = value * 10 + LowestDigit(b.Set(row, place));
    return value;
}

bool CheckDecided(const logicboard& b) {
    if (!AllDecided(b)) return false;
    for (std::size_t i = 0; i < b.vars.size(); ++i) {
        if (b.conditiondigit >= 0 && b.vars[i].conditioned && HasDigit(b.sets[i], b.conditiondigit)) return false;
        if (b.vars[i].kind != varkind::letter) continue;
        for (std::size_t j = i + 1; j < b.vars.size(); ++j)
            if (b.vars[j].kind == varkind::letter && b.sets[j] == b.sets[i]) return false;
    }
    auto lengthfits = [&b](int row, int64_t value) {
        return static_cast<int>(std::to_string(value).size()) == b.RowLength(row);
    };
    const int64_t a = RowValue(b, multiplicandrow), m = RowValue(b, multiplierrow);
    if (!lengthfits(multiplicandrow, a) || !lengthfits(multiplierrow, m) || a == 0 || m == 0) return false;
    const __int128 product = static_cast<__int128>(a) * m;
    if (product >= static_cast<__int128>(1000000000000000000ll)) return false;
    if (RowValue(b, productrow) != static_cast<int64_t>(product) || !lengthfits(productrow, static_cast<int64_t>(product)))
        return false;
    if (b.partials) {
        int64_t digits = m;
        for (int k = 0; k < b.m; ++k, digits /= 10) {
            const int64_t d = digits % 10;
            if (b.partiallength[k] == 0) {
                if (d != 0) return false;
                continue;
            }
            const int64_t row = RowValue(b, firstpartialrow + k);
            if (row != a * d || !lengthfits(firstpartialrow + k, row)) return false;
        }
    }
    return true;
}
