// The mask letters' tables as they stood, to be put back once a search step
// or a replay that may bind letters is done. A puzzle without masks binds
// none, so it skips the copies: the column search saves them around every
// candidate it replays.
#pragma once

#include <cstdint>

#include "core/appstate.h"
#include "solver/match.h"

struct maskstate {
    bool active = app.puzzle.maskcount > 0;
    int32_t letters[maxmasks];
    int32_t used[10];

    maskstate() {
        if (active) SaveMaskState(letters, used);
    }
    void Restore() const {
        if (active) RestoreMaskState(letters, used);
    }
};

// The same, put back when the scope ends.
struct maskscope : maskstate {
    maskscope() = default;
    ~maskscope() { Restore(); }
    maskscope(const maskscope&) = delete;
    maskscope& operator=(const maskscope&) = delete;
};
