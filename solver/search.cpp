// solver/search.cpp: SearchDigits, the depth-first search over every digit
// assignment of the current puzzle. Phase 1 decides the multiplicand cell by
// cell from the left; phase 2 places the multiplier digits in the ranked
// order, matching each partial product as soon as its digit is placed and
// the product at the end; every match goes to RecordSolution. Pumps window
// events at every step and looks for Abort at the checkpoint chosen by
// SetupProgress. Allocates nothing per step.
#include "solver/search.h"

#include <algorithm>

#include "shell/appstate.h"
#include "shell/texts.h"
#include "solver/columnsearch.h"
#include "solver/enginechoice.h"
#include "solver/solutions.h"

namespace {



// The digits a hidden multiplicand cell may take.
void MultiplicandRange(int p, int& low, int& high) {
    const puzzledata& pz = app.puzzle;
    if (pz.haspartials) {
        high = pz.rows[multiplicandrow].cellbounds[p][0];
        low = pz.rows[multiplicandrow].cellbounds[p][1];
    } else {
        low = p == 0 ? 1 : 0;
        high = 9;
    }
}

// Phase 1: multiplicand cell p = multiplicandpos. A `*` cell keeps clear of
// the condition digit; a free letter takes any digit no other letter holds.
void DecideMultiplicandCell(int64_t m) {
    const int p = app.multiplicandpos;
    PumpEvents();
    if (p == app.checkpointdepth) PassCheckpoint(true);

    puzzledata& pz = app.puzzle;
    const char c = pz.rows[multiplicandrow].cells[p];
    int low, high;
    MultiplicandRange(p, low, high);

    auto descend = [&](int digit) {
        app.multiplicandpos = p + 1;
        SearchDigitsPlain(10 * m + digit, 0);
        app.multiplicandpos = p;
    };

    if (IsDigitCell(c)) {
        descend(c - '0');
    } else if (IsLetterCell(c) && pz.letterdigit[c - 'A'] >= 0) {
        descend(pz.letterdigit[c - 'A']);
    } else if (c == '*') {
        for (int i = low; i <= high; ++i) {
            if (i != pz.conditiondigit) descend(i);
        }
    } else if (IsLetterCell(c)) {
        const int letter = c - 'A';
        for (int i = low; i <= high; ++i) {
            if (pz.digitused[i] == 1) continue;
            pz.letterdigit[letter] = i;
            pz.digitused[i] = 1;
            descend(i);
            pz.letterdigit[letter] = -1;
            pz.digitused[i] = -1;
        }
    }
}

// A complete multiplicand must divide a known product and lie in the range
// that the partial rows allow.
bool MultiplicandAcceptable(int64_t m) {
    const puzzledata& pz = app.puzzle;
    if (m <= 0) return false;
    if (pz.productvalue > 0 && pz.productvalue % m != 0) return false;
    const puzzlerow& row = pz.rows[multiplicandrow];
    if (pz.haspartials && (m < row.minvalue || m > row.maxvalue)) return false;
    return true;
}

// The digits multiplier digit k may take: those whose partial product lands
// inside partial row k's range, within the cell's own bounds. Computed in
// 64 bits and narrowed only after clamping to the cell's bounds.
void MultiplierRange(int64_t m, int k, int t, int& low, int& high) {
    const puzzledata& pz = app.puzzle;
    const int mlen = pz.rows[multiplierrow].length;
    if (!pz.haspartials) {
        low = k == mlen - 1 ? 1 : 0;
        high = 9;
        return;
    }
    const puzzlerow& partial = pz.partial(k);
    const int32_t* bounds = pz.rows[multiplierrow].cellbounds[t];
    int64_t lo = partial.minvalue / m + (partial.minvalue % m != 0 ? 1 : 0);
    int64_t hi = partial.maxvalue / m;
    lo = std::max<int64_t>(lo, bounds[1]);
    hi = std::min<int64_t>(hi, bounds[0]);
    if (lo > hi) {
        low = 1, high = 0;
        return;
    }
    low = static_cast<int>(lo);
    high = static_cast<int>(hi);
}

// The letter tables as they stood when a phase-2 step began; every attempt
// of the step ends by putting them back. Only puzzles with masks need it.
struct maskstate {
    bool active;
    int32_t letters[maxmasks];
    int32_t used[10];

    maskstate() : active(app.puzzle.maskcount > 0) {
        if (active) SaveMaskState(letters, used);
    }
    void Restore() const {
        if (active) RestoreMaskState(letters, used);
    }
};

// Places digit i as multiplier digit k: its partial product must fit row k,
// then the next digit in the order is placed.
void TryMultiplierDigit(int64_t m, int64_t r, int k, int i, const maskstate& saved) {
    puzzledata& pz = app.puzzle;
    if (pz.haspartials) {
        int64_t partial;
        if (__builtin_mul_overflow(m, static_cast<int64_t>(i), &partial) || MatchPartialRow(partial, k) != 0) {
            saved.Restore();
            return;
        }
        pz.partial(k).value = partial;
    }
    ++app.multiplierdepth;
    SearchDigitsPlain(m, r + i * app.tenpowers[k]);
    --app.multiplierdepth;
    saved.Restore();
}

// Every multiplier digit placed: the product must fit the product row. A
// product beyond 64 bits is longer than any row and never fits.
void CompleteAssignment(int64_t m, int64_t r) {
    puzzledata& pz = app.puzzle;
    pz.rows[multiplierrow].value = r;
    int64_t product;
    if (__builtin_mul_overflow(m, r, &product)) return;
    if (MatchProduct(product) != 0) return;
    pz.rows[productrow].value = product;
    RecordSolution();
}

// Phase 2: one multiplier digit, or the complete assignment.
void PlaceMultiplierDigit(int64_t m, int64_t r) {
    const maskstate saved;
    puzzledata& pz = app.puzzle;
    const int mlen = pz.rows[multiplierrow].length;
    if (app.multiplierdepth == mlen) {
        CompleteAssignment(m, r);
        saved.Restore();
        return;
    }
    const int k = app.multiplierorder[app.multiplierdepth];
    const int t = mlen - 1 - k;
    const char c = pz.rows[multiplierrow].cells[t];

    PumpEvents();
    if (app.checkpointdepth - 100 == app.multiplierdepth) PassCheckpoint(false);

    int low, high;
    MultiplierRange(m, k, t, low, high);

    if (IsDigitCell(c)) {
        TryMultiplierDigit(m, r, k, c - '0', saved);
    } else if (IsLetterCell(c) && pz.letterdigit[c - 'A'] >= 0) {
        const int d = pz.letterdigit[c - 'A'];
        if (d >= low && d <= high) TryMultiplierDigit(m, r, k, d, saved);
    } else if (c == '*') {
        for (int i = low; i <= high; ++i) {
            if (i != pz.conditiondigit) TryMultiplierDigit(m, r, k, i, saved);
        }
    } else if (IsLetterCell(c)) {
        const int letter = c - 'A';
        for (int i = low; i <= high; ++i) {
            if (pz.digitused[i] == 1) continue;
            pz.letterdigit[letter] = i;
            pz.digitused[i] = 1;
            TryMultiplierDigit(m, r, k, i, saved);
        }
    }
}

// One invocation of the plain search below its first call.
void SearchStep(int64_t multiplicand, int64_t multiplier) {
    PumpEvents();
    if (app.multiplicandpos < app.puzzle.rows[multiplicandrow].length) {
        DecideMultiplicandCell(multiplicand);
        return;
    }
    if (app.multiplierdepth == 0) {
        app.puzzle.rows[multiplicandrow].value = multiplicand;
        if (!MultiplicandAcceptable(multiplicand)) return;
    }
    PlaceMultiplierDigit(multiplicand, multiplier);
}

}  // namespace

// The checkpoint: step the bar, let a pressed Abort through, and stop when it
// was pressed. The multiplicand side pumps once more before stopping so that
// the disabled button is drawn.
void PassCheckpoint(bool pumpbeforeabort) {
    windowlayer& window = *app.window;
    window.StepProgress();
    window.ProcessEvents();
    if (app.closerequested) RaiseCloseSignal();
    if (!app.abortrequested) return;
    window.SetButtonEnabled(abortbutton, false);
    if (pumpbeforeabort) window.ProcessEvents();
    throw abortsignal{msgaborted};
}

void SearchDigitsPlain(int64_t multiplicand, int64_t multiplier) {
    if (multiplicand < 0) {
        matchplanscope plan;
        app.multiplicandpos = 0;
        app.multiplierdepth = 0;
        SearchStep(0, multiplier);
        return;
    }
    SearchStep(multiplicand, multiplier);
}

// The search entry point; the engine is chosen here, once per search. Every
// engine finds the same solutions in the same order (solver/columnsearch.h,
// solver/enginechoice.h).
void SearchDigits(int64_t multiplicand, int64_t multiplier) {
    const searchengine engine = multiplicand >= 0 ? searchengine::plain
                                : app.engine == searchengine::chosen ? ChooseSearchEngine()
                                                                     : app.engine;
    if (engine == searchengine::plain) {
        SearchDigitsPlain(multiplicand, multiplier);
        return;
    }
    matchplanscope plan;
    app.multiplicandpos = 0;
    app.multiplierdepth = 0;
    SearchByColumns();
}

// The checkpoint lies just after the second cell that branches, reading the
// multiplicand and then the multiplier from the left; repeats of the first
// branching letter do not branch again.
void SetupProgress() {
    app.checkpointdepth = -1;
    char first = 0;
    auto branches = [&first](char c) {
        if (IsDigitCell(c)) return false;
        if (first == 0) {
            first = c;
            return false;
        }
        return c == '*' || c != first;
    };
    const puzzlerow& multiplicand = app.puzzle.rows[multiplicandrow];
    const int n = std::min(multiplicand.length, maxcells);
    bool found = false;
    for (int i = 0; i < n && !found; ++i) {
        if (!branches(multiplicand.cells[i])) continue;
        app.checkpointdepth = i < n - 1 ? i + 1 : 100;
        found = true;
    }
    const puzzlerow& multiplier = app.puzzle.rows[multiplierrow];
    const int m = std::min(multiplier.length, maxcells);
    for (int i = 0; i < m && !found; ++i) {
        if (!branches(multiplier.cells[i])) continue;
        if (i < m - 1) app.checkpointdepth = 101 + i;
        found = true;
    }
    app.window->SetProgressRange(0, 100, 1);
    app.window->SetProgressPosition(0);
}
