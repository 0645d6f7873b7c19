// solver/enginechoice.cpp: which engine runs a search.
#include "solver/enginechoice.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "shell/appstate.h"
#include "solver/searchtables.h"

using namespace searchtables;

double PlainSearchWork() {
    const puzzledata& pz = app.puzzle;
    auto owned = std::make_unique<tables>();
    tables& t = *owned;
    t.n = std::clamp(pz.rows[multiplicandrow].length, 1, maxcells);
    t.m = std::clamp(pz.rows[multiplierrow].length, 1, maxcells);
    t.condition = pz.conditiondigit;
    ReadMultiplicand(t);
    ReadMultiplier(t);
    double work = 1;
    bool seen[maxmasks] = {};
    int lettersseen = 0;
    for (int p = 0; p < t.n; ++p) {
        const int8_t c = t.mcell[t.n - 1 - p];
        if (c >= firstletter) {
            if (seen[c - firstletter]) continue;
            seen[c - firstletter] = true;
            work *= std::max(1, std::popcount(t.mallowed[t.n - 1 - p]) - lettersseen++);
        } else {
            work *= std::popcount(t.mallowed[t.n - 1 - p]);
        }
    }
    if (!pz.haspartials) {
        for (int k = 0; k < t.m; ++k) work *= std::max(1, std::popcount(t.rallowed[k]));
    }
    return work;
}

searchengine ChooseSearchEngine() { return PlainSearchWork() <= 1e6 ? searchengine::plain : searchengine::columns; }
