// The whole solve command on small typed puzzles. Lines are capped in length
// and number, the solution list in size, and the search is stopped after a
// bounded number of steps, so every input finishes fast. After the solve the
// browse commands, the analyses and the report run on what it found.
#include "analysis/condition.h"
#include "core/appstate.h"
#include "files/report.h"
#include "fuzzsupport.h"
#include "shell/solve.h"
#include "shell/view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    headlesswindow& window = FreshWindow();
    std::vector<std::string> lines = SplitLines(data, size);
    if (lines.size() > 12) return -1;
    for (const std::string& line : lines)
        if (line.size() > 16) return -1;
    if (!lines.empty()) {
        window.SetText(memo::Memo4, lines.front());
        lines.erase(lines.begin());
    }
    window.SetLines(memo::Memo1, lines);
    app.solutions.limit = 200;
    app.gate.pumpinterval = 0;
    int pumps = 0;
    window.onprocessevents = [&pumps] {
        if (++pumps > 20000) app.closerequested = true;
    };
    Button1Click();
    Button7Click();
    Button5Click();
    Button4Click();
    Button6Click();
    // The commands that read the solution list: both analyses, and the report
    // written over a scratch file.
    if (window.ButtonEnabled(button::Button11)) Button11Click();
    const std::string& report = ScratchFile("report");
    window.SetRadioItem(radiogroup::RadioGroup2, 1);
    window.saveanswers.push_back(report);
    Button10Click();
    return 0;
}
