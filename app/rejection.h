// A puzzle refused before the search: its reasons go to standard error too,
// so that a script that sees exit status 2 also sees why.
#pragma once

#include <string>
#include <vector>

#include "shell/headless.h"

// The reasons the result pane gives after the started line and before the
// outcome line ("解はありません。").
std::vector<std::string> RejectionReasons(headlesswindow& window);

// Writes each reason (CP932) as "kelvatro-solve: REASON" to standard error;
// a mask letter that cannot be bound gives no reason in the pane, so a text
// of the tool says it.
void ComplainRejected(const std::vector<std::string>& reasons);
