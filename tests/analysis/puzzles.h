// Small puzzles with several solutions, shared by the analysis tests. Each
// is solved by brute force in the test, so the solution lists are real.
#pragma once

#include <ostream>
#include <string>

#include "support/storedsolutions.h"

struct analysiscase {
    const char* name;
    storedpuzzle puzzle;
};

inline void PrintTo(const analysiscase& c, std::ostream* os) { *os << c.name; }

inline const analysiscase analysiscases[] = {
    {"three_lines", {{"*2*"}, {"7"}, {}, {"***1"}}},
    {"three_lines_condition", {{"*2*"}, {"*"}, {}, {"**1*"}, 8}},
    {"three_lines_few", {{"**6"}, {"8"}, {}, {"1*08"}}},
    {"three_lines_hidden_multiplier", {{"96*"}, {"*"}, {}, {"**44"}}},
    {"partials", {{"**"}, {"*3"}, {{"**"}, {"**"}}, {"***"}}},
    {"partials_condition", {{"**"}, {"*3"}, {{"**"}, {"**"}}, {"***"}, 1}},
    // The hidden multiplier cell above the missing partial product was fixed
    // to 0 by the column checks: its cell is "0", its typed text "*".
    {"zero_digit_fixed", {{"1*"}, {"*0*", "***"}, {{"**"}, {""}, {"**"}}, {"****"}}},
    {"zero_digit_fixed_few", {{"*5*"}, {"40*", "4**"}, {{"***"}, {""}, {"6*4"}}, {"**5**"}}},
    {"partials_few", {{"7**"}, {"*6"}, {{"42**"}, {"****"}}, {"3**60"}}},
    {"partials_three_solutions", {{"7**"}, {"**"}, {{"4***"}, {"3**5"}}, {"4*3**"}}},
    {"masks", {{"AB"}, {"*"}, {}, {"*A*"}}},
    {"masks_and_partials", {{"A*"}, {"*A"}, {{"**A"}, {"***"}}, {"****"}}},
    {"shown_digits", {{"1*"}, {"*9"}, {{"***"}, {"***"}}, {"**2*"}}},
};
