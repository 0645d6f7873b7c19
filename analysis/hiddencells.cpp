// The hidden cells of the solved rows, gathered once for both analyses.
#include "analysis/hiddencells.h"

#include <algorithm>

#include "core/appstate.h"

// Collects the solved rows that have at least one `*` cell, in the order multiplicand, multiplier,
// product, partial rows, with AddRow turning the stars of a row into a bit mask.
static void AddRow(std::vector<hiddenrow>& rows, int index, bool partial) {
    const puzzlerow& source = app.solutions.rows[index];
    hiddenrow r;
    r.row = index;
    r.partial = partial;
    r.length = std::clamp(source.length, 0, maxcells);
    // In `1**` cells 1 and 2 are hidden, so the mask is 2 + 4 = 6.
    for (int cell = 0; cell < r.length; ++cell)
        if (source.cells[cell] == '*') r.hiddenmask |= 1u << cell;
    if (r.hiddenmask != 0) rows.push_back(r);
}

std::vector<hiddenrow> HiddenRows() {
    std::vector<hiddenrow> rows;
    AddRow(rows, multiplicandrow, false);
    AddRow(rows, multiplierrow, false);
    AddRow(rows, productrow, false);
    if (app.puzzle.haspartials) {
        const int partials = std::clamp(app.solutions.rows[multiplierrow].length, 0, maxcells);
        for (int k = 0; k < partials; ++k) AddRow(rows, firstpartialrow + k, true);
    }
    return rows;
}
