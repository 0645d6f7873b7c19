// The main window when the memory left for the solution list runs out in the
// middle of a solve: the result pane says the list was cut, the solutions
// found are browsable, and the window is idle again, with no message box;
// its threads keep what one thread keeps, and under a real limit every file
// dialog opens afterwards.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QAction>
#include <fstream>
#include <new>
#include <vector>

#include "core/appstate.h"
#include "core/memoryprobe.h"
#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/textpane.h"
#include "solver/columnsearch.h"
#include "solver/solutions.h"

class tst_memorycap : public QObject {
    Q_OBJECT

private slots:
    void listCutReturnsTheWindowToIdle();
    void threadsUnderABudgetKeepWhatOneThreadKeeps();
    void everyFileDialogOpensAfterACutUnderARealLimit();
    void composingOutOfMemoryEndsWithTheMessage();
};

namespace {

std::vector<solutionvec> ListNow() {
    std::vector<solutionvec> list;
    for (std::size_t i = 0; i < SolutionTotal(); ++i) list.push_back(SolutionAt(i));
    return list;
}

// The process's mapped address space.
uint64_t MappedBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// A real file dialog, shown and drawn (its folder read by its own thread)
// and then closed, so that the test does not wait for a user: what the
// window needs memory for when the user opens one.
QString ShowFileDialog(QWidget* parent, const QString& answer) {
    QFileDialog dialog(parent, QString(), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    dialog.grab();  // draws it
    dialog.reject();
    return answer;
}

}  // namespace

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

// An injected budget and several threads: the list kept is the first part
// of what one thread keeps under the same budget, nearly as long.
void tst_memorycap::threadsUnderABudgetKeepWhatOneThreadKeeps() {
    windowfixture w;
    const searchlimits saved = app.columnlimits;
    app.engine = searchengine::columns;
    w.fake.memoryheadroom = 20u << 20;
    w.Type(w.form->Memo1, "******************\n7\n******************");
    std::vector<solutionvec> lists[2];
    QStringList counts;
    for (int threads : {1, 3}) {
        app.columnlimits = saved;
        app.columnlimits.threads = threads;
        app.columnlimits.threadedsteps = 0;   // the threads take over at once
        app.columnlimits.mostbuffered = 512;  // small buffers, so that threads are cheap
        w.Click(1);
        const QStringList result = w.Lines(memo::Memo3);
        QCOMPARE(result.size(), 4);
        QCOMPARE(result[1], Q(msglistcut));
        counts << result[2];
        lists[threads == 1 ? 0 : 1] = ListNow();
    }
    app.columnlimits = saved;
    const std::vector<solutionvec>& one = lists[0];
    const std::vector<solutionvec>& several = lists[1];
    QVERIFY(one.size() > 100000);
    QVERIFY(several.size() <= one.size());
    QVERIFY2(several.size() * 10 >= one.size() * 9, qPrintable(counts.join(" / ")));
    QCOMPARE(counts[1], QString::number(several.size()) + Q(msgsolutioncount));
    for (std::size_t i = 0; i < several.size(); ++i) {
        if (several[i].multiplicand != one[i].multiplicand || several[i].multiplier != one[i].multiplier)
            QFAIL(qPrintable("record " + QString::number(i) + " differs"));
    }
    QVERIFY(w.messages.isEmpty());
}

// Under a real address-space limit, a solve cut for memory leaves the
// window room: 問題読込, 問題保存 and 結果保存 each open a real file
// dialog, draw it and close it, and the commands run as usual.
void tst_memorycap::everyFileDialogOpensAfterACutUnderARealLimit() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("a sanitizer reserves terabytes of address space: no limit leaves it room");
#endif
    windowfixture w;
    app.platform.memoryheadroom = NativeMemoryHeadroom;
    app.platform.addressheadroom = NativeAddressHeadroom;
    const QString problem = QDir::temp().filePath("kelv-memorycap-" + QString::number(getpid()) + ".txt");
    const QString saved = problem + ".saved";
    {
        QFile file(problem);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("**7\r\n2*\r\n7**\r\n**4 \r\n*3*2\r\n");
    }
    QStringList dialogs;
    w.form->askopenfile = [&] {
        dialogs << "open";
        return ShowFileDialog(w.form.get(), problem);
    };
    w.form->asksavefile = [&] {
        dialogs << "save";
        return ShowFileDialog(w.form.get(), dialogs.size() == 2 ? saved : QString());
    };

    rlimit before{};
    getrlimit(RLIMIT_AS, &before);
    rlimit capped = before;
    capped.rlim_cur = MappedBytes() + (100u << 20);  // 100 MB more than the window maps now
    QCOMPARE(setrlimit(RLIMIT_AS, &capped), 0);

    const searchlimits limits = app.columnlimits;
    app.engine = searchengine::columns;
    app.columnlimits.threads = 4;
    app.columnlimits.threadedsteps = 0;  // threads wanted at once, as many as the budget allows
    w.Type(w.form->Memo1, "*****\n**\n*******");  // 6,651,546 solutions: more than the limit holds
    w.Click(1);
    app.columnlimits = limits;
    // The limits leave the window at least their reserve again.
    const uint64_t roomafter = NativeMemoryHeadroom();
    const QStringList result = w.Lines(memo::Memo3);
    const bool cut = result.size() == 4 && result[1] == Q(msglistcut);
    w.Click(10);  // 結果保存, cancelled in its dialog
    w.Click(9);   // 問題保存
    w.Click(8);   // 問題読込
    const QString loaded = w.form->Memo1->toPlainText();
    w.Click(7);   // 最後
    const QString last = w.Text(memo::Memo5) + "/" + w.Text(memo::Memo8);

    setrlimit(RLIMIT_AS, &before);
    const bool written = QFile::exists(saved);
    QFile::remove(problem);
    QFile::remove(saved);
    QVERIFY2(cut, qPrintable(result.join(" | ")));
    QVERIFY(roomafter > 0);
    QCOMPARE(dialogs, QStringList({"save", "save", "open"}));
    QVERIFY(loaded.contains("*3*2"));
    QVERIFY(written);
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(" | ")));
    QCOMPARE(last, QString::number(SolutionTotal()) + "/" + QString::number(SolutionTotal()));
}

// Memory running out in File > 問題作成… (here at its dialog) ends the
// command with "メモリが足りません。"; the window goes on and solves.
void tst_memorycap::composingOutOfMemoryEndsWithTheMessage() {
    windowfixture w;
    w.form->composedialog = [](TComposeDialog&) -> bool { throw std::bad_alloc(); };
    w.form->Compose1->trigger();
    QCOMPARE(w.messages, QStringList({Q(msgoutofmemory)}));
    QVERIFY(!QApplication::overrideCursor());
    w.Type(w.form->Memo1, uniquepuzzle);
    w.Click(1);
    QCOMPARE(w.Lines(memo::Memo3).value(1), Q(msgunique));
}

QTEST_MAIN(tst_memorycap)
#include "tst_memorycap.moc"
