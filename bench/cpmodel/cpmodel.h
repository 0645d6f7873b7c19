// A constraint model of a prepared puzzle on Gecode, as a yardstick for the
// search: the long multiplication column by column (each digit product with
// its carries, each column of the product with its sum's carries), the
// cells' digits, masks and the condition, one thread, counting solutions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/puzzledata.h"

// The puzzle as the search sees it once prepared: the working cells (digits,
// "*", free letters), the digits the bound letters hold, the condition.
struct cpinput {
    std::string multiplicand, multiplier, product;
    std::vector<std::string> partials;  // row k; "" for a missing row; none without partial rows
    bool haspartials = false;
    int condition = -1;
    int letters = 0;               // letters A .. A + letters - 1
    int letterdigit[maxmasks] = {};  // the bound letters' digits, -1 for a free letter
};

// Reads the prepared puzzle model (after PrepareForSearch).
cpinput ModelInput(const puzzledata& pz);

struct cpcount {
    int64_t solutions = 0;
    bool complete = false;  // false: stopped by the time or the solution cap
    double seconds = 0;     // processor time of the count
};

// Counts the solutions, stopping after `seconds` of processor time or after
// `most` solutions.
cpcount CountSolutions(const cpinput& in, double seconds, int64_t most);

// Every (multiplicand, multiplier) solution, for checking the model on small puzzles.
std::vector<std::pair<int64_t, int64_t>> ListSolutions(const cpinput& in);
