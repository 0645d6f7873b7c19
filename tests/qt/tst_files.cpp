// The window's files: the dialogs remember the last folder and name of the
// session and offer the problem-file filter and suffix, the title bar names
// the file and marks unsaved edits, edits are not thrown away without a
// question, recent files and files dropped on the window load.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "core/appstate.h"
#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/composedialog.h"
#include "shell/qt/textpane.h"

namespace {

// Drives the main window through its file commands and checks what it loads, saves, names and
// asks. Each test builds its own windowfixture, queues the answers that the dialogs and questions
// will give, clicks buttons by number, then compares panes, title and recorded questions. The
// queues have to be filled before the click that uses them, because the command runs to its end
// inside the click. To look into the middle of a run, a test registers a condition and an action
// with WhenDuring first and checks what the action noted afterwards.
const QString maskssample = KELV_SAMPLES "/masks.txt";
const QString severalsample = KELV_SAMPLES "/several.txt";

using kind = TForm1::filekind;

// Takes ownership of the dialog without showing it, so a test can read what the user would be
// offered. A test makes a new one after each load or save to see what was remembered. Locals die
// in reverse order, so these dialogs go before the window declared above them.
std::unique_ptr<QFileDialog> Dialog(windowfixture& w, kind k, bool save) {
    return std::unique_ptr<QFileDialog>(w.form->MakeFileDialog(k, save));
}

// Title("masks.txt", true) gives "*masks.txt - " followed by the caption; with an empty name the
// caption stands alone, still starred if edited.
QString Title(const QString& file, bool edited) {
    QString title = Q(captionmain);
    if (!file.isEmpty()) title = file + " - " + title;
    return edited ? "*" + title : title;
}

// A drag of one local file, dropped on `target`.
void DropFile(QWidget* target, const QString& path) {
    // Both events hold only a pointer to this local. It stays valid because sendEvent delivers at
    // once and the deferred load also runs before the function returns.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    // In a real drag a widget that refuses the enter never gets the drop, so acceptance is checked
    // before the drop is sent.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QCoreApplication::processEvents();  // the load runs once the drop has returned
}

}  // namespace

// Qt Test runs a slot once for each row that its _data partner adds, and every row starts with a
// fresh window.
class tst_files : public QObject {
    Q_OBJECT

private slots:
    void dialogsRememberTheLastFolderAndName();
    void saveDialogAddsTheSuffix();
    void titleNamesTheFileAndMarksEdits();
    void editsAreNotLostWithoutAQuestion_data();
    void editsAreNotLostWithoutAQuestion();
    void recentFilesLoadAgain();
    void largeReportAsksFirstWithItsSize();
    void reportShowsTheBarAndTheBusyCursor();
    void closingDuringAnAnalysisStopsItFirst();
    void droppedFileLoads_data();
    void droppedFileLoads();
};

void tst_files::dialogsRememberTheLastFolderAndName() {
    windowfixture w;
    QTemporaryDir dir;
    auto first = Dialog(w, kind::problem, false);
    QCOMPARE(first->nameFilters(), QStringList({Q(captionproblemfilter), Q(captionallfilter)}));
    QCOMPARE(first->defaultSuffix(), QString("txt"));

    w.openanswers = {maskssample};
    w.Click(8);
    auto open = Dialog(w, kind::problem, false);
    // Both sides are made canonical because the same folder can be spelled differently, through a
    // symbolic link or a relative part.
    QCOMPARE(QDir(open->directory()).canonicalPath(), QDir(KELV_SAMPLES).canonicalPath());
    // value(0) yields an empty string for an empty list, so a forgotten name fails the comparison
    // instead of crashing the run.
    QCOMPARE(QFileInfo(open->selectedFiles().value(0)).fileName(), QString("masks.txt"));

    const QString copy = dir.filePath("copy.txt");
    w.saveanswers = {copy};
    w.Click(9);
    auto save = Dialog(w, kind::problem, true);
    QCOMPARE(QDir(save->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    QCOMPARE(QFileInfo(save->selectedFiles().value(0)).fileName(), QString("copy.txt"));
    QVERIFY(save->testOption(QFileDialog::DontConfirmOverwrite));

    // The report keeps a memory of its own.
    QTemporaryDir reports;
    w.Type(w.form->Memo1, "");
    // Button 10 is disabled until there is a result, so a solve has to come before the report can
    // be saved.
    w.Click(1);
    w.saveanswers = {reports.filePath("report.txt")};
    w.Click(10);
    auto report = Dialog(w, kind::report, true);
    QCOMPARE(QDir(report->directory()).canonicalPath(), QDir(reports.path()).canonicalPath());
    QCOMPARE(report->nameFilters().value(0), Q(captionreportfilter));
    // Asked again after the report went elsewhere: the problem files must still point at the
    // folder of copy.txt.
    QCOMPARE(QDir(Dialog(w, kind::problem, true)->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
}

void tst_files::saveDialogAddsTheSuffix() {
    windowfixture w;
    QTemporaryDir dir;
    w.form->Memory(kind::problem).folder = dir.path();
    auto dialog = Dialog(w, kind::problem, true);
    // A native dialog has no child widgets to search; Qt's own has the line edit that is looked up
    // below.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // show() returns at once, where exec() would block here and leave no chance to type the name.
    dialog->show();
    const QString name = QString::fromUtf8("掛け算問題");
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(field);
    field->setText(name);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), name + ".txt");
}

void tst_files::titleNamesTheFileAndMarksEdits() {
    windowfixture w;
    QCOMPARE(w.form->windowTitle(), Title("", false));
    w.Type(w.form->Memo1, "1");
    QCOMPARE(w.form->windowTitle(), Title("", true));
    QTest::keyClick(w.form->Memo1, Qt::Key_Backspace);  // back to what it was: no edit
    QCOMPARE(w.form->windowTitle(), Title("", false));

    w.openanswers = {maskssample};
    w.Click(8);
    QCOMPARE(w.form->windowTitle(), Title("masks.txt", false));
    QCOMPARE(w.form->ProblemFile(), maskssample);
    // The casts give the braced list a single element type. Each pane is restored by a backspace
    // before the next is tried, so the star seen in each round comes from that pane alone.
    for (QWidget* typed : {static_cast<QWidget*>(w.form->Memo1), static_cast<QWidget*>(w.form->Memo6),
                           static_cast<QWidget*>(w.form->Memo4)}) {
        typed->setFocus();
        w.Type(typed, "5");
        QCOMPARE(w.form->windowTitle(), Title("masks.txt", true));
        QTest::keyClick(typed, Qt::Key_Backspace);
        QCOMPARE(w.form->windowTitle(), Title("masks.txt", false));
    }
    // A solve changes no problem text.
    w.Click(1);
    QCOMPARE(w.form->windowTitle(), Title("masks.txt", false));

    QTemporaryDir dir;
    w.Type(w.form->Memo1, "\n");
    w.saveanswers = {dir.filePath("saved.txt")};
    w.Click(9);
    QCOMPARE(w.form->windowTitle(), Title("saved.txt", false));
    // A save that fails names nothing new.
    w.Type(w.form->Memo1, "1");
    // The folder no/such does not exist in the new temporary directory, so the write cannot
    // succeed. The title must keep the old name and also the star of the "1" just typed.
    w.saveanswers = {dir.filePath("no/such/folder.txt")};
    w.Click(9);
    QCOMPARE(w.form->windowTitle(), Title("saved.txt", true));
}

void tst_files::editsAreNotLostWithoutAQuestion_data() {
    QTest::addColumn<int>("command");  // 2 消去, 8 問題読込, 100 問題作成…, 101 File > Exit, 3 終了
    QTest::addColumn<bool>("answer");
    // Five commands with two answers make ten rows, such as "8 no" and "100 yes". 100 and 101 are
    // numbers local to this test for menu items; the others are button numbers.
    for (int command : {2, 8, 100, 101, 3}) {
        const QByteArray name = QByteArray::number(command);
        QTest::newRow(name + " no") << command << false;
        QTest::newRow(name + " yes") << command << true;
    }
}

void tst_files::editsAreNotLostWithoutAQuestion() {
    QFETCH(int, command);
    QFETCH(bool, answer);
    windowfixture w;
    // Takes the place of showing the compose dialog: it fills in the fields and returns true, as
    // if the user had accepted. Only command 100 gets here.
    w.form->composedialog = [](TComposeDialog& dialog) {
        dialog.multiplication->setText("123x45");
        dialog.seed->setText("3");
        return true;
    };
    w.openanswers = {severalsample};
    auto run = [&w, command] {
        if (command == 100) w.form->Compose1->trigger();
        else if (command == 101) w.form->Exit1->trigger();
        else w.Click(command);
    };
    // Without edits nothing is asked.
    if (command != 101 && command != 3) {
        run();
        QVERIFY(w.questions.isEmpty());
        // The first load used up the queued name, so command 8 needs another for its second run.
        w.openanswers = {severalsample};
    }

    w.Type(w.form->Memo1, "\n12");
    const QStringList typed = w.Lines(memo::Memo1);
    w.questionanswers = {answer};
    run();
    const QString expected = command == 101 || command == 3 ? Q(msgclosewithedits) : Q(msgdiscardedits);
    // Comparing the whole list also proves that the question came exactly once.
    QCOMPARE(w.questions, QStringList({expected}));
    if (!answer) {
        QCOMPARE(w.Lines(memo::Memo1), typed);
        QVERIFY(w.form->isVisible());
        QVERIFY(w.form->windowTitle().startsWith("*"));
    } else if (command == 101 || command == 3) {
        QVERIFY(!w.form->isVisible());
    } else {
        // Clearing, loading and composing leave different texts, so the check is only that the
        // typed one is gone.
        QVERIFY(w.Lines(memo::Memo1) != typed);
        QVERIFY(!w.form->windowTitle().startsWith("*"));
    }
}

void tst_files::recentFilesLoadAgain() {
    windowfixture w;
    QCOMPARE(w.form->Recent1->actions().size(), 1);
    QVERIFY(!w.form->Recent1->actions().first()->isEnabled());  // "（なし）"
    // The third load repeats masks.txt, which must move back to the front: three loads, two
    // entries.
    w.openanswers = {maskssample, severalsample, maskssample};
    w.Click(8);
    w.Click(8);
    w.Click(8);
    // Newest first, each file once.
    QCOMPARE(w.form->RecentFiles(), QStringList({QFileInfo(maskssample).absoluteFilePath(),
                                                 QFileInfo(severalsample).absoluteFilePath()}));
    const QList<QAction*> items = w.form->Recent1->actions();
    QCOMPARE(items.size(), 2);
    QVERIFY(items[1]->text().endsWith("several.txt"));
    items[1]->trigger();
    QCOMPARE(w.form->ProblemFile(), QFileInfo(severalsample).absoluteFilePath());
    // masks.txt puts a 4 in this pane and several.txt leaves it empty, so an empty pane shows that
    // the earlier file's value was replaced.
    QCOMPARE(w.Lines(memo::Memo4), QStringList());
    QVERIFY(w.openanswers.empty());  // no dialog was shown
}

// About 1.9 million solutions make a report of about 122 MB: asked first,
// with the size; "no" opens no dialog.
void tst_files::largeReportAsksFirstWithItsSize() {
    windowfixture w;
    // Six digits times one digit with a six-digit product. Multiplier 1 allows 900000
    // multiplicands, 2 allows 400000 (100000 to 499999) and 3 allows 233334, which together
    // already pass the bound tested below.
    w.Type(w.form->Memo1, "******\n*\n******");
    w.Click(1);
    QVERIFY(app.solutioncount > 1'500'000);
    w.saveanswers = {""};
    w.questionanswers = {false};
    w.Click(10);
    QCOMPARE(w.questions.size(), 1);
    QVERIFY(w.questions[0].startsWith(Q(msgreportsizeprefix)));
    QVERIFY(w.questions[0].endsWith(Q(msgreportsizesuffix)));
    // Cuts off the prefix and reads up to the next space. Text that is no number becomes 0 and
    // fails the range check.
    const int megabytes = w.questions[0].mid(Q(msgreportsizeprefix).size()).section(' ', 0, 0).toInt();
    QVERIFY2(megabytes > 100 && megabytes < 140, qPrintable(w.questions[0]));
    QCOMPARE(w.saveanswers.size(), 1u);  // no dialog
    w.Click(10);                          // "yes": the dialog comes (and is cancelled)
    QVERIFY(w.saveanswers.empty());
    QVERIFY(!w.form->ProgressBar1->isVisible());

    // A small report asks nothing.
    w.Type(w.form->Memo1, QString());
    // Type adds to what the pane holds, so the large puzzle must be removed first.
    w.form->Memo1->clear();
    w.Type(w.form->Memo1, severalpuzzle);
    w.Click(1);
    w.saveanswers = {""};
    w.Click(10);
    // Still the two questions from the large report, so no third was asked.
    QCOMPARE(w.questions.size(), 2);
}

void tst_files::reportShowsTheBarAndTheBusyCursor() {
    windowfixture w;
    QTemporaryDir dir;
    w.Type(w.form->Memo1, "***\n**\n****");  // a report of about a megabyte
    w.Click(1);
    bool bar = false, busy = false;
    // Past the first piece: the bar comes with the first progress report.
    w.WhenDuring([] { return app.reportsolutionswritten > static_cast<std::size_t>(app.solutioncount) / 2; },
                 [&] {
                     bar = w.form->ProgressBar1->isVisible();
                     busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                 });
    w.saveanswers = {dir.filePath("report.txt")};
    w.Click(10);
    QVERIFY(bar && busy);
    QVERIFY(!w.form->ProgressBar1->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(w.messages.isEmpty());
}

// The analyses handle the window's events: the composer waits, and a close
// stops them and closes the window once they have unwound.
void tst_files::closingDuringAnAnalysisStopsItFirst() {
    windowfixture w;
    w.Type(w.form->Memo1, "******\n*\n******");
    w.Click(1);
    // The typed puzzle counts as an unsaved edit, and closing would ask about it. Marking it clean
    // lets the close go straight through.
    w.form->MarkClean(QString());
    int composeasked = 0;
    w.form->composedialog = [&composeasked](TComposeDialog&) {
        ++composeasked;
        return false;
    };
    bool running = false;
    // Abort enabled while no solve is running singles out an analysis from a search.
    w.WhenDuring([&w] { return w.form->Button(12)->isEnabled() && !app.solving; },
                 [&] {
                     // Noted before the close is requested, while the window must still be up with
                     // its bar showing.
                     running = w.form->isVisible() && w.form->ProgressBar1->isVisible();
                     w.form->Compose1->trigger();
                     w.form->close();
                 });
    w.Click(11);
    QVERIFY(running);
    QCOMPARE(composeasked, 0);
    QVERIFY(!w.form->isVisible());
    QCOMPARE(w.Lines(memo::Memo3).last(), Q(msgaborted));
    // The close request must be cleared once it has been carried out.
    QVERIFY(!app.closerequested);
}

void tst_files::droppedFileLoads_data() {
    QTest::addColumn<int>("target");  // 0 the window, 1 the problem pane, 2 the solution pane
    QTest::newRow("window") << 0;
    QTest::newRow("problem pane") << 1;
    QTest::newRow("solution pane") << 2;
}

void tst_files::droppedFileLoads() {
    QFETCH(int, target);
    windowfixture w;
    // Built here because the rows are made before any window exists, so they carry only an index.
    // For the panes the viewport is the target, since that is the widget which receives drops in a
    // scrolling text widget.
    QWidget* const targets[] = {w.form.get(), w.form->Memo1->viewport(), w.form->Memo2->viewport()};
    DropFile(targets[target], maskssample);
    QCOMPARE(w.Text(memo::Memo4), QString("4"));
    QCOMPARE(w.form->ProblemFile(), maskssample);
    QVERIFY(w.Lines(memo::Memo1).size() >= 5);
    // A text widget left to its default handling would insert the dropped URL as text.
    QVERIFY(!w.Lines(memo::Memo1).join("").contains("file:"));

    // Over unsaved edits the drop asks first.
    w.Type(w.form->Memo1, "\n9");
    const QStringList typed = w.Lines(memo::Memo1);
    w.questionanswers = {false};
    DropFile(targets[target], severalsample);
    QCOMPARE(w.questions.size(), 1);
    QCOMPARE(w.Lines(memo::Memo1), typed);
}

// The class lives in a .cpp file, so its moc file has to be included here for the slots to be
// found.
QTEST_MAIN(tst_files)
#include "tst_files.moc"
