// The main window's controls, menu and the window operations the logic calls.
#include "shell/qt/form1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>
#include <new>
#include <utility>
#include <exception>

#include "analysis/condition.h"
#include "core/appstate.h"
#include "core/texts.h"
#include "files/problemfile.h"
#include "files/report.h"
#include "shell/commands.h"
#include "shell/qt/aboutbox.h"
#include "shell/qt/composedialog.h"
#include "shell/qt/explaindialog.h"
#include "shell/qt/fonts.h"
#include "shell/qt/programicon.h"
#include "shell/qt/qtstring.h"
#include "shell/qt/textpane.h"
#include "shell/solve.h"
#include "shell/view.h"

namespace {

constexpr int clientwidth = 544;
constexpr int clientheight = 442;
constexpr int linecontentmargin = 2;  // what a line edit keeps free at each side of its text

QLabel* MakeLabel(QWidget* parent, const char* caption, QRect geometry, const QFont& font,
                  const QColor& colour = Qt::black) {
    auto* label = new QLabel(ToQt(caption), parent);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLineEdit* MakeBox(QWidget* parent, QRect geometry, Qt::Alignment alignment, bool tabstop) {
    auto* box = new QLineEdit(parent);
    box->setGeometry(geometry);
    box->setFont(GothicFont(13));
    box->setAlignment(alignment);
    box->setTextMargins(0, 0, 0, 0);
    box->setStyleSheet("QLineEdit { padding: 0px; }");
    if (!tabstop) box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// A count box keeps its place and size, and every digit of its number stays
// visible: when the text does not fit at the box's own 13 pixels, the font
// shrinks until it does. A cut number would read as a different one.
void FitTextToBox(QLineEdit* box) {
    constexpr int ownpixels = 13, smallestpixels = 6;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() -
                     2 * linecontentmargin;
    QFont font = box->font();
    int pixels = ownpixels;
    for (; pixels > smallestpixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(box->text()) <= room) break;
    }
    font.setPixelSize(pixels);
    if (font != box->font()) box->setFont(font);
}

textpane* MakePane(QWidget* parent, QRect geometry, Qt::Alignment alignment, bool wordwrap, bool tabstop,
                   int pixels) {
    auto* pane = new textpane(parent, alignment, wordwrap);
    pane->setGeometry(geometry);
    pane->setFont(GothicFont(pixels));
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (!tabstop) pane->setFocusPolicy(Qt::ClickFocus);
    return pane;
}

QPushButton* MakeButton(QWidget* parent, const char* caption, QRect geometry, int pixels) {
    auto* button = new QPushButton(ToQt(caption), parent);
    button->setGeometry(geometry);
    button->setFont(GothicFont(pixels));
    // A click leaves the keyboard focus where the user was typing; Tab still
    // reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// A titled group of two radio buttons side by side; item i has id i.
QButtonGroup* MakeRadioGroup(QWidget* parent, const char* title, const char* item0, const char* item1,
                             QRect geometry, QGroupBox*& box) {
    box = new QGroupBox(ToQt(title), parent);
    box->setGeometry(geometry);
    box->setFont(GothicFont(12));
    auto* group = new QButtonGroup(box);
    const char* items[] = {item0, item1};
    int columnwidth = (geometry.width() - 8) / 2;
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(ToQt(items[i]), box);
        radio->setStyleSheet("QRadioButton { spacing: 2px; }");  // indicator and caption fit a narrow column
        radio->setGeometry(4 + i * columnwidth, 14, columnwidth, 17);
        group->addButton(radio, i);
    }
    return group;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(ToQt(captionmain));
    setWindowIcon(ProgramIcon());
    setFont(GothicFont(16));
    // A fixed single border: a system menu and a minimise box, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto rundialog = [this](bool save) {
        std::unique_ptr<QFileDialog> dialog(MakeFileDialog(dialogkind, save));
        return dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()
                   ? dialog->selectedFiles().first()
                   : QString();
    };
    askopenfile = [rundialog] { return rundialog(false); };
    asksavefile = [rundialog] { return rundialog(true); };
    showmessage = [this](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
        box.exec();
    };
    askquestion = [this](const QString& text) {
        QMessageBox box(QMessageBox::Question, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    // The window's own colours (blue titles, the red credit) are chosen for a
    // light background: on a dark desktop theme it keeps a light palette.
    QPalette light = palette();
    if (QStyle* fusion = QStyleFactory::create("Fusion")) {
        light = fusion->standardPalette();
        delete fusion;
    }
    setPalette(light);
    setAcceptDrops(true);
    BuildControls();
    // A widget with a style sheet of its own takes the application's palette
    // instead of the window's: it is given the light one itself.
    for (QWidget* child : findChildren<QWidget*>())
        if (!child->styleSheet().isEmpty()) child->setPalette(light);
    BuildMenu();
    StatusCount = new QLabel(this);
    StatusCount->setFont(GothicFont(13));
    statusBar()->addPermanentWidget(StatusCount);
    statusBar()->setSizeGripEnabled(false);
    for (QLineEdit* count : {Memo5, Memo8})
        connect(count, &QLineEdit::textChanged, this, [this] {
            StatusCount->setText(Memo8->text().isEmpty()
                                     ? QString()
                                     : Memo5->text() + ToQt(captionnth) + Memo8->text() + ToQt(captionof));
        });
    FitToScreen();
    ConnectHandlers();
    ConnectPublishing();
    InstallKeys();
    Memo1->setFocus();
    app.window = this;
    FormCreate();
    MarkClean(QString());
    AboutBox = new TAboutBox(this);
}

TForm1::~TForm1() {
    if (busycursor) QApplication::restoreOverrideCursor();
    if (app.window == this) app.window = nullptr;
}

void TForm1::BuildControls() {
    auto* client = new QWidget;
    client->setFixedSize(clientwidth, clientheight);
    // The client area keeps its size; where the screen is smaller, the
    // window shrinks to it and the area scrolls.
    scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(client);
    scroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(scroller);
    const QFont small = GothicFont(13);
    const QFont title = PGothicFont(16);

    MakeLabel(client, captionproblem, {16, 0, 32, 16}, title, Qt::blue);               // Label2
    MakeLabel(client, captioncondition, {72, 2, 56, 13}, small);                      // Label1
    Memo4 = MakeBox(client, {134, 0, 17, 17}, Qt::AlignCenter, true);
    MakeLabel(client, captionmaskcount, {190, 2, 42, 13}, small);                     // Label5
    Memo7 = MakeBox(client, {232, 0, 25, 17}, Qt::AlignRight, false);
    MakeLabel(client, captionsolution, {328, 0, 16, 16}, title, Qt::blue);            // Label3
    Memo5 = MakeBox(client, {368, 0, 41, 17}, Qt::AlignRight, false);
    MakeLabel(client, captionnth, {408, 3, 35, 13}, small);                           // Label7
    Memo8 = MakeBox(client, {448, 0, 41, 17}, Qt::AlignRight, false);
    MakeLabel(client, captionof, {488, 3, 28, 13}, small);                            // Label6
    for (QLineEdit* count : {Memo5, Memo7, Memo8}) {
        // A long number is also shown whole in the box's tooltip and, with
        // the header, in the status line, where a shrunk font is hard to read.
        connect(count, &QLineEdit::textChanged, count, [count] {
            FitTextToBox(count);
            count->setToolTip(count->text());
        });
    }
    // The mask count and the total only show what a solve found; the 番目
    // box takes a number and Enter to go to that solution.
    Memo7->setReadOnly(true);
    Memo8->setReadOnly(true);

    Memo1 = MakePane(client, {16, 24, 297, 201}, Qt::AlignRight, false, true, 15);
    Memo2 = MakePane(client, {328, 24, 201, 201}, Qt::AlignRight, true, false, 15);
    MakeLabel(client, captionnotes, {16, 227, 28, 13}, small, Qt::blue);              // Label4
    Memo6 = MakePane(client, {16, 244, 297, 65}, Qt::AlignLeft, true, true, 13);

    GroupBox1 = new QGroupBox(ToQt(captionbrowse), client);
    GroupBox1->setGeometry(344, 230, 169, 41);
    GroupBox1->setFont(GothicFont(12));
    buttons[4] = MakeButton(GroupBox1, captionfirst, {8, 16, 33, 17}, 12);
    buttons[5] = MakeButton(GroupBox1, captionprevious, {48, 16, 33, 17}, 12);
    buttons[6] = MakeButton(GroupBox1, captionnext, {88, 16, 33, 17}, 12);
    buttons[7] = MakeButton(GroupBox1, captionlast, {128, 16, 35, 17}, 12);

    RadioGroup2 = MakeRadioGroup(client, captionoutput, captionappend, captionoverwrite, {328, 274, 95, 33},
                                 RadioGroup2Box);
    RadioGroup1 = MakeRadioGroup(client, captionsound, captionsoundon, captionsoundoff, {432, 274, 95, 33},
                                 RadioGroup1Box);

    MakeLabel(client, captionresult, {16, 314, 28, 13}, small, Qt::blue);             // Label8
    Memo3 = MakePane(client, {16, 328, 297, 97}, Qt::AlignLeft, true, false, 13);
    // The solution and result panes are output: selectable and copyable, not editable.
    for (textpane* output : {Memo2, Memo3}) {
        output->setReadOnly(true);
        output->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    for (textpane* pane : {Memo1, Memo2, Memo3, Memo6}) pane->viewport()->installEventFilter(this);
    QFont credit = GothicFont(16);
    credit.setItalic(true);
    // A red a shade deeper than pure red, readable on the light ground (5:1).
    MakeLabel(client, captioncredit, {368, 322, 136, 16}, credit, QColor(0xCC, 0, 0))  // Label9
        ->setAlignment(Qt::AlignCenter);

    buttons[8] = MakeButton(client, captionload, {318, 352, 54, 33}, 11);
    buttons[9] = MakeButton(client, captionsave, {376, 352, 54, 33}, 11);
    buttons[2] = MakeButton(client, captionclear, {434, 352, 50, 33}, 11);
    buttons[12] = MakeButton(client, captionabort, {488, 352, 50, 33}, 11);
    buttons[1] = MakeButton(client, captionsolve, {318, 392, 54, 33}, 11);
    buttons[10] = MakeButton(client, captionreport, {376, 392, 54, 33}, 11);
    buttons[11] = MakeButton(client, captionunique, {434, 392, 50, 33}, 11);
    buttons[3] = MakeButton(client, captionquit, {488, 392, 50, 33}, 11);

    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setGeometry(16, 424, 521, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
}

// The window is as large as its client area and menu, unless the screen's
// free area is smaller: then it takes that, and the client area scrolls.
void TForm1::FitToScreen() {
    const QSize full(clientwidth,
                     clientheight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    QSize size = full;
    if (QScreen* screen = this->screen()) {
        constexpr int framereserve = 40;  // the title bar and borders the window manager adds
        const QRect room = screen->availableGeometry();
        size = full.boundedTo(QSize(room.width(), room.height() - framereserve));
    }
    const bool scrolls = size != full;
    scroller->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFixedSize(size);
}

void TForm1::BuildMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    // The composer; not while a solve runs, whose state it would move aside.
    Compose1 = file->addAction(ToQt(captioncomposemenu));
    // Memory running out while it composes ends the command, not the window.
    connect(Compose1, &QAction::triggered, this, [this] {
        // Nor while the report or the analyses run from the event pump.
        if (app.solving || longcommands > 0) return;
        try {
            ComposeCommand(*this);
        } catch (const std::bad_alloc&) {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
            ShowMessage(msgoutofmemory);
        }
    });
    AddExplainAction(*this, file);
    Recent1 = file->addMenu(ToQt(captionrecentfiles));
    FillRecentMenu();
    file->addSeparator();
    CopySolution1 = file->addAction(ToQt(captioncopysolution));
    CopyProblem1 = file->addAction(ToQt(captioncopyproblem));
    ExportImage1 = file->addAction(ToQt(captionexportimage));
    Print1 = file->addAction(ToQt(captionprint));
    file->addSeparator();
    Exit1 = file->addAction("&Exit");
    QMenu* help = menuBar()->addMenu("&Help");
    Help1 = help->addAction("&Help");
    N1 = help->addAction(ToQt(captionabout));
}

void TForm1::ConnectHandlers() {
    static void (*const handlers[buttoncount + 1])() = {
        nullptr,      nullptr,      Button2Click, Button3Click,  Button4Click,  Button5Click, Button6Click,
        Button7Click, Button8Click, Button9Click, Button10Click, Button11Click, Button12Click};
    connect(buttons[1], &QPushButton::clicked, this, &TForm1::Solve);
    for (int b = 2; b <= buttoncount; ++b) {
        auto handler = handlers[b];
        if (b == 8 || b == 9 || b == 10) {
            connect(buttons[b], &QPushButton::clicked, this, [this, b] {
                if (b != 8 || MayDiscardEdits()) RunFileCommand(b);
            });
        } else if (b == 2) {
            connect(buttons[b], &QPushButton::clicked, this, [this, handler] {
                if (!MayDiscardEdits()) return;
                Run(handler);
                MarkClean(QString());
            });
        } else if (b == 3) {
            connect(buttons[b], &QPushButton::clicked, this, [this, handler] {
                if (Edited() && !askquestion(ToQt(msgclosewithedits))) return;
                quitconfirmed = true;
                Run(handler);
            });
        } else {
            connect(buttons[b], &QPushButton::clicked, this, [this, handler, b] {
                if (b != 11) return Run(handler);
                RunLong([this, handler] { Run(handler); });
            });
        }
    }
    for (QObject* pane : {static_cast<QObject*>(Memo1), static_cast<QObject*>(Memo6)})
        connect(static_cast<QPlainTextEdit*>(pane), &QPlainTextEdit::textChanged, this, &TForm1::UpdateTitle);
    connect(Memo4, &QLineEdit::textChanged, this, &TForm1::UpdateTitle);
    connect(Memo5, &QLineEdit::returnPressed, this, &TForm1::GoTo);
    connect(Memo5, &QLineEdit::editingFinished, this, &TForm1::RestoreGoTo);
    connect(Exit1, &QAction::triggered, this, [this] { Run(Exit1Click); });
    connect(Help1, &QAction::triggered, this, [this] { Run(Hekp1Click); });
    connect(N1, &QAction::triggered, this, [this] { Run(N1Click); });
}

void TForm1::Run(void (*handler)()) {
    try {
        handler();
        return;
    } catch (const abortsignal& signal) {
        ShowMessage(signal.message);
    } catch (const std::bad_alloc&) {
        ShowMessage(msgoutofmemory);  // the command's own memory is released by now
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    } catch (...) {
        ShowMessage("unknown error");
    }
    // The command did not finish: do not leave the busy cursor behind.
    SetBusyCursor(false);
}

// The solve runs inside this click. A close asked for meanwhile has stopped
// the search; the window closes once the solve has unwound. Disabling the
// commands moves the keyboard focus off a disabled button into the next
// control; when the solve is over it goes back to where it was.
void TForm1::Solve() {
    QPointer<QWidget> focused = focusWidget();
    RunLong([this] { Run(Button1Click); });
    if (focused && focused->isEnabled() && focused->isVisible()) focused->setFocus();
}

// A command that handles the window's events while it runs (the solve, the
// report, the analyses): a close asked for meanwhile stops it, and the
// window closes once it has unwound; the composer waits for it.
void TForm1::RunLong(const std::function<void()>& command) {
    ++longcommands;
    command();
    if (--longcommands > 0 || !closeaftersolve) return;
    closeaftersolve = false;
    app.closerequested = false;
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (app.solving || longcommands > 0) {
        app.closerequested = true;
        closeaftersolve = true;
        event->ignore();
        return;
    }
    // 終了 has asked already; File > Exit and the close box ask here.
    if (!quitconfirmed && Edited() && !askquestion(ToQt(msgclosewithedits))) {
        event->ignore();
        return;
    }
    quitconfirmed = false;
    if (helpwindow) helpwindow->close();
    event->accept();
}

QWidget* TForm1::MemoWidget(memo m) const {
    switch (m) {
        case memo::Memo1: return Memo1;
        case memo::Memo2: return Memo2;
        case memo::Memo3: return Memo3;
        case memo::Memo4: return Memo4;
        case memo::Memo5: return Memo5;
        case memo::Memo6: return Memo6;
        case memo::Memo7: return Memo7;
        case memo::Memo8: return Memo8;
    }
    return nullptr;
}

QButtonGroup* TForm1::RadioGroup(radiogroup g) const {
    return g == radiogroup::RadioGroup1 ? RadioGroup1 : RadioGroup2;
}

// The panes are textpanes, the small boxes one-line edits holding at most one line.
int TForm1::LineCount(memo m) {
    if (auto* pane = dynamic_cast<textpane*>(MemoWidget(m))) return pane->LineCount();
    return static_cast<QLineEdit*>(MemoWidget(m))->text().isEmpty() ? 0 : 1;
}

std::string TForm1::Line(memo m, int index) {
    if (auto* pane = dynamic_cast<textpane*>(MemoWidget(m))) return FromQt(pane->Line(index));
    return index == 0 ? FromQt(static_cast<QLineEdit*>(MemoWidget(m))->text()) : std::string();
}

void TForm1::AppendLine(memo m, const std::string& line) {
    if (auto* pane = dynamic_cast<textpane*>(MemoWidget(m))) return pane->AppendLine(ToQt(line));
    auto* box = static_cast<QLineEdit*>(MemoWidget(m));
    if (box->text().isEmpty()) box->setText(ToQt(line));
}

std::string TForm1::Text(memo m) {
    if (auto* pane = dynamic_cast<textpane*>(MemoWidget(m))) return FromQt(pane->Text());
    return FromQt(static_cast<QLineEdit*>(MemoWidget(m))->text());
}

void TForm1::SetText(memo m, const std::string& text) {
    if (auto* pane = dynamic_cast<textpane*>(MemoWidget(m))) return pane->SetText(ToQt(text));
    static_cast<QLineEdit*>(MemoWidget(m))->setText(ToQt(text));
    if (m == memo::Memo5) shownnumber = Memo5->text();
}

void TForm1::Clear(memo m) {
    if (auto* pane = dynamic_cast<textpane*>(MemoWidget(m))) return pane->ClearLines();
    static_cast<QLineEdit*>(MemoWidget(m))->clear();
    if (m == memo::Memo5) shownnumber.clear();
}

int TForm1::FirstVisibleLine(memo m) {
    if (auto* pane = dynamic_cast<textpane*>(MemoWidget(m))) return pane->FirstVisibleLine();
    return 0;
}

void TForm1::ScrollUp(memo m, int lines) {
    if (auto* pane = dynamic_cast<textpane*>(MemoWidget(m))) pane->ScrollUp(lines);
}

void TForm1::Focus(memo m) { MemoWidget(m)->setFocus(); }

void TForm1::SetButtonEnabled(button b, bool enabled) {
    if (NumberOf(b) >= 1 && NumberOf(b) <= buttoncount) buttons[NumberOf(b)]->setEnabled(enabled);
}

bool TForm1::ButtonEnabled(button b) {
    return NumberOf(b) >= 1 && NumberOf(b) <= buttoncount && buttons[NumberOf(b)]->isEnabled();
}

int TForm1::RadioItem(radiogroup g) { return RadioGroup(g)->checkedId(); }

void TForm1::SetRadioItem(radiogroup g, int item) {
    if (QAbstractButton* radio = RadioGroup(g)->button(item)) radio->setChecked(true);
}

void TForm1::SetProgressRange(int minimum, int maximum, int step) {
    ProgressBar1->setRange(minimum, maximum);
    progressstep = step;
}

void TForm1::SetProgressPosition(int position) { ProgressBar1->setValue(position); }

// Stepping past the maximum starts again at the minimum.
void TForm1::StepProgress() {
    int position = ProgressBar1->value() + progressstep;
    ProgressBar1->setValue(position > ProgressBar1->maximum() ? ProgressBar1->minimum() : position);
}

void TForm1::ShowProgress(bool visible) { ProgressBar1->setVisible(visible); }

void TForm1::ProcessEvents() {
    ++pumpcalls;
    QCoreApplication::processEvents();
}

void TForm1::SetBusyCursor(bool busy) {
    if (busy == busycursor) return;
    busycursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm1::ShowMessage(const std::string& text) {
    ++messagesshown;
    showmessage(ToQt(text));
}

// A file chosen is remembered for the next dialog of its kind.
bool TForm1::Chosen(const QString& chosen, std::string& path) {
    if (chosen.isEmpty()) return false;
    chosenpath = chosen;
    Memory(dialogkind) = {QFileInfo(chosen).absolutePath(), QFileInfo(chosen).fileName()};
    path = QFile::encodeName(chosen).toStdString();
    return true;
}

// A file given beforehand (a recent file, a drop) answers without a dialog.
bool TForm1::AskOpenFile(std::string& path) {
    QString given = std::exchange(pendingopen, QString());
    return Chosen(given.isEmpty() ? askopenfile() : given, path);
}

bool TForm1::AskSaveFile(std::string& path) { return Chosen(asksavefile(), path); }

// The help command names a help file; its contents page is the HTML page of
// the same base name among the program's resources.
void TForm1::ShowHelpContents(const std::string& helpfile) {
    if (!helpwindow) {
        helpwindow = new QDialog(this);
        helpwindow->setWindowTitle(ToQt(captionhelpwindow));
        helpwindow->resize(640, 560);
        helpbrowser = new QTextBrowser(helpwindow);
        helpbrowser->setFont(PGothicFont(15));
        auto* layout = new QVBoxLayout(helpwindow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(helpbrowser);
    }
    QString base = QFileInfo(QString::fromLocal8Bit(helpfile.c_str())).completeBaseName();
    helpbrowser->setSource(QUrl("qrc:/help/" + base + ".html"));
    helpwindow->show();
    helpwindow->raise();
    helpwindow->activateWindow();
}

void TForm1::ShowAboutBox() { AboutBox->exec(); }

void TForm1::CloseMainWindow() { close(); }
