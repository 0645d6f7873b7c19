// The main window under a long random session: solve, abort, browse, clear,
// load and save in a fixed pseudo-random order, clicks on every button while
// a search runs, and the window closed at different moments of a search.
// After every step the window must be idle and usable: no search running,
// Abort off, the commands that are always available on, no busy cursor, the
// progress bar hidden, and the solution boxes agreeing with the list.
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "core/appstate.h"
#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/textpane.h"
#include "solver/solutions.h"

namespace {

// splitmix64, so that a failing session can be replayed from its seed.
struct sequence {
    uint64_t state;
    int Below(int n) {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<int>((z ^ (z >> 31)) % static_cast<uint64_t>(n));
    }
};

// Checks that the window is idle and consistent; returns what is wrong, or "".
QString IdleProblem(windowfixture& w) {
    TForm1& form = *w.form;
    if (app.solving) return "a search is still marked running";
    if (form.Button(12)->isEnabled()) return "Abort is enabled while idle";
    for (int b : {1, 2, 3, 8, 9})
        if (!form.Button(b)->isEnabled()) return QString("Button%1 is stuck disabled").arg(b);
    if (QApplication::overrideCursor()) return "the busy cursor stayed";
    if (form.ProgressBar1->isVisible()) return "the progress bar stayed";
    if (!form.Memo1->isEnabled()) return "the problem pane is disabled";
    const QString shown = w.Text(memo::Memo5);
    if (!shown.isEmpty()) {
        const std::size_t n = static_cast<std::size_t>(shown.toLongLong());
        if (n < 1 || n > SolutionTotal()) return "solution " + shown + " shown of " + QString::number(SolutionTotal());
    }
    return "";
}

}  // namespace

class tst_stress : public QObject {
    Q_OBJECT

private slots:
    void randomSessionLeavesTheWindowUsable();
    void clicksDuringASearchDoNotReenterIt();
    void closingAtAnyMomentOfASearch_data();
    void closingAtAnyMomentOfASearch();
};

void tst_stress::randomSessionLeavesTheWindowUsable() {
    windowfixture w;
    app.gate.pumpinterval = 64;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath("saved.txt");
    const QStringList puzzles = {uniquepuzzle, severalpuzzle, longpuzzle, "12\n3\n36", "1\n2"};
    const QStringList files = {KELV_SAMPLES "/several.txt", KELV_SAMPLES "/masks.txt", KELV_SAMPLES "/zero.txt",
                               saved, dir.filePath("missing.txt"), ""};
    sequence s{20261216};
    int solves = 0, aborts = 0, loads = 0;
    for (int step = 0; step < 150; ++step) {
        const int action = s.Below(8);
        switch (action) {
            case 0: {  // type a puzzle over whatever is there
                w.form->Memo1->setFocus();
                w.Click(2);
                w.Type(w.form->Memo1, puzzles[s.Below(static_cast<int>(puzzles.size()))]);
                break;
            }
            case 1:
            case 2: {  // solve, sometimes aborted after a few solutions
                const bool abort = s.Below(2) == 0;
                const int after = 1 + s.Below(20);
                if (abort) {
                    w.WhenDuring([after] { return !app.solving || app.solutioncount >= after; },
                                 [&w] {
                                     if (app.solving) w.Click(12);
                                 });
                }
                w.Click(1);
                ++solves;
                aborts += abort;
                break;
            }
            case 3: {  // browse with whatever buttons are enabled
                for (int i = 0; i < 5; ++i) w.Click(4 + s.Below(4));
                break;
            }
            case 4:
                w.Click(2);  // clear
                break;
            case 5: {  // load (sometimes cancelled, sometimes a missing file)
                w.openanswers.push_back(files[s.Below(static_cast<int>(files.size()))]);
                w.Click(8);
                ++loads;
                break;
            }
            case 6: {  // save the problem, or the report when it is offered
                w.saveanswers.push_back(saved);
                w.Click(w.form->Button(10)->isEnabled() && s.Below(2) ? 10 : 9);
                break;
            }
            case 7:
                w.Click(11);  // uniqueness, when offered
                break;
        }
        const QString problem = IdleProblem(w);
        QVERIFY2(problem.isEmpty(), qPrintable(QString("step %1, action %2: %3").arg(step).arg(action).arg(problem)));
    }
    QVERIFY(solves > 20);
    QVERIFY(aborts > 5);
    QVERIFY(loads > 5);
    // Only the missing file may have given a message.
    for (const QString& m : w.messages) QCOMPARE(m, Q(msgcannotopeninput));
}

void tst_stress::clicksDuringASearchDoNotReenterIt() {
    windowfixture w;
    app.gate.pumpinterval = 64;
    w.Type(w.form->Memo1, longpuzzle);
    int round = 0;
    bool reentered = false;
    // Click every button and type into the panes at several moments of the
    // search; only Abort, pressed last, may do anything.
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!app.solving || app.solutioncount < 2 + 3 * round) return;
        const int before = app.solutioncount;
        for (int b = 1; b <= 11; ++b) w.Click(b);
        w.Type(w.form->Memo6, "x");
        reentered = reentered || app.solutioncount < before;  // a second Solve would have reset it
        if (++round == 4) {
            timer.stop();
            w.Click(12);
            w.Click(12);
        }
    });
    timer.start();
    w.Click(1);

    QVERIFY(!reentered);
    const QStringList result = w.Lines(memo::Memo3);
    QVERIFY2(result.contains(Q(msgaborted)), qPrintable(result.join(" | ")));
    QCOMPARE(result.count(Q(msgaborted)), 1);
    QCOMPARE(w.Text(memo::Memo8), QString::number(app.solutioncount));
    QCOMPARE(SolutionTotal(), static_cast<std::size_t>(app.solutioncount));
    QVERIFY(w.messages.isEmpty());
    QVERIFY2(IdleProblem(w).isEmpty(), qPrintable(IdleProblem(w)));
    QCOMPARE(w.Lines(memo::Memo6).join(""), QString("x").repeated(round));
}

void tst_stress::closingAtAnyMomentOfASearch_data() {
    QTest::addColumn<int>("after");
    for (int after : {0, 1, 7, 40}) QTest::newRow(qPrintable(QString("after %1 solutions").arg(after))) << after;
}

void tst_stress::closingAtAnyMomentOfASearch() {
    QFETCH(int, after);
    windowfixture w;
    app.gate.pumpinterval = 64;
    w.Type(w.form->Memo1, longpuzzle);
    w.WhenDuring([after] { return app.solving && app.solutioncount >= after; },
                 [&w] {
                     w.Click(6);  // disabled: nothing
                     w.form->close();
                     w.form->close();  // a second close while the first unwinds
                 });
    w.Click(1);
    QVERIFY(!w.form->isVisible());
    QVERIFY(!app.solving);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(w.Lines(memo::Memo3).contains(Q(msgaborted)));
}

QTEST_MAIN(tst_stress)
#include "tst_stress.moc"
