// shell/qt/explaindialog.cpp: the explanation dialog and its menu command.
#include "shell/qt/explaindialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "compose/logicrating.h"
#include "core/appstate.h"
#include "logic/explaintext.h"
#include "logic/logictexts.h"
#include "shell/qt/form1.h"
#include "shell/qt/qtstring.h"
#include "shell/unique.h"

// Walks the user through a finished explanation and holds the command and menu entry that lead to
// it. The menu action calls ExplainCommand, which copies the pane's lines, has them explained in
// an isolated scope and moves the result into a TExplainDialog. The dialog's step buttons go
// through ShowPage, which picks the digit sets for the page and has BoardHtml draw them. The
// layout comes from the starting board on each page; just the sets and the marked step change, and
// a null step marks nothing.
QString BoardHtml(const logicboard& b, const std::vector<digitset>& sets, const logicstep* step) {
    auto looked = [step](int row, int place) {
        if (!step) return false;
        for (const cellplace& c : step->cells)
            if (c.row == row && c.place == place) return true;
        return false;
    };
    // Matches by variable, not by position as looked does: cells that share a variable turn red
    // together.
    auto narrowed = [step](int var) {
        if (!step) return false;
        for (const narrowing& n : step->narrowed)
            if (n.var == var) return true;
        return false;
    };
    // blanks is the number of columns left free to the right of the row.
    struct line {
        int row, blanks;
    };
    std::vector<line> lines{{multiplicandrow, 0}, {multiplierrow, 0}};
    // Partial row k is shifted k columns to the left, as in long multiplication by hand. A row
    // that is not present is left out, but the others keep their own shift.
    if (b.partials)
        for (int k = 0; k < b.m; ++k)
            if (b.RowPresent(k)) lines.push_back({firstpartialrow + k, k});
    lines.push_back({productrow, 0});
    int width = 0;
    for (const line& l : lines) width = std::max(width, b.RowLength(l.row) + l.blanks);
    QString html = "<pre style=\"font-family: monospace; font-size: 20px; line-height: 130%\">";
    for (const line& l : lines) {
        // With a width of 6, a partial row of 4 cells and k = 1 gets 6 - 4 - 1 = 1 blank before it
        // and 1 after.
        html += QString(width - b.RowLength(l.row) - l.blanks, ' ');
        // Place 0 is the rightmost cell, so the row is written from its highest place down.
        for (int place = b.RowLength(l.row) - 1; place >= 0; --place) {
            const int var = b.Var(l.row, place);
            const digitset set = sets[static_cast<std::size_t>(var)];
            const logicvar& v = b.vars[static_cast<std::size_t>(var)];
            // A cell shows a digit once its set holds exactly one; until then it shows its letter,
            // or "*" if it has none.
            QString cell = IsSingle(set) ? QString(QChar('0' + LowestDigit(set)))
                                         : QString(QChar(v.kind == varkind::letter ? v.letter : '*'));
            QString style;
            if (looked(l.row, place)) style += "background-color: #ffe680;";
            if (narrowed(var)) style += "color: #c00000; font-weight: bold;";
            html += style.isEmpty() ? cell : "<span style=\"" + style + "\">" + cell + "</span>";
        }
        html += QString(l.blanks, ' ') + "\n";
    }
    return html + "</pre>";
}

TExplainDialog::TExplainDialog(explanation e, QWidget* parent) : QDialog(parent), e_(std::move(e)) {
    setWindowTitle(ToQt(captionexplain));
    counter = new QLabel(this);
    board = new QTextBrowser(this);
    board->setMinimumSize(360, 260);
    sentence = new QLabel(this);
    sentence->setWordWrap(true);
    sentence->setMinimumHeight(64);
    sentence->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    first = new QPushButton(ToQt(captionfirststep), this);
    previous = new QPushButton(ToQt(captionprevstep), this);
    next = new QPushButton(ToQt(captionnextstep), this);
    last = new QPushButton(ToQt(captionlaststep), this);
    close = new QPushButton(ToQt(captionclose), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {first, previous, next, last}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counter);
    layout->addWidget(board, 1);
    layout->addWidget(sentence);
    layout->addLayout(buttons);
    connect(first, &QPushButton::clicked, this, [this] { ShowPage(0); });
    connect(previous, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(last, &QPushButton::clicked, this, [this] { ShowPage(PageCount() - 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    next->setDefault(true);
    resize(560, 460);
    // Comes last, because ShowPage writes to the labels, the board and the buttons made above and
    // reads e_.
    ShowPage(0);
}

// The steps plus the given puzzle and the end: three steps make pages 0 to 4. Even without steps
// there are two pages.
int TExplainDialog::PageCount() const { return static_cast<int>(e_.steps.size()) + 2; }

void TExplainDialog::ShowPage(int page) {
    // The clamp lets the buttons pass page_ - 1 or page_ + 1 without a check of their own.
    page_ = std::clamp(page, 0, PageCount() - 1);
    const int steps = static_cast<int>(e_.steps.size());
    // The end page is no step, so it repeats the last number: page 4 of three steps still counts
    // as 3.
    counter->setText(ToQt(FillTemplate(captionstepof, {"", std::to_string(std::min(page_, steps)), std::to_string(steps)})));
    if (page_ == 0) {
        board->setHtml(BoardHtml(e_.start, e_.start.sets, nullptr));
        sentence->setText(ToQt(captiongiven));
    } else if (page_ <= steps) {
        // Page 1 shows steps[0]. The board is drawn with the sets as they stand after the step, so
        // a digit it settles is already filled in.
        const logicstep& step = e_.steps[static_cast<std::size_t>(page_ - 1)];
        board->setHtml(BoardHtml(e_.start, step.after, &step));
        std::string text = step.sentence;
        if (step.depth > 0) text = FillTemplate(captionsplitdepth, {"", std::to_string(step.depth)}) + text;
        sentence->setText(ToQt(text));
    } else {
        board->setHtml(BoardHtml(e_.start, e_.final.sets, nullptr));
        sentence->setText(ToQt(EndLine(e_)) + "\n" + ToQt(DifficultyLine(e_)));
    }
    first->setEnabled(page_ > 0);
    previous->setEnabled(page_ > 0);
    next->setEnabled(page_ < PageCount() - 1);
    last->setEnabled(page_ < PageCount() - 1);
}

void ExplainCommand(TForm1& form, const std::function<void(TExplainDialog&)>& run) {
    // The problem pane and the condition box go through the reader and the
    // checks on a window of their own: the last solve's list stays as it is.
    std::vector<std::string> lines;
    for (int i = 0; i < form.LineCount(memo::Memo1); ++i) lines.push_back(form.Line(memo::Memo1, i));
    const std::string condition = form.Text(memo::Memo4);
    explanation e;
    std::vector<std::string> refused;
    bool explained = false;
    {
        isolatedsolves scope;
        explained = ExplainProblemLines(lines, condition, e, {});
        if (!explained) {
            // The reasons are copied out before the closing brace, since scope and its window
            // cannot be reached after it.
            refused = scope.Window().Lines(memo::Memo3);
            if (!app.puzzle.columnerrors.empty()) refused.push_back(app.puzzle.columnerrors);
        }
    }
    if (!explained) {
        std::string message = msgexplainrefused;
        for (const std::string& line : refused) message += "\n" + line;
        form.ShowMessage(message);
        return;
    }
    // e is moved from here and must not be read again. The dialog lives on the stack, so run must
    // not keep the reference it gets.
    TExplainDialog dialog(std::move(e), &form);
    if (run) run(dialog);
    else dialog.exec();
}

void AddExplainAction(TForm1& form, QMenu* menu) {
    QAction* action = menu->addAction(ToQt(captionexplainmenu));
    action->setObjectName("Explain1");
    // Not while a solve runs: the explanation reads the panes through the
    // solve's own reader.
    QObject::connect(action, &QAction::triggered, &form, [&form] {
        // Checked at each click, since the entry itself stays enabled during a solve.
        if (!app.solving) ExplainCommand(form);
    });
}
