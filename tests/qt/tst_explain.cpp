// File > 解説…: the dialog walks the explanation of the problem pane's puzzle
// step by step, the multiplication filling in and the step's cells marked;
// a puzzle the reader refuses gets a message instead. With KELV_SHOTS_DIR
// set, two pages of the dialog are saved there as PNG files.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "core/appstate.h"
#include "logic/logictexts.h"
#include "qtfixture.h"
#include "shell/qt/explaindialog.h"
#include "shell/qt/textpane.h"

class tst_explain : public QObject {
    Q_OBJECT

private slots:
    void menuItemOpensTheDialogOnThePuzzle();
    void stepsFillTheMultiplicationIn();
    void aSplitIsShownAsABranch();
    void aRefusedPuzzleGetsAMessage();
};

namespace {

void TypePuzzle(windowfixture& w, const QString& lines) {
    w.form->Memo1->setPlainText(lines);
}

const QString smallpuzzle = "***\n*5\n22**\n**** \n2011*";

}  // namespace

void tst_explain::menuItemOpensTheDialogOnThePuzzle() {
    windowfixture w;
    TypePuzzle(w, smallpuzzle);
    QAction* action = w.form->findChild<QAction*>("Explain1");
    QVERIFY(action);
    QCOMPARE(action->text(), Q(captionexplainmenu));
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<TExplainDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->Page(), 0);
        QVERIFY(dialog->board->toPlainText().contains("2011*"));
        dialog->close->click();
    });
    action->trigger();
    QVERIFY(seen);
    // The last solve's state is left alone.
    QCOMPARE(app.solutioncount, 0);
}

void tst_explain::stepsFillTheMultiplicationIn() {
    windowfixture w;
    TypePuzzle(w, smallpuzzle);
    ExplainCommand(*w.form, [](TExplainDialog& dialog) {
        dialog.show();
        QVERIFY(!dialog.previous->isEnabled());
        QVERIFY(dialog.board->toPlainText().contains("***"));
        // Walk to the step that fixes the multiplicand's first digit.
        const QString wanted = Q(txtmultiplicand) + Q(txtof) + Q(txtplace2) + Q(txtis) + "4";
        while (!dialog.sentence->text().contains(wanted) && dialog.next->isEnabled()) QTest::mouseClick(dialog.next, Qt::LeftButton);
        QVERIFY2(dialog.sentence->text().contains(wanted), qPrintable(dialog.sentence->text()));
        QVERIFY(dialog.board->toPlainText().contains("4**"));
        QVERIFY(dialog.board->toHtml().contains("#c00000"));  // the narrowed cell is marked
        const QByteArray shots = qgetenv("KELV_SHOTS_DIR");
        if (!shots.isEmpty()) QVERIFY(dialog.grab().save(QString::fromLocal8Bit(shots) + "/explain-step.png"));
        QTest::mouseClick(dialog.last, Qt::LeftButton);
        QCOMPARE(dialog.Page(), dialog.PageCount() - 1);
        QVERIFY(dialog.board->toPlainText().contains("20115"));
        QVERIFY(dialog.sentence->text().contains(Q(sndone)));
        QVERIFY(!dialog.next->isEnabled());
        QTest::mouseClick(dialog.first, Qt::LeftButton);
        QCOMPARE(dialog.Page(), 0);
    });
}

// A square by masks needs a case split: the dialog shows the branch's steps
// one level deeper and the refutation that ends it.
void tst_explain::aSplitIsShownAsABranch() {
    windowfixture w;
    TypePuzzle(w, "AB\nAB\n**B\n*** \n**AB");
    ExplainCommand(*w.form, [](TExplainDialog& dialog) {
        dialog.show();
        const QString depth = Q(FillTemplate(captionsplitdepth, {"", "1"}));
        while (!dialog.sentence->text().startsWith(depth) && dialog.next->isEnabled()) QTest::mouseClick(dialog.next, Qt::LeftButton);
        QVERIFY(dialog.sentence->text().startsWith(depth));
        // The branch's last step breaks a cell; the page after it refutes the assumption.
        while (dialog.sentence->text().startsWith(depth) && dialog.next->isEnabled()) QTest::mouseClick(dialog.next, Qt::LeftButton);
        QTest::mouseClick(dialog.previous, Qt::LeftButton);
        const QByteArray shots = qgetenv("KELV_SHOTS_DIR");
        if (!shots.isEmpty()) QVERIFY(dialog.grab().save(QString::fromLocal8Bit(shots) + "/explain-split.png"));
        QTest::mouseClick(dialog.next, Qt::LeftButton);
        const QString refuted = Q(FillTemplate(snrefuted, {"", std::string(txtletter) + "B", "5"}));
        QCOMPARE(dialog.sentence->text(), refuted);
    });
}

void tst_explain::aRefusedPuzzleGetsAMessage() {
    windowfixture w;
    TypePuzzle(w, "12\n3");
    bool opened = false;
    ExplainCommand(*w.form, [&opened](TExplainDialog&) { opened = true; });
    QVERIFY(!opened);
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.messages[0].startsWith(Q(msgexplainrefused)));
}

QTEST_MAIN(tst_explain)
#include "tst_explain.moc"
