// The panes, the fonts, the file commands through injected dialogs, the
// analyses, the About box and the help window.
#include <QDialog>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include "core/appstate.h"
#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/aboutbox.h"
#include "shell/qt/textpane.h"

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // Opened without the Text flag, so line ends arrive as stored and files can be compared byte
    // for byte.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Where the right end of a line's text lies in the pane, in pixels.
qreal RightEnd(textpane* pane, int line) {
    // Lines are text blocks counted from 0. The caret is put at the end of the block, so trailing
    // blanks count as part of the row, and its position is measured from the left edge of the
    // viewport.
    QTextBlock block = pane->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    return pane->cursorRect(cursor).left();
}

}  // namespace

// The tests drive the window through its buttons, menu actions and pane methods. File dialogs are
// answered from the fixture's lists, and message boxes end up in w.messages, where a test can
// check for them or for their absence.
class tst_panes : public QObject {
    Q_OBJECT

private slots:
    void fullWidthCellIsTwoHalfWidthCells();
    void typedRowsStayRightAlignedAndLineUp();
    void appendedLinesComeBackAsAppended();
    void scrollingCountsLinesOfText();
    void progressBarStepsAndWrapsToItsMinimum();
    void loadAndSaveGoThroughTheDialogs();
    void reportAndAnalysisAfterSeveralSolutions();
    void aboutBoxShowsAndCloses();
    void helpOpensOnTheContentsPage();
};

void tst_panes::fullWidthCellIsTwoHalfWidthCells() {
    windowfixture w;
    for (QWidget* pane : {static_cast<QWidget*>(w.form->Memo1), static_cast<QWidget*>(w.form->Memo2)}) {
        // Advances are fractional (7.5 px at 15 px); the layout uses them as they are.
        QFontMetricsF metrics(pane->font());
        qreal half = metrics.horizontalAdvance('0');
        // Guards the comparisons below: if every advance were 0, as with a font that failed to
        // load, they would all hold.
        QVERIFY(half > 0);
        // At a half-width advance of 7.5 this has to be exactly 15. Any difference would add up
        // along a row and push mixed rows out of their columns.
        QCOMPARE(metrics.horizontalAdvance(QString::fromUtf16(u"\uFF10")), 2 * half);  // ０
        QCOMPARE(metrics.horizontalAdvance(QString::fromUtf16(u"\uFF0A")), 2 * half);  // ＊
        QCOMPARE(metrics.horizontalAdvance("*"), half);
        QCOMPARE(metrics.horizontalAdvance(" "), half);
    }
}

// Rows typed one after the other end in the same column; a row with k
// trailing blanks ends exactly k half-width cells further left.
void tst_panes::typedRowsStayRightAlignedAndLineUp() {
    windowfixture w;
    textpane* pane = w.form->Memo1;
    // The first row is full-width and the others half-width, and the fourth ends in a blank, so
    // the common right edge is tested across both widths and with a trailing blank.
    w.Type(pane, QString::fromUtf16(u"\uFF0A\uFF0A\uFF17") + "\n2*\n7**\n**4 \n*3*2");
    qreal half = QFontMetricsF(pane->font()).horizontalAdvance('0');
    qreal right = RightEnd(pane, 0);
    // Rows that merely end at the same place could do so anywhere; this also demands that the
    // place is less than one full-width cell from the viewport's right edge.
    QVERIFY(right > pane->viewport()->width() - 2 * half);
    QCOMPARE(RightEnd(pane, 1), right);
    QCOMPARE(RightEnd(pane, 2), right);
    QCOMPARE(RightEnd(pane, 3), right);  // the caret stands after the blank
    QCOMPARE(RightEnd(pane, 4), right);
    QTextCursor afterfour(pane->document()->findBlockByNumber(3));
    // Three steps from the start of "**4 " put the caret between the 4 and the blank, one
    // half-width cell left of the common edge.
    afterfour.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    QVERIFY(qAbs(pane->cursorRect(afterfour).left() - (right - half)) <= 1);  // caret rects are whole pixels
}

void tst_panes::appendedLinesComeBackAsAppended() {
    windowfixture w;
    // The literal is split before the 2 because a hex escape takes every hex digit that follows:
    // unsplit, \x50 and 2 would be read as one escape. Empty lines stand first, in the middle and
    // last, where they are most easily lost.
    const std::vector<std::string> lines = {"", "\x82\x50" "2", "", " x ", ""};  // "", "１2", ...
    for (memo m : {memo::Memo3, memo::Memo6}) {
        for (const std::string& line : lines) w.form->AppendLine(m, line);
        QCOMPARE(w.form->LineCount(m), int(lines.size()));
        for (int i = 0; i < int(lines.size()); ++i) QCOMPARE(w.form->Line(m, i), lines[i]);
        // Line ends stand between lines, not after them: five lines give four \r\n. The first pair
        // follows the empty first line, and nothing follows the last pair because the last line is
        // empty.
        QCOMPARE(w.form->Text(m), std::string("\r\n\x82\x50" "2\r\n\r\n x \r\n"));
    }
    w.form->SetText(memo::Memo6, "a\r\nb");
    QCOMPARE(w.form->LineCount(memo::Memo6), 2);
    w.form->Clear(memo::Memo6);
    // A QTextDocument keeps one block even when it is empty, so the block count alone would give 1
    // here. A cleared pane has to count 0, while a single appended empty line counts 1.
    QCOMPARE(w.form->LineCount(memo::Memo6), 0);
}

// Appending brings the end into view; scrolling up is counted in lines of
// text, also in a pane that wraps long lines.
void tst_panes::scrollingCountsLinesOfText() {
    windowfixture w;
    for (int i = 0; i < 30; ++i) w.form->AppendLine(memo::Memo3, std::string(i == 3 ? 120 : 5, 'a' + i % 26));
    int first = w.form->FirstVisibleLine(memo::Memo3);
    QVERIFY(first > 20);
    w.form->ScrollUp(memo::Memo3, 2);
    QCOMPARE(w.form->FirstVisibleLine(memo::Memo3), first - 2);
    w.form->ScrollUp(memo::Memo3, first - 4);  // below the wrapped line 3
    QCOMPARE(w.form->FirstVisibleLine(memo::Memo3), 2);
    ScrollToFirstLine(*w.form, memo::Memo3);
    QCOMPARE(w.form->FirstVisibleLine(memo::Memo3), 0);
}

void tst_panes::progressBarStepsAndWrapsToItsMinimum() {
    windowfixture w;
    QProgressBar* bar = w.form->ProgressBar1;
    // Range 0 to 10 in steps of 4: the position goes 0, 4, 8, and the next step would leave the
    // range.
    w.form->SetProgressRange(0, 10, 4);
    w.form->SetProgressPosition(0);
    w.form->StepProgress();
    w.form->StepProgress();
    QCOMPARE(bar->value(), 8);
    w.form->StepProgress();  // 12 is past the end
    QCOMPARE(bar->value(), 0);
    w.form->ShowProgress(true);
    QVERIFY(bar->isVisible());
    w.form->ShowProgress(false);
    QVERIFY(bar->isHidden());
}

void tst_panes::loadAndSaveGoThroughTheDialogs() {
    windowfixture w;
    QTemporaryDir dir;
    const QString sample = KELV_SAMPLES "/masks.txt";
    w.openanswers = {sample};
    w.Click(8);  // 問題読込
    QVERIFY(w.form->LineCount(memo::Memo1) >= 3);
    QVERIFY(w.form->LineCount(memo::Memo6) >= 1);
    // This 4 comes from the sample file. It serves below as the sign that a cancelled or failed
    // load has left the problem alone.
    QCOMPARE(w.Text(memo::Memo4), QString("4"));
    QCOMPARE(w.form->focusWidget(), static_cast<QWidget*>(w.form->Memo1));

    const QString copy = dir.filePath("copy.txt");
    w.saveanswers = {copy};
    w.Click(9);  // 問題保存
    // Loading and saving without an edit has to reproduce the file exactly, line ends included.
    QCOMPARE(FileBytes(copy), FileBytes(sample));

    w.openanswers = {""};  // cancelled: nothing changes
    w.Click(8);
    QCOMPARE(w.Text(memo::Memo4), QString("4"));
    w.openanswers = {dir.filePath("missing.txt")};
    w.Click(8);
    // Exactly one message also proves that the load, the save and the cancelled dialog before it
    // raised none.
    QCOMPARE(w.messages, QStringList({Q(msgcannotopeninput)}));
    QCOMPARE(w.Text(memo::Memo4), QString("4"));
}

void tst_panes::reportAndAnalysisAfterSeveralSolutions() {
    windowfixture w;
    QTemporaryDir dir;
    w.Type(w.form->Memo1, severalpuzzle);
    w.Click(1);

    const QString report = dir.filePath("report.txt");
    w.saveanswers = {report};
    w.Click(10);  // 結果保存
    QByteArray bytes = FileBytes(report);
    QVERIFY(bytes.contains(reporttitle));
    QVERIFY(bytes.contains(reportsignature));
    // The marker appears once for each solution, so the count matches the 15 that this puzzle has.
    QCOMPARE(bytes.count(reportsolution), 15);

    int before = w.form->LineCount(memo::Memo3);
    w.Click(11);  // 一意解
    QStringList result = w.Lines(memo::Memo3);
    QVERIFY(result.size() > before);
    // The analysis can report in either of two forms, and the test accepts both.
    QVERIFY(result.contains(Q(msgconditionheader)) || result.contains(Q(msgrevealheader)));
    // Appending scrolls a pane to its end, so the command has to go back to the top after its last
    // line.
    QCOMPARE(w.form->FirstVisibleLine(memo::Memo3), 0);
    QVERIFY(w.messages.isEmpty());
}

void tst_panes::aboutBoxShowsAndCloses() {
    windowfixture w;
    TAboutBox* box = w.form->AboutBox;
    QVERIFY(box->isHidden());
    bool shown = false;
    // Queued before the menu action, because trigger() does not return until the modal box is
    // closed. The box's own event loop runs this, notes that the box is up and then presses OK;
    // without it the test would hang.
    QTimer::singleShot(0, box, [&] {
        shown = box->isVisible() && QApplication::activeModalWidget() == box;
        QTest::mouseClick(box->OKButton, Qt::LeftButton);
    });
    w.form->N1->trigger();  // Help > バージョン情報
    QVERIFY(shown);
    QVERIFY(box->isHidden());
    QCOMPARE(box->result(), int(QDialog::Accepted));
    QCOMPARE(box->windowTitle(), Q(captionabout));
    QCOMPARE(box->size(), QSize(298, 213));
    QCOMPARE(box->ProductName->text(), Q(captionmain));
    QCOMPARE(box->Version->text(), QString("Version 1.1"));
    QVERIFY(box->OKButton->isDefault());
}

void tst_panes::helpOpensOnTheContentsPage() {
    windowfixture w;
    w.form->Help1->trigger();  // Help > Help
    QVERIFY(w.form->helpwindow && w.form->helpwindow->isVisible());
    QCOMPARE(w.form->helpbrowser->source(), QUrl("qrc:/help/KELVAtro.html"));
    QString text = w.form->helpbrowser->toPlainText();
    QVERIFY(text.contains(Q(captionmain)));
    // The help text has to name these commands exactly as the buttons do, so a changed caption
    // needs the same change in the help page.
    for (const char* button : {captionsolve, captionabort, captionload, captionsave, captionreport, captionunique,
                               captionclear, captionquit})
        QVERIFY2(text.contains(Q(button)), button);
    // The help is a window of its own, and closing the main window has to take it along.
    w.form->close();
    QVERIFY(!w.form->helpwindow->isVisible());
}

QTEST_MAIN(tst_panes)
#include "tst_panes.moc"
