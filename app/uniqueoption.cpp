// kelvatro-solve --unique: runs the uniqueness check and prints its outcome.
#include "app/uniqueoption.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "shell/unique.h"

int RunUniqueCheck(headlesswindow& window, volatile std::sig_atomic_t& interrupted) {
    std::vector<std::string> lines = window.Lines(memo::Memo1);
    std::string condition = window.Text(memo::Memo4);
    window.onprocessevents = [&interrupted] {
        if (interrupted) app.abortrequested = true;
    };
    uniqueness result = CheckUnique(lines, condition);
    window.onprocessevents = nullptr;
    switch (result) {
        case uniqueness::one: std::puts("one solution"); return exitonesolution;
        case uniqueness::none: std::puts("no solution"); return exitnosolution;
        case uniqueness::several: std::puts("more than one solution"); return exitseveral;
        case uniqueness::rejected:
            for (const std::string& line : window.Lines(memo::Memo3)) std::fprintf(stderr, "%s\n", Cp932ToUtf8(line).c_str());
            std::puts("refused before the search");
            return exitrefused;
        case uniqueness::aborted: std::puts("stopped"); return exitstopped;
    }
    return exitrefused;
}
