// File > 問題作成…: the dialog's answers become a puzzle in the problem and
// notes panes, which the Solve button then finds unique.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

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

QTEST_MAIN(tst_compose)
#include "tst_compose.moc"
