// The window as a Linux desktop user meets it: counts shown whole, the
// keyboard focus after a solve, bytes that are no CP932 character kept
// through load and save, and Qt's own texts in Japanese.
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

#include "qtfixture.h"
#include "shell/qt/textpane.h"
#include "shell/qt/translations.h"
#include "shell/texts.h"

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// The width a line edit gives its text: the contents rectangle of its
// style, less the two pixels it keeps free at each side.
int TextRoom(QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - 4;
}

// Screenshots for the notes, written only when asked for.
void SaveShot(QWidget* widget, const char* name) {
    const QByteArray dir = qgetenv("KELV_SHOT_DIR");
    if (!dir.isEmpty()) widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name, "PNG");
}

}  // namespace

class tst_desktop : public QObject {
    Q_OBJECT

private slots:
    void countBoxesShowEveryDigit_data();
    void countBoxesShowEveryDigit();
    void solveGivesTheFocusBack_data();
    void solveGivesTheFocusBack();
    void loadThenSaveGivesBackEveryByte();
    void fullWidthConditionSurvivesTwoSaves();
    void utf8ProblemFileLoadsAsCp932();
    void qtTextsAreJapanese();
};

void tst_desktop::countBoxesShowEveryDigit_data() {
    QTest::addColumn<QString>("count");
    QTest::newRow("two digits") << "15";
    QTest::newRow("six digits") << "811661";
    QTest::newRow("seven digits") << "4575395";
    QTest::newRow("largest count") << "2147483647";
}

void tst_desktop::countBoxesShowEveryDigit() {
    QFETCH(QString, count);
    windowfixture w;
    w.form->SetText(memo::Memo5, count.toStdString());
    w.form->SetText(memo::Memo8, count.toStdString());
    for (QLineEdit* box : {w.form->Memo5, w.form->Memo8}) {
        QCOMPARE(box->geometry(), box == w.form->Memo5 ? QRect(368, 0, 41, 17) : QRect(448, 0, 41, 17));
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= TextRoom(box), qPrintable(box->text()));
        // A number that fits keeps the boxes' own size.
        if (box->text().size() <= 5) QCOMPARE(box->font().pixelSize(), 13);
    }
    QCOMPARE(w.Text(memo::Memo8), count);
    if (count.size() == 7) SaveShot(w.form.get(), "count-seven-digits.png");
}

void tst_desktop::solveGivesTheFocusBack_data() {
    QTest::addColumn<int>("start");  // 0 problem pane, 1 notes pane, 2 the Solve button by Tab
    QTest::newRow("problem pane") << 0;
    QTest::newRow("notes pane") << 1;
    QTest::newRow("Solve button") << 2;
}

void tst_desktop::solveGivesTheFocusBack() {
    QFETCH(int, start);
    windowfixture w;
    w.Type(w.form->Memo1, severalpuzzle);
    QWidget* const places[] = {w.form->Memo1, w.form->Memo6, w.form->Button(1)};
    QWidget* before = places[start];
    before->setFocus();
    if (start == 2)
        QTest::keyClick(before, Qt::Key_Space);  // a button pressed from the keyboard
    else
        w.Click(1);
    QCOMPARE(w.Lines(memo::Memo3).value(1), "15" + Q(msgsolutioncount));
    QCOMPARE(w.form->focusWidget(), before);
    // The next key goes where the user was, not into the condition box.
    QTest::keyClick(w.form->focusWidget(), Qt::Key_7);
    QCOMPARE(w.Text(memo::Memo4), QString());
}

// Bytes that are no CP932 character: 0x80, 0xA0, 0xFD to 0xFF, a lone lead
// byte at a line's end, a lead byte before a line end, and a code that
// decodes but would be written back as its twin (ED 40, NEC-selected IBM).
void tst_desktop::loadThenSaveGivesBackEveryByte() {
    windowfixture w;
    QTemporaryDir dir;
    const QByteArray original =
        "<!--comment\r\n"
        "odd \x80 \xA0 \xFD\xFE\xFF end\x82\r\n"
        "twin \xED\x40 and \x95\x5C\x83\x5C\r\n"
        "comment-->\r\n"
        "12\r\n"
        "1\x81\r\n"
        "12\r\n"
        "<!--JOUKEN!=\x82\r\n";
    const QString source = dir.filePath("odd.txt"), copy = dir.filePath("copy.txt");
    WriteBytes(source, original);
    w.openanswers = {source};
    w.Click(8);
    QVERIFY(w.messages.isEmpty());
    w.saveanswers = {copy};
    w.Click(9);
    QCOMPARE(FileBytes(copy), original);
}

// "１" in the condition box is saved as its two bytes; the file keeps one
// byte after the marker, so it loads as a lone 0x82, which a further save
// must write back as it came.
void tst_desktop::fullWidthConditionSurvivesTwoSaves() {
    windowfixture w;
    QTemporaryDir dir;
    w.Type(w.form->Memo1, "12\n3\n36");
    w.Type(w.form->Memo4, QString::fromUtf16(u"\uFF11"));
    const QString first = dir.filePath("first.txt"), second = dir.filePath("second.txt");
    w.saveanswers = {first};
    w.Click(9);
    QVERIFY(FileBytes(first).endsWith("<!--JOUKEN!=\x82\x50\r\n"));
    w.openanswers = {first};
    w.Click(8);
    w.saveanswers = {second};
    w.Click(9);
    QVERIFY2(FileBytes(second).endsWith("<!--JOUKEN!=\x82\r\n"), FileBytes(second).constData());
}

void tst_desktop::utf8ProblemFileLoadsAsCp932() {
    windowfixture w;
    QTemporaryDir dir;
    const QString path = dir.filePath("utf8.txt");
    WriteBytes(path, QString::fromUtf16(u"\uFF0A\uFF0A\uFF0A\n\uFF0A\uFF0A\n\uFF12\uFF0A\uFF0A\n"
                                        u"\uFF12\uFF11\uFF0A \n\uFF12\uFF0A\uFF0A\uFF0A\n")
                         .toUtf8());
    w.openanswers = {path};
    w.Click(8);
    QVERIFY(w.messages.isEmpty());
    w.Click(1);
    QCOMPARE(w.Lines(memo::Memo3).value(1), "15" + Q(msgsolutioncount));
}

void tst_desktop::qtTextsAreJapanese() {
    QVERIFY2(InstallJapaneseQtTexts(*QCoreApplication::instance()),
             "Qt's Japanese translations (qtbase_ja) are not installed");
    QCOMPARE_NE(QCoreApplication::translate("QFileDialog", "Save As"), QString("Save As"));
    QCOMPARE_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    windowfixture w;
    QFileDialog dialog(w.form.get());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    SaveShot(&dialog, "save-dialog-japanese.png");
    dialog.close();
}

QTEST_MAIN(tst_desktop)
#include "tst_desktop.moc"
