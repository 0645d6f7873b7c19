// kelvatro-solve --unique: runs the uniqueness check and prints its outcome.
#include "app/uniqueoption.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "app/rejection.h"
#include "app/solvetexts.h"
#include "app/terminal.h"
#include "core/fillin.h"
#include "shell/unique.h"

namespace {

// Prints the verdict; a verdict that never reached standard output must not
// pass for one.
int Verdict(const tooltext& text, int status) {
    if (WriteAndFlush(Say(text) + "\n")) return status;
    const int error = errno;
    Complain("kelvatro-solve", FillIn(Say(solvecannotwritestdout), {Reason(error)}));
    return exitverdictunwritten;
}

}  // namespace

int RunUniqueCheck(headlesswindow& window, volatile std::sig_atomic_t& interrupted) {
    std::vector<std::string> lines = window.Lines(memo::Memo1);
    std::string condition = window.Text(memo::Memo4);
    window.onprocessevents = [&interrupted] {
        if (interrupted) app.abortrequested = true;
    };
    preparation stage = preparation::ready;
    uniqueness result = CheckUnique(lines, condition, &stage);
    window.onprocessevents = nullptr;
    // The column checks and the letters refuse a puzzle before the search,
    // as in a solve: that is no "no solution" found by searching.
    if (result == uniqueness::rejected || stage != preparation::ready) {
        std::vector<std::string> reasons = window.Lines(memo::Memo3);
        if (stage == preparation::columns) reasons = {app.puzzle.columnerrors};
        ComplainRejected(reasons);
        return Verdict(uniquerefused, exitrefused);
    }
    switch (result) {
        case uniqueness::one: return Verdict(uniqueone, exitonesolution);
        case uniqueness::none: return Verdict(uniquenone, exitnosolution);
        case uniqueness::several: return Verdict(uniqueseveral, exitseveral);
        case uniqueness::aborted: return Verdict(uniquestopped, exitstopped);
        case uniqueness::rejected: break;
    }
    return exitrefused;
}
