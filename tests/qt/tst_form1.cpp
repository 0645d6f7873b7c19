// The main window driven as a user drives it: key presses into the panes and
// mouse clicks on the buttons, on the offscreen platform with a fake clock.
#include <QButtonGroup>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "core/appstate.h"
#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/textpane.h"

namespace {

// Runs solves, browsing, abort, clear and quit through the window and checks the panes, the
// enabled buttons and the shared app state after each. A test types a puzzle into Memo1 and clicks
// button 1, which returns only when the search has ended. Anything that must happen during a
// search is therefore registered with WhenDuring beforehand and runs nested inside that click.
// Solutions stay in app after a solve, and the browsing buttons read them from there.
constexpr memo allmemos[] = {memo::Memo1, memo::Memo2, memo::Memo3, memo::Memo4,
                             memo::Memo5, memo::Memo6, memo::Memo7, memo::Memo8};

// Which of Button1 .. Button12 are enabled, as a string of 0 and 1.
QString EnabledButtons(TForm1& form) {
    // The character at index i belongs to button i + 1, so "111000011000" means that 1, 2, 3, 8
    // and 9 are enabled.
    QString state;
    for (int b = 1; b <= buttoncount; ++b) state += form.Button(b)->isEnabled() ? '1' : '0';
    return state;
}

}  // namespace

class tst_form1 : public QObject {
    Q_OBJECT

private slots:
    void startsIdleAndEmpty();
    void typedPuzzleIsSolved();
    void severalSolutionsAreBrowsed();
    void abortStopsALongSearch();
    void clearEmptiesPanesButKeepsBrowsing();
    void closingDuringASearchEndsTheSearchAndTheWindow_data();
    void closingDuringASearchEndsTheSearchAndTheWindow();
    void quitEmptiesTheListAndCloses();
};

void tst_form1::startsIdleAndEmpty() {
    windowfixture w;
    TForm1& form = *w.form;
    QCOMPARE(form.windowTitle(), Q(captionmain));
    QCOMPARE(EnabledButtons(form), QString("111000011000"));
    QVERIFY(form.ProgressBar1->isHidden());
    for (memo m : allmemos) QCOMPARE(form.LineCount(m), 0);
    QCOMPARE(form.RadioGroup1->checkedId(), 0);
    QCOMPARE(form.RadioGroup2->checkedId(), 0);
    QCOMPARE(form.focusWidget(), static_cast<QWidget*>(form.Memo1));
    // 10 to the 18th is the largest power of ten that a signed 64-bit integer can hold, so this
    // checks the table at its far end.
    QCOMPARE(app.tenpowers[18], 1000000000000000000LL);
    // A fixed border: the window cannot be resized or maximised.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.centralWidget()->size(), QSize(544, 442));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
}

void tst_form1::typedPuzzleIsSolved() {
    windowfixture w;
    // The first row typed in full-width characters: ＊＊７.
    w.Type(w.form->Memo1, QString::fromUtf16(u"\uFF0A\uFF0A\uFF17") + uniquepuzzle.mid(3));
    w.Click(1);

    QStringList result = w.Lines(memo::Memo3);
    QCOMPARE(result.size(), 3);
    QCOMPARE(result[0], Q(w.fake.datetime + msgstarted));
    QCOMPARE(result[1], Q(msgunique));
    // The start line can be compared whole because the clock is fake; of the timing line only the
    // fixed beginning is checked.
    QVERIFY2(result[2].startsWith(Q(msgtimingprefix)), qPrintable(result[2]));
    // 127 x 6 = 762 and 127 x 2 = 254, the latter standing one place to the left, so the sum is
    // 762 + 2540 = 3302.
    QCOMPARE(w.Lines(memo::Memo2), QStringList({"127", "X  26", "------", "762", "254 ", "-------", "3302"}));
    QCOMPARE(w.Text(memo::Memo5), QString("1"));
    QCOMPARE(w.Text(memo::Memo8), QString("1"));
    QCOMPARE(w.Text(memo::Memo7), QString("0"));
    // One solution: no browsing, no analysis, Abort off; the report can be saved.
    QCOMPARE(EnabledButtons(*w.form), QString("111000011100"));
    QVERIFY(w.form->ProgressBar1->isHidden());
    QCOMPARE(w.fake.beeps, 1);
    QVERIFY(w.messages.isEmpty());
}

void tst_form1::severalSolutionsAreBrowsed() {
    windowfixture w;
    QTest::mouseClick(w.form->RadioGroup1->button(1), Qt::LeftButton);  // 終了音: 無
    w.Type(w.form->Memo1, severalpuzzle);
    w.Click(1);

    QCOMPARE(w.Lines(memo::Memo3).value(1), "15" + Q(msgsolutioncount));
    QCOMPARE(w.fake.beeps, 0);
    // Buttons 4 and 5 are off because the first of the 15 solutions is shown and nothing lies
    // before it; 6 and 7 lead onwards.
    QCOMPARE(EnabledButtons(*w.form), QString("111001111110"));
    QCOMPARE(w.Text(memo::Memo5) + "/" + w.Text(memo::Memo8), QString("1/15"));

    w.Click(6);  // 後
    QCOMPARE(w.Text(memo::Memo5), QString("2"));
    // mid(3, 4) picks out buttons 4 to 7, the browsing ones. In the middle of the list all four
    // are on; at either end the two that lead past it go off.
    QCOMPARE(EnabledButtons(*w.form).mid(3, 4), QString("1111"));
    // Kept for the end of the round trip 2, 15, 14, 1, 2, where the same solution must be drawn
    // again.
    QStringList second = w.Lines(memo::Memo2);
    w.Click(7);  // 最後
    QCOMPARE(w.Text(memo::Memo5), QString("15"));
    QCOMPARE(EnabledButtons(*w.form).mid(3, 4), QString("1100"));
    w.Click(5);  // 前
    QCOMPARE(w.Text(memo::Memo5), QString("14"));
    w.Click(4);  // 先頭
    QCOMPARE(w.Text(memo::Memo5), QString("1"));
    QCOMPARE(EnabledButtons(*w.form).mid(3, 4), QString("0011"));
    w.Click(6);
    QCOMPARE(w.Lines(memo::Memo2), second);
    // Every shown solution is a true multiplication: factors times each other.
    QStringList rows = w.Lines(memo::Memo2);
    // mid(3) skips the multiplication sign and its two spaces, as in "X  26".
    qlonglong a = rows.first().toLongLong(), b = rows[1].mid(3).toLongLong();
    QCOMPARE(rows.last().toLongLong(), a * b);
}

void tst_form1::abortStopsALongSearch() {
    windowfixture w;
    app.gate.pumpinterval = 64;
    w.Type(w.form->Memo1, longpuzzle);
    bool barshown = false, buttonsdisabled = false, busy = false;
    // The action runs inside Click(1) while the search is still on the stack. It records the state
    // first and clicks Abort last, since the click may change what is being recorded.
    w.WhenDuring([] { return app.solutioncount >= 3; },
                 [&] {
                     barshown = w.form->ProgressBar1->isVisible();
                     busy = QApplication::overrideCursor() &&
                            QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                     buttonsdisabled = EnabledButtons(*w.form) == "000000000001";
                     w.Click(12);
                 });
    w.Click(1);

    QVERIFY(barshown);
    QVERIFY(buttonsdisabled);
    QVERIFY(busy);
    QStringList result = w.Lines(memo::Memo3);
    // One line more than a finished solve leaves: start, abort notice, count and timing.
    QCOMPARE(result.size(), 4);
    QCOMPARE(result[1], Q(msgaborted));
    int found = app.solutioncount;
    // Not an exact number, because the search may find more between the condition and its stop.
    // The panes below must agree with whatever was found.
    QVERIFY(found >= 3);
    QCOMPARE(result[2], QString::number(found) + Q(msgsolutioncount));
    QVERIFY(result[3].startsWith(Q(msgtimingprefix)));
    QCOMPARE(w.Text(memo::Memo8), QString::number(found));
    // The same buttons as after a complete search: what was found before the abort can be browsed,
    // saved and analysed.
    QCOMPARE(EnabledButtons(*w.form), QString("111001111110"));
    QVERIFY(w.form->ProgressBar1->isHidden());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_form1::clearEmptiesPanesButKeepsBrowsing() {
    windowfixture w;
    w.Type(w.form->Memo1, severalpuzzle);
    w.Type(w.form->Memo4, "9");
    w.Type(w.form->Memo6, "note");
    w.Click(1);
    QTest::mouseClick(w.form->RadioGroup2->button(1), Qt::LeftButton);
    // Moves off the first solution, so that the return to number 1 after clearing is a real
    // change.
    w.Click(6);

    w.Click(2);  // 消去
    for (memo m : allmemos) QCOMPARE(w.form->LineCount(m), 0);
    QCOMPARE(w.form->RadioGroup2->checkedId(), 0);
    QCOMPARE(w.form->focusWidget(), static_cast<QWidget*>(w.form->Memo1));
    // With no solution on show, all four browsing buttons are on, while report and analysis (10
    // and 11) are off.
    QCOMPARE(EnabledButtons(*w.form), QString("111111111000"));

    w.Click(4);  // the list of the last solve (under * != 9) is still there
    QCOMPARE(w.Text(memo::Memo5) + "/" + w.Text(memo::Memo8), QString("1/12"));
    QCOMPARE(w.form->LineCount(memo::Memo2), 7);
}

void tst_form1::closingDuringASearchEndsTheSearchAndTheWindow_data() {
    QTest::addColumn<int>("route");
    QTest::newRow("close box") << 0;
    QTest::newRow("File > Exit") << 1;
}

void tst_form1::closingDuringASearchEndsTheSearchAndTheWindow() {
    QFETCH(int, route);
    windowfixture w;
    app.gate.pumpinterval = 64;
    w.Type(w.form->Memo1, longpuzzle);
    bool stillopen = false;
    w.WhenDuring([] { return app.solutioncount >= 1; },
                 [&] {
                     // Both routes only request the close here. The window can go once the search
                     // below on the stack has returned, so it is checked as open now and as gone
                     // after the click.
                     if (route == 0)
                         w.form->close();
                     else
                         w.form->Exit1->trigger();
                     stillopen = w.form->isVisible();  // not while the search unwinds
                 });
    w.Click(1);

    QVERIFY(stillopen);
    QVERIFY(!w.form->isVisible());
    QVERIFY(!app.solving);
    QVERIFY(w.Lines(memo::Memo3).contains(Q(msgaborted)));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_form1::quitEmptiesTheListAndCloses() {
    windowfixture w;
    w.Type(w.form->Memo1, severalpuzzle);
    w.Click(1);
    w.Click(3);  // 終了
    QVERIFY(!w.form->isVisible());
    // Clear keeps the solutions for browsing, but quitting must release them. The braces give the
    // zero the type of size(), as QCOMPARE wants both sides alike.
    QCOMPARE(app.solutions.records.size(), std::size_t{0});
}

QTEST_MAIN(tst_form1)
#include "tst_form1.moc"
