// The reasons of a refused puzzle, on standard error.
#include "app/rejection.h"

#include "app/solvetexts.h"
#include "app/terminal.h"
#include "core/texts.h"

std::vector<std::string> RejectionReasons(headlesswindow& window) {
    const std::vector<std::string> pane = window.Lines(memo::Memo3);
    std::vector<std::string> reasons;
    // Entry 0 is the started line, so reasons begin at 1: a pane of started line, A, B,
    // msgnosolution gives A and B. An empty or one-line pane gives none.
    for (std::size_t i = 1; i < pane.size() && pane[i] != msgnosolution; ++i) reasons.push_back(pane[i]);
    return reasons;
}

void ComplainRejected(const std::vector<std::string>& reasons) {
    if (reasons.empty()) Complain("kelvatro-solve", Say(solvelettersconflict));
    for (const std::string& reason : reasons) Complain("kelvatro-solve", Program(reason));
}
