// Fills the puzzle model and the solution list directly, as a finished solve
// leaves them, so that the report and the analyses can be tested without the
// search. Also a small brute-force solver for tiny puzzles, written
// independently of the real search, to give realistic solution lists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/appstate.h"

// One row of a puzzle: its normalised cells ("*", digits, mask letters A..J)
// and the text as typed (trimmed), when that differs from the cells.
struct storedrow {
    std::string cells;
    std::string typed;  // empty: the same as cells

    storedrow(const char* c = "", const char* t = "") : cells(c), typed(t) {}
    std::string Typed() const { return typed.empty() ? cells : typed; }
};

// A puzzle as the model holds it after reading and the column checks.
// `partials` lists partial rows k = 0, 1, ... from the units digit up; an
// empty row is the missing partial product of a zero multiplier digit. No
// partials: a three-line puzzle.
struct storedpuzzle {
    storedrow multiplicand, multiplier;
    std::vector<storedrow> partials;
    storedrow product;
    int condition = -1;
};

inline void StoreRow(int index, const storedrow& r) {
    puzzlerow& row = app.puzzle.rows[index];
    row = puzzlerow{};
    StoreField(row.cells, r.cells);
    StoreField(row.readcells, r.cells);
    StoreField(row.typed, r.Typed());
    row.length = static_cast<int32_t>(r.cells.size());
}

// Sets the model and the rows shared by the solution list; empties the list.
// Rows of an earlier puzzle are left in the partial slots a three-line
// puzzle does not use, as a real read leaves them.
inline void StorePuzzle(const storedpuzzle& p) {
    StoreRow(multiplicandrow, p.multiplicand);
    StoreRow(multiplierrow, p.multiplier);
    for (std::size_t k = 0; k < p.partials.size(); ++k) StoreRow(firstpartialrow + static_cast<int>(k), p.partials[k]);
    StoreRow(productrow, p.product);
    int typedpartials = 0;
    for (const storedrow& r : p.partials) typedpartials += r.cells.empty() ? 0 : 1;
    app.puzzle.linecount = 3 + typedpartials;
    app.puzzle.haspartials = !p.partials.empty();
    app.puzzle.conditiondigit = p.condition;
    app.puzzle.conditionchar = p.condition >= 0 ? static_cast<char>('0' + p.condition) : 0;
    for (int i = 0; i < rowcount; ++i) app.solutions.rows[i] = app.puzzle.rows[i];
    app.solutions.records.clear();
    app.solutioncount = 0;
    app.currentsolution = 0;
}

// Appends the solution a x b; its partial products and product follow from
// the pair, as for a record of the search.
inline void StoreSolution(int64_t a, int64_t b) {
    ++app.solutioncount;
    app.solutions.records.push_back({a, b});
}

// The digits of a number as text, for comparing with a row's cells.
inline std::string Digits(int64_t v) { return std::to_string(v); }

// Whether a number fits a row of cells: same length, shown digits equal,
// mask letters consistent in `letters` (letter -> digit, distinct digits),
// and no hidden cell holding the condition digit.
inline bool Fits(const std::string& cells, int64_t value, std::map<char, int>& letters, int condition) {
    const std::string text = Digits(value);
    if (text.size() != cells.size()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const char c = cells[i];
        const int d = text[i] - '0';
        if (c == '*') {
            if (d == condition) return false;
        } else if (c >= '0' && c <= '9') {
            if (d != c - '0') return false;
        } else {
            auto it = letters.find(c);
            if (it != letters.end()) {
                if (it->second != d) return false;
            } else {
                for (const auto& [letter, digit] : letters)
                    if (digit == d) return false;
                letters[c] = d;
            }
        }
    }
    return true;
}

// Every solution of a small puzzle by trying all multiplicands and
// multipliers of the right lengths, stored in ascending (a, b) order.
inline void SolveByBruteForce(const storedpuzzle& p) {
    StorePuzzle(p);
    const int m = static_cast<int>(p.multiplicand.cells.size());
    const int n = static_cast<int>(p.multiplier.cells.size());
    int64_t alow = 1, blow = 1;
    for (int i = 1; i < m; ++i) alow *= 10;
    for (int i = 1; i < n; ++i) blow *= 10;
    for (int64_t a = alow; a < alow * 10; ++a) {
        for (int64_t b = blow; b < blow * 10; ++b) {
            std::map<char, int> letters;
            if (!Fits(p.multiplicand.cells, a, letters, p.condition)) continue;
            if (!Fits(p.multiplier.cells, b, letters, p.condition)) continue;
            bool ok = true;
            int64_t rest = b;
            for (std::size_t k = 0; ok && k < p.partials.size(); ++k, rest /= 10) {
                const int digit = static_cast<int>(rest % 10);
                if (digit == 0)
                    ok = p.partials[k].cells.empty();
                else
                    ok = Fits(p.partials[k].cells, a * digit, letters, p.condition);
            }
            if (ok && Fits(p.product.cells, a * b, letters, p.condition)) StoreSolution(a, b);
        }
    }
}
