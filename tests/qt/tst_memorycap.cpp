// The main window when the memory left for the solution list runs out in the
// middle of a solve: the result pane says the list was cut, the solutions
// found are browsable, and the window is idle again, with no message box.
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "core/appstate.h"
#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/textpane.h"

class tst_memorycap : public QObject {
    Q_OBJECT

private slots:
    void listCutReturnsTheWindowToIdle();
};

void tst_memorycap::listCutReturnsTheWindowToIdle() {
    windowfixture w;
    w.fake.memoryheadroom = 500 * 9;  // room for five hundred records of one word each
    w.Type(w.form->Memo1, "*****\n**\n*******");
    w.Click(1);

    const QStringList result = w.Lines(memo::Memo3);
    QCOMPARE(result.size(), 4);
    QCOMPARE(result[1], Q(msglistcut));
    QCOMPARE(result[2], "500" + Q(msgsolutioncount));
    QVERIFY(result[3].startsWith(Q(msgtimingprefix)));
    QVERIFY(w.messages.isEmpty());
    QVERIFY(w.form->ProgressBar1->isHidden());
    QString enabled;
    for (int b = 1; b <= buttoncount; ++b) enabled += w.form->Button(b)->isEnabled() ? '1' : '0';
    QCOMPARE(enabled, QString("111001111110"));

    w.Click(7);  // 最後
    QCOMPARE(w.Text(memo::Memo5) + "/" + w.Text(memo::Memo8), QString("500/500"));
}

QTEST_MAIN(tst_memorycap)
#include "tst_memorycap.moc"
