// The window from the keyboard: output panes that take no typing, the 番目
// box as a go-to, Enter on a focused button and the commands' shortcuts.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/appstate.h"
#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/textpane.h"

namespace {

// The solution pane as the browse buttons show solution `number`.
QStringList BrowsedTo(windowfixture& w, int number) {
    // Clicks on 4 and 6 move the window's own position: number 3 takes one click on 4 and two on
    // 6. What the pane showed before is gone when this returns.
    w.Click(4);
    for (int i = 1; i < number; ++i) w.Click(6);
    return w.Lines(memo::Memo2);
}

// Leaves the window at solution 1 of 15. The tests below use these numbers as their fixed points:
// 1 is where a refused go-to stays, and 15 is the end of the list.
void Solved(windowfixture& w) {
    w.Type(w.form->Memo1, severalpuzzle);
    w.Click(1);
    QCOMPARE(w.Text(memo::Memo8), QString("15"));
}

}  // namespace

// Qt Test runs each private slot as a test and feeds a slot from its namesake ending in _data,
// once per row. Every test builds its own windowfixture, so the window's contents never carry over
// from one test or row to the next.
class tst_keyboard : public QObject {
    Q_OBJECT

private slots:
    void outputPanesTakeNoTyping();
    void goToBox_data();
    void goToBox();
    void goToTextLeftWithoutEnterGoesBack();
    void shortcutsRunTheirCommands_data();
    void shortcutsRunTheirCommands();
    void escapeAbortsASearch();
    void enterPressesTheFocusedButton();
    void captionsStayAsTheyAre();
};

void tst_keyboard::outputPanesTakeNoTyping() {
    windowfixture w;
    Solved(w);
    for (memo m : {memo::Memo2, memo::Memo3, memo::Memo7, memo::Memo8}) {
        const QStringList before = w.Lines(m);
        QWidget* widget = w.form->MemoWidget(m);
        widget->setFocus();
        // A digit, a line break, Backspace and Delete cover both adding and removing text. The
        // comparison with the lines read beforehand catches a pane that takes any of them.
        w.Type(widget, "9\n");
        QTest::keyClick(widget, Qt::Key_Backspace);
        QTest::keyClick(widget, Qt::Key_Delete);
        QCOMPARE(w.Lines(m), before);
    }
    // The problem pane still takes typing.
    w.Type(w.form->Memo1, "1");
    // The puzzle's last row is 2*** and the caret still stands behind it, so the typed 1 turns
    // that row into 2***1.
    QCOMPARE(w.Lines(memo::Memo1).last(), QString("2***1"));
}

void tst_keyboard::goToBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");  // the solution shown afterwards
    QTest::addColumn<int>("beeps");  // alert sounds of the go-to
    QTest::newRow("a number") << "7" << 7 << 0;
    QTest::newRow("the last") << "15" << 15 << 0;
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << 12 << 0;
    QTest::newRow("with blanks") << " 3 " << 3 << 0;
    // Refused input is expected to beep once and leave solution 1, where the solve had put the
    // window. That is why the shown column holds 1 in this row and the ones below.
    QTest::newRow("zero") << "0" << 1 << 1;
    QTest::newRow("past the last") << "16" << 1 << 1;
    // Larger than a 32-bit int can hold, so the conversion itself fails; the outcome has to be the
    // same as for 16.
    QTest::newRow("a huge number") << "99999999999" << 1 << 1;
    QTest::newRow("not a number") << "x" << 1 << 1;
    QTest::newRow("empty") << "" << 1 << 1;
}

void tst_keyboard::goToBox() {
    QFETCH(QString, typed);
    QFETCH(int, shown);
    QFETCH(int, beeps);
    windowfixture w;
    Solved(w);
    // Only the difference is compared later, so beeps from typing the puzzle or solving it do not
    // count.
    const int beepsbefore = w.fake.beeps;
    QLineEdit* box = w.form->Memo5;
    box->setFocus();
    // The box already shows the current number. It is emptied first so that the typed text stands
    // alone, and so that the row "empty" presses Enter on a box with nothing in it.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    w.Type(box, typed + "\n");
    QCOMPARE(w.fake.beeps - beepsbefore, beeps);
    // The box is rewritten in plain digits: both １２ and " 3 " lose their typed form and come back
    // as 12 and 3, and refused text gives way to 1.
    QCOMPARE(w.Text(memo::Memo5), QString::number(shown));
    QCOMPARE(w.Text(memo::Memo8), QString("15"));
    // Read before BrowsedTo is called, because its clicks replace what the go-to brought into the
    // pane.
    const QStringList pane = w.Lines(memo::Memo2);
    QCOMPARE(pane, BrowsedTo(w, shown));
    // The browse buttons follow the solution gone to.
    if (shown == 15) QVERIFY(!w.form->Button(6)->isEnabled() && w.form->Button(5)->isEnabled());
}

void tst_keyboard::goToTextLeftWithoutEnterGoesBack() {
    windowfixture w;
    Solved(w);
    // Moving on to solution 2 first makes the restored number differ from the 1 that a fresh solve
    // shows.
    w.Click(6);
    QLineEdit* box = w.form->Memo5;
    box->setFocus();
    w.Type(box, "7");
    // Taking the focus away is the step under test: without Enter the typed 7 is dropped and the
    // box returns to 2.
    w.form->Memo1->setFocus();
    QCOMPARE(w.Text(memo::Memo5), QString("2"));
    QCOMPARE(w.Lines(memo::Memo2), BrowsedTo(w, 2));
}

void tst_keyboard::shortcutsRunTheirCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");  // the 番目 box afterwards, from solution 2
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << "3";
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << int(Qt::NoModifier) << "1";
    QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier) << "3";
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << "1";
    QTest::newRow("Alt+End") << int(Qt::Key_End) << int(Qt::AltModifier) << "15";
    QTest::newRow("Alt+Home") << int(Qt::Key_Home) << int(Qt::AltModifier) << "1";
    // Solve again: the list starts over at solution 1.
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << "1";
    // Qt reports the main Return key and the keypad's Enter as two different keys, the latter with
    // KeypadModifier, so each needs a row of its own.
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << "1";
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << "1";
    // Clear empties the box.
    QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Qt::AltModifier) << "";
}

void tst_keyboard::shortcutsRunTheirCommands() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    windowfixture w;
    Solved(w);
    w.Click(6);
    // The key goes to the pane that accepts typing, where an editor would otherwise use PageDown
    // or Ctrl+Return itself. The command has to win over that.
    w.form->Memo1->setFocus();
    // With the result pane emptied, lines found there afterwards can only come from a new solve.
    // Browsing and clearing must leave it empty.
    w.form->Memo3->clear();
    QTest::keyClick(w.form->Memo1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.Text(memo::Memo5), shown);
    const bool solved = key == Qt::Key_F5 || key == Qt::Key_Return || key == Qt::Key_Enter;
    QCOMPARE(w.form->LineCount(memo::Memo3) > 0, solved);
    // Typing keys did not reach the problem pane.
    if (key != Qt::Key_C) QCOMPARE(w.Lines(memo::Memo1).size(), 5);
}

void tst_keyboard::escapeAbortsASearch() {
    windowfixture w;
    w.Type(w.form->Memo1, longpuzzle);
    // Set up before F5 is pressed, since the result is checked directly after that key press. The
    // condition waits for a first solution, so Escape arrives while the search is under way.
    w.WhenDuring([] { return app.solving && app.solutioncount > 0; },
                 [&w] { QTest::keyClick(w.form->Memo1, Qt::Key_Escape); });
    QTest::keyClick(w.form->Memo1, Qt::Key_F5);
    QVERIFY(w.Lines(memo::Memo3).contains(Q(msgaborted)));

    // The file shortcuts open their dialogs (answered "cancel" here).
    w.openanswers = {""};
    w.saveanswers = {""};
    QTest::keyClick(w.form->Memo1, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(w.form->Memo1, Qt::Key_S, Qt::ControlModifier);
    // Each dialog uses up its one prepared answer, so two empty lists show that both shortcuts got
    // as far as asking.
    QVERIFY(w.openanswers.empty() && w.saveanswers.empty());
}

void tst_keyboard::enterPressesTheFocusedButton() {
    windowfixture w;
    Solved(w);
    // Starts from solution 15, so that Enter on button 4 has a visible effect: the box goes from
    // 15 to 1.
    w.Click(7);
    QPushButton* first = w.form->Button(4);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(w.Text(memo::Memo5), QString("1"));
    QPushButton* next = w.form->Button(6);
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.Text(memo::Memo5), QString("2"));
    // A disabled button ignores Enter as it ignores clicks.
    w.Click(7);
    // Solution 15 has no successor, which disables button 6; the number therefore has to stay at
    // 15.
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Return);
    QCOMPARE(w.Text(memo::Memo5), QString("15"));
}

void tst_keyboard::captionsStayAsTheyAre() {
    windowfixture w;
    // Indexed by button number, which starts at 1, hence the null entry at 0. The loop runs up to
    // buttoncount, so a new button needs its caption here at the matching place.
    const char* captions[] = {nullptr,         captionsolve, captionclear, captionquit, captionfirst,
                              captionprevious, captionnext,  captionlast,  captionload, captionsave,
                              captionreport,   captionunique, captionabort};
    for (int b = 1; b <= buttoncount; ++b) {
        QCOMPARE(w.form->Button(b)->text(), Q(captions[b]));
        QVERIFY(!w.form->Button(b)->toolTip().isEmpty());  // the keys, shown where the caption has no room
    }
    QCOMPARE(w.form->Compose1->text(), Q(captioncomposemenu));
    QCOMPARE(w.form->N1->text(), Q(captionabout));
    QVERIFY(!w.form->Compose1->shortcut().isEmpty() && !w.form->N1->shortcut().isEmpty());
}

QTEST_MAIN(tst_keyboard)
#include "tst_keyboard.moc"
