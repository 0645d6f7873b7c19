// The report saved from the window: Abort pressed while a long report is
// written stops it, the old file stays as it was and the buttons come back.
#include <QPushButton>
#include <QTest>
#include <QDir>
#include <QTemporaryDir>

#include "core/appstate.h"
#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/textpane.h"
#include "support/filebytes.h"

class tst_savereport : public QObject {
    Q_OBJECT

private slots:
    void abortDuringASaveKeepsTheOldFile_data();
    void abortDuringASaveKeepsTheOldFile();
};

void tst_savereport::abortDuringASaveKeepsTheOldFile_data() {
    QTest::addColumn<int>("mode");  // RadioGroup2: 0 "追加", 1 "上書"
    QTest::newRow("appended") << 0;
    QTest::newRow("replaced") << 1;
}

void tst_savereport::abortDuringASaveKeepsTheOldFile() {
    QFETCH(int, mode);
    windowfixture w;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("report.txt").toStdString();
    const std::string old = "the old report\r\n";
    WriteBytes(path, old);

    // "***" x "**" = "****" in three lines: a report of about a megabyte.
    w.Type(w.form->Memo1, "***\n**\n****");
    w.Click(1);
    QVERIFY(app.solutioncount > 10000);
    w.form->SetRadioItem(radiogroup::RadioGroup2, mode);

    bool onlyabort = false;
    w.WhenDuring([] { return app.reportsolutionswritten > 0; },
                 [&] {
                     onlyabort = !w.form->Button(1)->isEnabled() && !w.form->Button(10)->isEnabled() &&
                                 w.form->Button(12)->isEnabled();
                     w.Click(12);
                 });
    w.saveanswers.push_back(QString::fromStdString(path));
    w.Click(10);

    QVERIFY(onlyabort);
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(w.messages, QStringList({Q(msgsaveaborted) + ": " + QString::fromStdString(path)}));
    QVERIFY(w.form->Button(1)->isEnabled());
    QVERIFY(w.form->Button(10)->isEnabled());
    QVERIFY(!w.form->Button(12)->isEnabled());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"report.txt"}));
}

QTEST_MAIN(tst_savereport)
#include "tst_savereport.moc"
