// files/reportsize.cpp: the report's size from the solution count and the rows' widths.
#include "files/reportsize.h"

#include <algorithm>
#include <string>

#include "core/appstate.h"
#include "solver/solutions.h"

std::uint64_t ReportSizeEstimate() {
    const std::uint64_t solutions = SolutionTotal();
    if (solutions == 0) return 0;
    const puzzlerow* rows = app.solutions.rows;
    const std::uint64_t width = static_cast<std::uint64_t>(std::max(rows[productrow].length, 0)) + 4 + 2;  // CR LF
    const std::uint64_t partials = app.puzzle.haspartials ? static_cast<std::uint64_t>(rows[multiplierrow].length) + 1 : 0;
    // A rule may stick out to the left of the rows.
    const std::uint64_t factors = static_cast<std::uint64_t>(std::max(rows[multiplicandrow].length, rows[multiplierrow].length));
    const std::uint64_t rule = std::max(width, factors + 5 + 2);
    const std::uint64_t productrule = width + 1;  // the product's length and five
    // Two empty lines, the heading, multiplicand, multiplier, rule, product,
    // the partial rows and their rule.
    const std::uint64_t heading = std::max<std::uint64_t>(width, 8 + std::to_string(solutions).size());
    std::uint64_t block = 2 * 2 + heading + 3 * width + rule;
    if (partials > 0) block += (partials - 1) * width + productrule;
    // The mask key: "<解: N> " and "X=d " per mask.
    int masks = 0;
    while (masks < maxmasks && !app.masktable[masks].empty()) ++masks;
    if (masks > 0) block += 8 + std::to_string(solutions).size() + 5 * static_cast<std::uint64_t>(masks);
    return solutions * block;
}
