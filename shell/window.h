// The window layer: every operation the logic needs from the main window, and
// nothing more. The Qt window (shell/qt) and the in-memory window
// (shell/headless.h) implement it. All text crossing it is CP932 bytes; file
// paths are native file-system bytes.
#pragma once

#include <string>

// The panes and one-line boxes of the main window.
enum class memo {
    Memo1 = 1,  // problem pane: the puzzle as typed
    Memo2,      // solution pane: the solution shown, as a worked multiplication
    Memo3,      // result pane: what the commands report
    Memo4,      // condition box: the digit d of * != d
    Memo5,      // number of the solution shown
    Memo6,      // notes pane
    Memo7,      // mask count
    Memo8,      // number of solutions
};

// The command buttons.
enum class button {
    Button1 = 1,  // 解く: Solve
    Button2,      // 消去: Clear
    Button3,      // 終了: Quit
    Button4,      // 先頭: first solution
    Button5,      // 前: previous solution
    Button6,      // 後: next solution
    Button7,      // 最後: last solution
    Button8,      // 問題読込: load a problem file
    Button9,      // 問題保存: save the problem file
    Button10,     // 結果保存: save the result report
    Button11,     // 一意解: uniqueness analyses
    Button12,     // 中止: Abort
};
constexpr int buttoncount = 12;

// The button with a form number (1 .. buttoncount), for loops over all of them.
constexpr button ButtonNumber(int number) { return static_cast<button>(number); }
constexpr int NumberOf(button b) { return static_cast<int>(b); }

// Roles the logic reads better with.
constexpr button solvebutton = button::Button1;
constexpr button reportbutton = button::Button10;
constexpr button analysebutton = button::Button11;
constexpr button abortbutton = button::Button12;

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
    virtual void SetButtonEnabled(button b, bool enabled) = 0;
    virtual bool ButtonEnabled(button b) = 0;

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
