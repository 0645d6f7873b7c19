// A random puzzle of any kind the rules allow, for scans that no benchmark
// was tuned on and for the differential tests: shapes up to 18 x 18 (the
// multiplier longer than the multiplicand too), a fifth to all of the cells
// hidden, alphametics, masks, squares by masks, a condition digit, zero
// multiplier digits, three lines, digits shown in a few rows only, and
// puzzles made unique by the composer. Each comes from a true
// multiplication, so it has at least that solution, and is the same for the
// same seed (the composed kind falls back to a composition without masks
// when its masks take longer than a few seconds).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/puzzlecells.h"

namespace puzzlemix {

enum class kind {
    sparse,          // any shape, any share of cells hidden, no masks
    threelines,      // no partial rows
    zerodigits,      // multiplier digits of 0 (missing partial rows)
    somerows,        // digits shown in a few rows only, the others all hidden
    alphametic,      // every shown digit replaced by its letter
    masks,           // one to four digits masked where shown
    maskscondition,  // masks and the condition digit
    square,          // ABCDE x ABCDE: a number of different digits times itself
    longmultiplier,  // a multiplier longer than the multiplicand
    composed,        // the composer's unique puzzle
};

inline constexpr kind allkinds[] = {kind::sparse,     kind::threelines, kind::zerodigits,     kind::somerows,
                                    kind::alphametic, kind::masks,      kind::maskscondition, kind::square,
                                    kind::longmultiplier, kind::composed};

const char* KindName(kind k);
// False when the name is no kind's.
bool KindFromName(const std::string& name, kind& k);

// How big the puzzles may be: rows of at most `mostcells` cells (multiplicand
// and multiplier together at most one more, so that the product fits), and
// whether the composer may run.
struct limits {
    int mostcells = 18;
    bool compose = true;
};

struct puzzle {
    kind k = kind::sparse;
    uint64_t seed = 0;
    puzzlecells cells;               // the rows; a hidden multiplier cell over a missing row is written "0"
    std::vector<std::string> lines;  // the problem pane's lines (partial rows shifted by right blanks)
    std::string condition;           // the condition box: "" or one digit
    int64_t multiplicand = 0;        // the multiplication it was made from
    int64_t multiplier = 0;
};

// A puzzle of a kind drawn from the seed, or of the given kind.
puzzle Generate(uint64_t seed, const limits& l = {});
puzzle GenerateKind(kind k, uint64_t seed, const limits& l = {});

// "kind n x m: rows (* != d)", one line.
std::string Describe(const puzzle& p);

// Distinct free things (hidden cells and letters) of the multiplicand and the
// multiplier: log10 of a brute force's work.
int FreeFactorCells(const puzzlecells& c);

}  // namespace puzzlemix
