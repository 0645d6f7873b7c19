// The command-line tools' Ctrl-C handler.
#include "app/interrupt.h"

#include "core/safesave.h"

volatile std::sig_atomic_t interrupted = 0;

// The first Ctrl-C asks the work to stop; a second one ends the program at
// once, as the default would, without leaving a save's temporary file.
extern "C" void OnInterrupt(int) {
    if (!interrupted) {
        interrupted = 1;
        return;
    }
    RemovePendingSaveFile();
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
}

void CatchInterrupt() {
    struct sigaction action{};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    RemovePendingSaveFileOnSignals();
}
