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
class QFileDialog;
class QMenu;
class QPrinter;
struct workedpicture;
class QScrollArea;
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
    // A yes-or-no question (discard the edits, write a large report): true = go on.
    std::function<bool(const QString&)> askquestion;

    // The file dialogs as the window shows them: the folder and name of the
    // last file of the same kind in this session, the *.txt filter and suffix.
    enum class filekind { problem, report, image };
    QFileDialog* MakeFileDialog(filekind kind, bool save);
    struct filememory {
        QString folder;
        QString name;
    };
    filememory& Memory(filekind kind) { return memories[static_cast<int>(kind)]; }

    // The problem file the panes were loaded from or saved to ("" for none),
    // and whether the problem, notes or condition changed since.
    QString ProblemFile() const { return problemfile; }
    bool Edited() const;
    // Loads a file as 問題読込 does with it chosen (recent files, a drop),
    // after asking when the panes hold unsaved edits.
    void LoadFile(const QString& path);
    // Asks whether edits may be thrown away; true when there are none.
    bool MayDiscardEdits();
    QStringList RecentFiles() const { return recentfiles; }
    // Publishing: the puzzle and the shown solution copied as aligned text,
    // saved as a PNG or SVG picture (by the suffix of the name chosen) and
    // printed. `askprinter` sets up the printer (true = print).
    std::function<bool(QPrinter&)> askprinter;
    workedpicture Picture();
    void CopyWorked(bool solution);
    void ExportImage();
    void PrintPicture();

    // The composer's dialog, kept for the session so that it remembers its fields.
    TComposeDialog& Composer();
    // The problem, notes and condition as one text, to tell whether they changed.
    QString PanesContent() const;
    // The panes now hold what `file` holds ("" for no file): not edited.
    void MarkClean(const QString& file);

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
    QAction *CopySolution1, *CopyProblem1, *ExportImage1, *Print1;
    QMenu* Recent1;
    QScrollArea* scroller;
    QLabel* StatusCount;    // the status line's "N番目/M個中", every digit at a readable size  // holds the client area where the screen is too small for it
    TAboutBox* AboutBox;
    QDialog* helpwindow = nullptr;
    QTextBrowser* helpbrowser = nullptr;
    int pumpcalls = 0;  // how often the event pump ran

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InstallKeys();
    void ConnectPublishing();
    void FitToScreen();
    void RunFileCommand(int number);
    bool AskBeforeLargeReport();
    bool Chosen(const QString& chosen, std::string& path);
    bool HandleFileDrop(QEvent* event);
    void UpdateTitle();
    void AddRecent(const QString& path);
    void FillRecentMenu();
    void GoTo();
    void RestoreGoTo();
    void BuildControls();
    void BuildMenu();
    void ConnectHandlers();
    // Runs a command; an error that escapes it is shown in a message box.
    void Run(void (*handler)());
    void Solve();
    void RunLong(const std::function<void()>& command);

    QPushButton* buttons[buttoncount + 1] = {};
    int progressstep = 1;  // what StepProgress adds
    bool busycursor = false;
    bool closeaftersolve = false;
    int longcommands = 0;        // the solve, report or analyses running (nested in the event pump)
    filememory memories[3];
    QString problemfile;
    QString cleancontent;        // PanesContent() at the last load, save, clear or compose
    QStringList recentfiles;     // newest first
    QString pendingopen;         // answers the next open dialog without showing it
    filekind dialogkind = filekind::problem;
    QString chosenpath;          // what the last file dialog answered
    int messagesshown = 0;
    QString shownnumber;         // what the 番目 box showed before the user typed into it
    bool quitconfirmed = false;
    TComposeDialog* composer = nullptr;
};
