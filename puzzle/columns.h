// The checks that run on a read puzzle before the search is prepared.
#pragma once

int CheckLayout();       // 0, or 1 after appending messages to the result pane
int PropagateColumns();  // always 0; conflicts collect in puzzle.columnerrors
int ForceDigit(char& cell, char d);
int UnifyCells(char& p, char& q);
