// The main window "ケルバトロ": the controls at their places, and the window
// operations the logic calls. Every handler it runs comes from the core; this
// class only converts text and forwards clicks.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "core/window.h"

class QAction;
class QButtonGroup;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QWidget;
class TAboutBox;
class TComposeDialog;
class textpane;

class TForm1 : public QMainWindow, public windowlayer {
    Q_OBJECT

public:
    // Builds the controls, becomes the window of `app` and runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // windowlayer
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
    void SetBusyCursor(bool busy) override;
    void ShowMessage(const std::string& text) override;
    bool AskOpenFile(std::string& path) override;
    bool AskSaveFile(std::string& path) override;
    void ShowHelpContents(const std::string& helpfile) override;
    void ShowAboutBox() override;
    void CloseMainWindow() override;

    // The dialogs, replaceable so that tests answer them. A file dialog
    // returns the chosen path, or an empty string when cancelled.
    std::function<QString()> askopenfile;
    std::function<QString()> asksavefile;
    std::function<void(const QString&)> showmessage;
    // File > 問題作成…: answers the composer's dialog (true = OK) instead of showing it.
    std::function<bool(TComposeDialog&)> composedialog;

    // Controls, by the names the logic uses.
    QPushButton* Button(int number) const { return buttons[number]; }
    QWidget* MemoWidget(memo m) const;
    QButtonGroup* RadioGroup(radiogroup g) const;
    textpane *Memo1, *Memo2, *Memo3, *Memo6;
    QLineEdit *Memo4, *Memo5, *Memo7, *Memo8;
    QGroupBox *GroupBox1, *RadioGroup1Box, *RadioGroup2Box;
    QButtonGroup *RadioGroup1, *RadioGroup2;
    QProgressBar* ProgressBar1;
    QAction *Exit1, *Help1, *N1, *Compose1;
    TAboutBox* AboutBox;
    QDialog* helpwindow = nullptr;
    QTextBrowser* helpbrowser = nullptr;
    int pumpcalls = 0;  // how often the event pump ran

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void ConnectHandlers();
    // Runs a command; an error that escapes it is shown in a message box.
    void Run(void (*handler)());
    void Solve();

    QPushButton* buttons[buttoncount + 1] = {};
    int progressstep = 1;  // what StepProgress adds
    bool busycursor = false;
    bool closeaftersolve = false;
};
