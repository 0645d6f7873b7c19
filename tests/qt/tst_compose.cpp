// File > 問題作成…: the dialog's answers become a puzzle in the problem and
// notes panes, which the Solve button then finds unique.
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>

#include "qtfixture.h"
#include "core/appstate.h"
#include "shell/qt/composedialog.h"
#include "shell/qt/textpane.h"
#include "core/texts.h"

class tst_compose : public QObject {
    Q_OBJECT

private slots:
    void menuItemFillsThePanesWithAUniquePuzzle();
    void badInputIsShownAndAskedAgain();
    void cancelChangesNothing();
    void cancelDuringComposingChangesNothing();
    void dialogRemembersItsFieldsAndFocusesTheFaultyOne();
    void askedBeforeComposingOverEdits();
    void helpCoversComposingAndTheTools();
};

void tst_compose::menuItemFillsThePanesWithAUniquePuzzle() {
    windowfixture w;
    TForm1& form = *w.form;
    QCOMPARE(form.Compose1->text(), Q(captioncomposemenu));
    form.composedialog = [](TComposeDialog& dialog) {
        dialog.bydigits->setChecked(true);
        dialog.digits->setText("5x3");
        dialog.masks->setValue(2);
        dialog.seed->setText("77");
        return true;
    };
    form.Compose1->trigger();
    QStringList problem = w.Lines(memo::Memo1);
    // Multiplicand, multiplier, a partial row per non-zero digit (one to three), product.
    QVERIFY(problem.size() >= 4 && problem.size() <= 6);
    QVERIFY(w.Lines(memo::Memo6).join("\n").contains(QString::fromUtf8("乱数の種 77")));
    QVERIFY(!form.Button(11)->isEnabled());

    w.Click(1);  // 解く
    QCOMPARE(w.Lines(memo::Memo3).at(1), Q(msgunique));
}

void tst_compose::badInputIsShownAndAskedAgain() {
    windowfixture w;
    int asked = 0;
    w.form->composedialog = [&asked](TComposeDialog& dialog) {
        ++asked;
        dialog.multiplication->setText(asked == 1 ? "12x" : "123x45");
        dialog.threelines->setChecked(true);
        dialog.seed->setText("3");
        return true;
    };
    w.form->Compose1->trigger();
    QCOMPARE(asked, 2);
    QCOMPARE(w.messages.size(), 1);
    QCOMPARE(w.Lines(memo::Memo1).size(), 3);
}

void tst_compose::cancelChangesNothing() {
    windowfixture w;
    w.Type(w.form->Memo1, "12\n3\n36");
    w.form->composedialog = [](TComposeDialog&) { return false; };
    w.form->Compose1->trigger();
    QCOMPARE(w.Lines(memo::Memo1), QStringList({"12", "3", "36"}));
}

// A long composition (9 x 9, seed 7) stopped by Cancel in its progress
// dialog: the panes keep what they held, and the window is usable at once.
void tst_compose::cancelDuringComposingChangesNothing() {
    windowfixture w;
    w.Type(w.form->Memo1, "12\n3\n36");
    w.openanswers = {};
    w.form->composedialog = [](TComposeDialog& dialog) {
        dialog.bydigits->setChecked(true);
        dialog.digits->setText("9x9");
        dialog.seed->setText("7");
        return true;
    };
    w.form->MarkClean(QString());
    bool shown = false;
    w.WhenDuring(
        [&w, &shown] {
            auto* progress = w.form->findChild<QProgressDialog*>();
            shown = progress && progress->isVisible() && progress->windowModality() == Qt::ApplicationModal;
            return progress && progress->isVisible() && progress->value() > 0;
        },
        [&w] { w.form->findChild<QProgressDialog*>()->cancel(); });
    w.form->Compose1->trigger();
    QVERIFY(shown);
    QCOMPARE(w.Lines(memo::Memo1), QStringList({"12", "3", "36"}));
    QVERIFY(w.Lines(memo::Memo6).isEmpty());
    QVERIFY(!app.solving);
    w.Click(1);
    QCOMPARE(w.Lines(memo::Memo3).at(1), Q(msgunique));
}

void tst_compose::dialogRemembersItsFieldsAndFocusesTheFaultyOne() {
    windowfixture w;
    int asked = 0;
    w.form->composedialog = [&asked](TComposeDialog& dialog) {
        ++asked;
        if (asked == 1) {
            dialog.bydigits->setChecked(true);
            dialog.digits->setText("4x");
            dialog.masks->setValue(1);
            dialog.seed->setText("11");
        } else if (asked == 2) {
            // The error put the focus on the field it is about.
            if (dialog.focusWidget() != dialog.digits) return false;
            dialog.digits->setText("4x2");
        } else if (asked == 3) {
            // A second composing opens with the fields of the first.
            if (!dialog.bydigits->isChecked() || dialog.digits->text() != "4x2" || dialog.masks->value() != 1 ||
                dialog.seed->text() != "11")
                return false;
            dialog.seed->setText("1x");
        } else if (asked == 4) {
            if (dialog.focusWidget() != dialog.seed) return false;
            dialog.seed->setText("12");
        }
        return true;
    };
    w.form->Compose1->trigger();
    QCOMPARE(asked, 2);
    QVERIFY(w.Lines(memo::Memo6).join("\n").contains(QString::fromUtf8("乱数の種 11")));
    w.form->Compose1->trigger();
    QCOMPARE(asked, 4);
    QVERIFY(w.Lines(memo::Memo6).join("\n").contains(QString::fromUtf8("乱数の種 12")));
    QCOMPARE(w.messages.size(), 2);
    // A composed puzzle can be made again from its seed: nothing to ask about.
    QVERIFY(!w.form->Edited());
}

void tst_compose::askedBeforeComposingOverEdits() {
    windowfixture w;
    w.Type(w.form->Memo1, "12\n3\n36");
    w.form->composedialog = [](TComposeDialog& dialog) {
        dialog.multiplication->setText("123x45");
        dialog.seed->setText("3");
        return true;
    };
    w.questionanswers = {false};
    w.form->Compose1->trigger();
    QCOMPARE(w.questions, QStringList({Q(msgdiscardedits)}));
    QCOMPARE(w.Lines(memo::Memo1), QStringList({"12", "3", "36"}));
    w.form->Compose1->trigger();  // answered yes
    QCOMPARE(w.questions.size(), 2);
    QVERIFY(w.Lines(memo::Memo1) != QStringList({"12", "3", "36"}));
}

void tst_compose::helpCoversComposingAndTheTools() {
    windowfixture w;
    w.form->Help1->trigger();
    const QString text = w.form->helpbrowser->toPlainText();
    for (const QString& topic : {Q(captioncomposemenu), QString("kelvatro-compose"), QString("kelvatro-solve"),
                                 QString("--digits"), QString("--report"), QString("Ctrl+N")})
        QVERIFY2(text.contains(topic), qPrintable(topic));
}

QTEST_MAIN(tst_compose)
#include "tst_compose.moc"
