// The explanation of a puzzle: the rules run to a fixpoint, then case splits
// on the cell or letter with the fewest digits where the rules stall, each
// branch run to a contradiction or a solution; and the difficulty that
// comes of it. Works on the puzzle model as the layout reader left it.
#pragma once

#include <string>
#include <vector>

#include "logic/board.h"
#include "logic/steps.h"

struct explainlimits {
    int maxdepth = 64;        // deepest nesting of case splits tried
    int maxsweeps = 200000;   // rule sweeps over all branches before giving up
    bool record = true;       // keep steps and sentences (a rating needs none)
};

enum class explainend {
    solved,      // every digit decided, every other choice refuted: one solution
    several,     // two choices each led to a solution
    stalled,     // the splits allowed decided nothing more
    nosolution,  // the rules found a contradiction without any assumption
    limit,       // the sweeps ran out
};

struct explanation {
    std::vector<logicstep> steps;
    explainend end = explainend::stalled;
    int splits = 0;       // case splits made, nested ones included
    int depth = 0;        // deepest nesting reached
    int rulesused = 0;    // bit per rulekind that narrowed something
    int sweeps = 0;
    logicboard start;     // before the first step
    logicboard final;     // the main line's board at the end
    int severalvar = -1;  // several: the variable whose digits each led to a solution
    digitset severaldigits = 0;
};

// Explains the puzzle in the model (after the layout reader and the layout
// checks; the letter bindings the column checks made tell which letters the
// condition digit binds). False when the board cannot be built.
bool ExplainPuzzle(const puzzledata& puzzle, explanation& result, const explainlimits& limits = {});

// The next step a person could take on the puzzle as given: the first step
// that narrows a cell (the leading and condition facts applied silently), or
// where the rules stall a note naming the cell to split on. False when the
// board cannot be built.
bool HintPuzzle(const puzzledata& puzzle, logicstep& hint, logicboard& board);

// The rules used, as CP932 names joined with "・".
std::string RuleNames(int rulesused);
// "難易度：場合分けN回、深さD、使った規則：...", or where the sweeps ran out
// that the splits were too many to count.
std::string DifficultyLine(const explanation& e);
