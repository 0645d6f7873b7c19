// The layout reader: the problem pane's lines into the puzzle model.
#pragma once

// Reads the problem pane into the puzzle model. 0, or 1 after appending its
// messages to the result pane.
int ReadProblem();
