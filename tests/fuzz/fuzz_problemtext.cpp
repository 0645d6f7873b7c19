// Problem-pane text through reading, normalisation and the column checks.
// The first line is the condition box, the rest the problem pane.
#include "core/appstate.h"
#include "fuzzsupport.h"
#include "puzzle/columns.h"
#include "puzzle/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    headlesswindow& window = FreshWindow();
    std::vector<std::string> lines = SplitLines(data, size);
    if (!lines.empty()) {
        window.SetText(memo::Memo4, lines.front());
        lines.erase(lines.begin());
    }
    window.SetLines(memo::Memo1, lines);
    for (int i = 0; i < maxmasks; ++i) app.puzzle.letterdigit[i] = -1;
    for (int d = 0; d < 10; ++d) app.puzzle.digitused[d] = -1;
    if (ReadProblem() == 0 && CheckLayout() == 0) {
        app.puzzle.columnerrors.clear();
        PropagateColumns();
    }
    return 0;
}
