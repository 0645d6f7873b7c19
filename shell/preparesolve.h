// A solve up to the point where the search starts, without the window's
// solving display (busy cursor, progress bar, event pump, mask count box):
// the solve command, the uniqueness check and the tests all run these steps.
#pragma once

#include <string>
#include <vector>

// How far the preparation got: ready for SearchDigits, or the stage that
// refused the puzzle.
enum class preparation {
    ready,
    layout,   // the layout reader or the layout checks refused it (their messages are in the result pane)
    columns,  // the column checks found conflicts (in puzzle.columnerrors, not yet shown)
    letters,  // a mask letter cannot be bound to the given digits
};

// Clears what every solve clears before it starts: the whole puzzle model
// (every row, the mask count, the letter tables, the condition), the
// solution count, the abort request and the solution list.
void ResetSolverState();

// ResetSolverState, then types the problem lines into the problem pane of the
// window `app.window` points at (the result pane cleared) and the condition
// into its box, as a user would before pressing the solve button.
void TypeProblemLines(const std::vector<std::string>& lines, const std::string& condition);

// Reads the problem pane and the condition box into the puzzle model and runs
// the layout and column checks: ready, layout or columns.
preparation ReadAndCheck();

// Derives the bounds, binds the given letters, chooses the checkpoint (and
// resets the bar's range) and ranks the multiplier digits: ready or letters.
preparation PrepareForSearch();

// ReadAndCheck, then PrepareForSearch when the checks passed.
preparation PrepareSolve();
