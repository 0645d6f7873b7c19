// The in-memory window's operations.
#include "shell/headless.h"

// Indexing the map creates a missing pane, so one never written to counts zero lines.
int headlesswindow::LineCount(memo m) { return static_cast<int>(panes[m].size()); }

std::string headlesswindow::Line(memo m, int index) {
    auto& lines = panes[m];
    if (index < 0 || index >= static_cast<int>(lines.size())) return {};
    return lines[index];
}

void headlesswindow::AppendLine(memo m, const std::string& line) { panes[m].push_back(line); }

// A pane's text is its lines joined by CR LF, the program's line end, as the
// window's panes give it too.
std::string headlesswindow::Text(memo m) {
    std::string text;
    const auto& lines = panes[m];
    // The separator goes only between lines, so an empty pane and a pane holding one empty line
    // both give "".
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

void headlesswindow::SetText(memo m, const std::string& text) {
    std::vector<std::string> lines;
    // Without this test the loop would turn empty text into one empty line instead of none.
    if (!text.empty()) {
        std::size_t start = 0;
        for (;;) {
            std::size_t end = text.find('\n', start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Accepts LF as well as CR LF. "a\r\nb\n" becomes "a", "b" and "": a final line end
            // leaves an empty last line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    panes[m] = std::move(lines);
}

// Resets the scroll position too, which SetText and SetLines leave alone.
void headlesswindow::Clear(memo m) {
    panes[m].clear();
    firstvisible[m] = 0;
}

int headlesswindow::FirstVisibleLine(memo m) { return firstvisible[m]; }

void headlesswindow::ScrollUp(memo m, int lines) {
    int& first = firstvisible[m];
    // Stops at the top line: from 5, scrolling up 3 gives 2 and scrolling up 8 gives 0.
    first = lines >= first ? 0 : first - lines;
}

void headlesswindow::Focus(memo m) { focused = m; }

void headlesswindow::SetButtonEnabled(button b, bool enabled) {
    // Slots are indexed by button number, leaving slot 0 unused; a number outside 1..buttoncount
    // is ignored here and reads as disabled in ButtonEnabled.
    if (NumberOf(b) >= 1 && NumberOf(b) <= buttoncount) buttons[NumberOf(b)] = enabled;
}

bool headlesswindow::ButtonEnabled(button b) {
    return NumberOf(b) >= 1 && NumberOf(b) <= buttoncount && buttons[NumberOf(b)];
}

// The group's value indexes `radio` unchecked, so it must be 0..2.
int headlesswindow::RadioItem(radiogroup g) { return radio[static_cast<int>(g)]; }

void headlesswindow::SetRadioItem(radiogroup g, int item) { radio[static_cast<int>(g)] = item; }

// The position stays as it was, even if it lies outside the new range.
void headlesswindow::SetProgressRange(int minimum, int maximum, int step) {
    progressmin = minimum;
    progressmax = maximum;
    progressstep = step;
    if (onprogress) onprogress();
}

void headlesswindow::SetProgressPosition(int position) {
    progressposition = position;
    if (onprogress) onprogress();
}

// Stepping past the maximum wraps back to the minimum, as in the window, so
// that a long search keeps the bar moving.
void headlesswindow::StepProgress() {
    progressposition += progressstep;
    // The overshoot is dropped: with range 0..100 and step 30, 90 goes to 120 and then to 0, while
    // exactly 100 stays.
    if (progressposition > progressmax) progressposition = progressmin;
    if (onprogress) onprogress();
}

void headlesswindow::ShowProgress(bool visible) {
    progressvisible = visible;
    if (onprogress) onprogress();
}

void headlesswindow::ProcessEvents() {
    // Counted before the callback, so the callback sees its own call included.
    ++pumpcalls;
    if (onprocessevents) onprocessevents();
}

void headlesswindow::SetBusyCursor(bool b) { busy = b; }

void headlesswindow::ShowMessage(const std::string& text) { messages.push_back(text); }

// Uses up one queued answer per dialog. An empty queue cancels and leaves `path` alone; an empty
// answer also cancels, but is consumed and clears `path`.
static bool Answer(std::deque<std::string>& answers, std::string& path) {
    if (answers.empty()) return false;
    path = answers.front();
    answers.pop_front();
    return !path.empty();
}

bool headlesswindow::AskOpenFile(std::string& path) { return Answer(openanswers, path); }

bool headlesswindow::AskSaveFile(std::string& path) { return Answer(saveanswers, path); }

void headlesswindow::ShowHelpContents(const std::string& helpfile) { helpshown.push_back(helpfile); }

void headlesswindow::ShowAboutBox() { ++aboutshown; }

void headlesswindow::CloseMainWindow() { closed = true; }

void headlesswindow::SetLines(memo m, std::vector<std::string> lines) { panes[m] = std::move(lines); }
