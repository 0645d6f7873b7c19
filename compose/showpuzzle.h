// Puts a composed puzzle into the window as loading its problem file would:
// the problem pane, the notes pane and the condition box filled, the other
// panes and boxes emptied, the commands that belong to the last solve's
// panes disabled.
#pragma once

#include "compose/compose.h"

void ShowComposedPuzzle(const composedpuzzle& puzzle);
