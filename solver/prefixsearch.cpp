// solver/prefixsearch.cpp: the plain search with its phase 1 cut short.
#include "solver/prefixsearch.h"

#include <memory>

#include "shell/appstate.h"
#include "solver/replay.h"
#include "solver/search.h"
#include "solver/searchtables.h"

using namespace searchtables;

void SearchByPrefixes() {
    auto whole = std::make_unique<tables>();
    BuildTables(*whole);
    letters bound = BoundLetters();
    int8_t cells[maxcells];
    std::copy(std::begin(whole->mcell), std::end(whole->mcell), cells);

    // Each complete multiplicand goes through the plain search's own phase 2,
    // with the letters bound as its phase 1 would have bound them.
    struct searcher {
        const tables& whole;
        int8_t* cells;
        const letters& bound;
        bool Leaf() {
            int64_t multiplicand = 0;
            for (int j = whole.n - 1; j >= 0; --j) {
                const int8_t c = cells[j] >= firstletter ? bound.digit[cells[j] - firstletter] : cells[j];
                multiplicand = multiplicand * 10 + c;
            }
            int32_t letters[maxmasks], used[10];
            SaveMaskState(letters, used);
            if (PlainAcceptsMultiplicand(multiplicand)) {
                app.multiplicandpos = whole.n;
                app.multiplierdepth = 0;
                SearchDigitsPlain(multiplicand, 0);
            }
            RestoreMaskState(letters, used);
            return true;
        }
        void Enter(int p) {
            PumpEvents();
            if (p == app.checkpointdepth) Checkpoint();
        }
    } visit{*whole, cells, bound};
    WalkPrefixes(*whole, cells, bound, 0, whole->n, visit);
}
