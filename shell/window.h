// The window layer: every operation the logic needs from the main window, and
// nothing more. The Qt window (shell/qt) and the in-memory window
// (shell/headless.h) implement it. All text crossing it is CP932 bytes; file
// paths are native file-system bytes.
#pragma once

#include <string>

enum class memo { Memo1 = 1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7, Memo8 };

// Button1 .. Button12 are addressed by their number.
constexpr int buttoncount = 12;

// RadioGroup1 (completion sound: 0 "有", 1 "無") and RadioGroup2 (report: 0 "追加", 1 "上書").
enum class radiogroup { RadioGroup1 = 1, RadioGroup2 };

struct windowlayer {
    virtual ~windowlayer() = default;

    // Panes and one-line boxes.
    virtual int LineCount(memo m) = 0;
    virtual std::string Line(memo m, int index) = 0;  // index from 0
    virtual void AppendLine(memo m, const std::string& line) = 0;
    virtual std::string Text(memo m) = 0;
    virtual void SetText(memo m, const std::string& text) = 0;
    virtual void Clear(memo m) = 0;
    virtual int FirstVisibleLine(memo m) = 0;
    virtual void ScrollUp(memo m, int lines) = 0;
    virtual void Focus(memo m) = 0;

    // Command buttons.
    virtual void SetButtonEnabled(int button, bool enabled) = 0;
    virtual bool ButtonEnabled(int button) = 0;

    // Radio groups.
    virtual int RadioItem(radiogroup g) = 0;
    virtual void SetRadioItem(radiogroup g, int item) = 0;

    // ProgressBar1.
    virtual void SetProgressRange(int minimum, int maximum, int step) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void StepProgress() = 0;
    virtual void ShowProgress(bool visible) = 0;

    // Application and dialogs.
    virtual void ProcessEvents() = 0;  // handle every pending event once, then return
    virtual void SetBusyCursor(bool busy) = 0;
    virtual void ShowMessage(const std::string& text) = 0;       // message box with OK
    virtual bool AskOpenFile(std::string& path) = 0;             // false when cancelled
    virtual bool AskSaveFile(std::string& path) = 0;             // false when cancelled
    virtual void ShowHelpContents(const std::string& helpfile) = 0;
    virtual void ShowAboutBox() = 0;
    virtual void CloseMainWindow() = 0;
};

// Scrolls a pane back so that its first line is at the top.
inline void ScrollToFirstLine(windowlayer& w, memo m) { w.ScrollUp(m, w.FirstVisibleLine(m)); }
