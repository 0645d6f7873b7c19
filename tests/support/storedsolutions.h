// Fills the puzzle model and the solution list directly, as a finished solve
// leaves them, so that the report and the analyses can be tested without the
// search; SolveByBruteForce fills the list with the real solutions of a tiny
// puzzle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/appstate.h"
#include "support/bruteforce.h"
#include "support/puzzlecells.h"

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

// The cells alone, as the brute force reads them.
inline puzzlecells CellsOf(const storedpuzzle& p) {
    puzzlecells c{p.multiplicand.cells, p.multiplier.cells, {}, p.product.cells, p.condition};
    for (const storedrow& r : p.partials) c.partials.push_back(r.cells);
    return c;
}

// Stores the puzzle and every one of its solutions, found by the brute
// force, in ascending (a, b) order.
inline void SolveByBruteForce(const storedpuzzle& p) {
    StorePuzzle(p);
    for (const auto& [a, b] : bruteforce::Solve(CellsOf(p))) StoreSolution(a, b);
}
