// What the analyses should append, worked out by filtering the stored
// solutions through the decimal text of every row, independently of the
// counting tables of the analyses themselves.
#pragma once

#include <string>
#include <vector>

#include "shell/appstate.h"
#include "shell/texts.h"
#include "solver/solutions.h"
#include "support/storedsolutions.h"

// True when no hidden cell of the solution holds the digit, read through the
// decimal text of every examined row.
inline bool LacksDigitInHiddenCells(const solutionvec& s, int digit) {
    std::vector<int> rows = {multiplicandrow, multiplierrow, productrow};
    if (app.puzzle.haspartials)
        for (int k = 0; k < app.puzzle.rows[multiplierrow].length; ++k)
            if (SolutionValue(s, firstpartialrow + k) != 0) rows.push_back(firstpartialrow + k);
    for (int row : rows) {
        const std::string cells = app.solutions.rows[row].cells;
        const std::string text = Digits(SolutionValue(s, row));
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] == '*' && text[i] - '0' == digit) return false;
    }
    return true;
}

// The lines the analysis should append, by filtering the list for each digit.
inline std::vector<std::string> ExpectedConditionLines() {
    std::vector<std::string> lines;
    for (int d = 0; d < 10; ++d) {
        int survivors = 0;
        for (const solutionvec& s : app.solutions.records) survivors += LacksDigitInHiddenCells(s, d);
        if (survivors != 1) continue;
        if (lines.empty()) lines = {std::string(40, '-'), msgconditionheader};
        lines.push_back(msgconditionline + std::to_string(d));
    }
    return lines;
}

// How many stored solutions hold the digit in the cell of the row.
inline int SolutionsWith(int row, std::size_t cell, int digit) {
    int count = 0;
    for (const solutionvec& s : app.solutions.records) {
        if (SolutionValue(s, row) == 0) continue;
        count += Digits(SolutionValue(s, row))[cell] - '0' == digit;
    }
    return count;
}

// The lines the analysis should append for a puzzle typed in ASCII, found by
// filtering the list for every hidden cell and digit.
inline std::vector<std::string> ExpectedRevealLines() {
    struct section {
        int row;
        std::string prefix;
    };
    std::vector<section> sections = {{multiplicandrow, msgrevealmultiplicand}, {multiplierrow, msgrevealmultiplier}};
    if (app.puzzle.haspartials) {
        int number = 0;
        for (int k = 0; k < app.puzzle.rows[multiplierrow].length; ++k)
            if (app.puzzle.partial(k).length > 0)
                sections.push_back({firstpartialrow + k, msgrevealpartial + std::to_string(++number) + msgrevealpartialend});
    }
    sections.push_back({productrow, msgrevealproduct});

    std::vector<std::string> lines;
    for (const section& s : sections) {
        const std::string cells = app.puzzle.rows[s.row].cells;
        const std::string typed = app.puzzle.rows[s.row].typed;
        for (std::size_t t = 0; t < cells.size(); ++t) {
            if (cells[t] != '*') continue;
            for (int d = 0; d < 10; ++d) {
                if (SolutionsWith(s.row, t, d) != 1) continue;
                std::string after = typed;
                after[t] = static_cast<char>('0' + d);
                if (lines.empty()) lines = {std::string(36, '-'), msgrevealheader};
                lines.push_back(s.prefix + typed + msgrevealarrow + after);
            }
        }
    }
    return lines;
}

