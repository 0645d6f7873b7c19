// The window held in memory: panes are vectors of CP932 lines, buttons and
// radio groups plain values, dialogs answer from queues. The tests and the
// command-line tool drive the logic through it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/window.h"

struct headlesswindow : windowlayer {
    std::map<memo, std::vector<std::string>> panes;
    std::map<memo, int> firstvisible;
    bool buttons[buttoncount + 1] = {};
    int radio[3] = {};
    int progressmin = 0, progressmax = 100, progressstep = 1, progressposition = 0;
    bool progressvisible = false;
    bool busy = false;
    memo focused = memo::Memo1;
    std::vector<std::string> messages;        // every message box shown
    std::deque<std::string> openanswers;      // paths the open dialog returns; empty = cancel
    std::deque<std::string> saveanswers;      // paths the save dialog returns; empty = cancel
    std::vector<std::string> helpshown;
    int aboutshown = 0;
    bool closed = false;
    int pumpcalls = 0;
    std::function<void()> onprocessevents;    // what "pending events" do; tests press buttons here
    std::function<void()> onprogress;         // called after every progress change

    int LineCount(memo m) override;
    std::string Line(memo m, int index) override;
    void AppendLine(memo m, const std::string& line) override;
    std::string Text(memo m) override;
    void SetText(memo m, const std::string& text) override;
    void Clear(memo m) override;
    int FirstVisibleLine(memo m) override;
    void ScrollUp(memo m, int lines) override;
    void Focus(memo m) override;
    void SetButtonEnabled(button b, bool enabled) override;
    bool ButtonEnabled(button b) override;
    int RadioItem(radiogroup g) override;
    void SetRadioItem(radiogroup g, int item) override;
    void SetProgressRange(int minimum, int maximum, int step) override;
    void SetProgressPosition(int position) override;
    void StepProgress() override;
    void ShowProgress(bool visible) override;
    void ProcessEvents() override;
    void SetBusyCursor(bool b) override;
    void ShowMessage(const std::string& text) override;
    bool AskOpenFile(std::string& path) override;
    bool AskSaveFile(std::string& path) override;
    void ShowHelpContents(const std::string& helpfile) override;
    void ShowAboutBox() override;
    void CloseMainWindow() override;

    // Test helpers: the lines of a pane, and the whole pane as typed text.
    const std::vector<std::string>& Lines(memo m) { return panes[m]; }
    void SetLines(memo m, std::vector<std::string> lines);
};
