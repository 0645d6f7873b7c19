// Ctrl-C in the command-line tools: the first one sets `interrupted`, which
// the running work polls to stop in order; a second one ends the program.
#pragma once

#include <csignal>

extern volatile std::sig_atomic_t interrupted;

// Installs the handler, and for TERM, HUP and QUIT the removal of a save's
// temporary file before the program ends.
void CatchInterrupt();
