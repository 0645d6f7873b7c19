// Pattern matching of a value against a partial row or the product, and the
// plan that lets rows without mask letters be matched by their shown digits.
#pragma once

#include <cstdint>

#include "puzzle/digitbytes.h"
#include "puzzle/puzzledata.h"
#include "solver/matchplan.h"

// Plans the pattern matches of the rows as they stand; the plan holds until
// the scope ends. Each search entry point keeps one for its whole search.
struct matchplanscope {
    matchplanscope();
    ~matchplanscope();
    matchplanscope(const matchplanscope&) = delete;
    matchplanscope& operator=(const matchplanscope&) = delete;
};

// Does `value` (not negative) show row r's shown digits, as the plan holds
// them? Most rows show a few, each read by a division; more are read at
// once as digit bytes.
inline bool ShowsPlannedDigits(const matchplan& plan, int r, int64_t value) {
    if (plan.shown[r] > matchplan::fewdigits) return plan.bytes[r].ShownBy(static_cast<uint64_t>(value));
    for (int s = 0; s < plan.shown[r]; ++s) {
        if (value / plan.place[r][s] % 10 != plan.digit[r][s]) return false;
    }
    return true;
}

int MatchPartialRow(int64_t value, int k);                    // 0 fits, 1 length differs, 2 cell differs
int MatchProduct(int64_t value);
void SaveMaskState(int32_t letters[10], int32_t used[10]);
void RestoreMaskState(const int32_t letters[10], const int32_t used[10]);
