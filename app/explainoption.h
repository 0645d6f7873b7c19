// kelvatro-solve --explain and --hint: the explanation of the loaded puzzle,
// or only its next step, as lines to print.
#pragma once

#include <string>
#include <vector>

// Reads and checks the problem the window holds (after a load) and explains
// it; with `hintonly` only the next step from the puzzle as given, with the
// puzzle as it then stands. Returns the exit status: 0 explained, 2 refused
// before the explanation (the messages are in `lines`).
int ExplainLoadedProblem(bool hintonly, std::vector<std::string>& lines);
