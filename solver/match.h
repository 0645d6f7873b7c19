// Pattern matching of a value against a partial row or the product, and the
// plan that lets rows without mask letters be matched by their shown digits.
#pragma once

#include <cstdint>

#include "puzzle/puzzledata.h"

// How the rows without mask letters are matched during one search, when no
// condition is set: only their shown digits can reject a value, so only those
// are looked at. Built at the start of a search and dropped at its end.
struct matchplan {
    bool ready = false;
    bool quick[rowcount] = {};                 // the row has only shown digits and `*`
    int8_t shown[rowcount] = {};               // how many shown digits
    int64_t place[rowcount][maxcells] = {};    // place value of each shown digit
    int8_t digit[rowcount][maxcells] = {};     // and the digit it shows
    // A multiplicand without letters: the digits each of its cells (from
    // the left) takes, so that a candidate is tested without the cell rules.
    bool multiplicandfixed = false;
    uint16_t multiplicanddigits[maxcells] = {};
};

// Plans the pattern matches of the rows as they stand; the plan holds until
// the scope ends. Each search entry point keeps one for its whole search.
struct matchplanscope {
    matchplanscope();
    ~matchplanscope();
    matchplanscope(const matchplanscope&) = delete;
    matchplanscope& operator=(const matchplanscope&) = delete;
};
int MatchPartialRow(int64_t value, int k);                    // 0 fits, 1 length differs, 2 cell differs
int MatchProduct(int64_t value);
void SaveMaskState(int32_t letters[10], int32_t used[10]);
void RestoreMaskState(const int32_t letters[10], const int32_t used[10]);
