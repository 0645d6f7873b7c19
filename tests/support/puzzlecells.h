// A puzzle as rows of normalised cells, the form the solve-chain helpers,
// the puzzle generator and the brute-force solver share.
#pragma once

#include <string>
#include <vector>

// Cells are digits, "*" and mask letters A..J. partials[k] is partial row k
// (k = 0 the units digit's row); an empty text is the missing row of a zero
// digit, whose multiplier cell the caller writes as "0". No partials: a
// three-line puzzle.
struct puzzlecells {
    std::string multiplicand;
    std::string multiplier;
    std::vector<std::string> partials;
    std::string product;
    int condition = -1;
};
