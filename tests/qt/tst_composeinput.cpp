// The composer dialog takes what the problem pane takes (full-width digits,
// ×, ＊) and answers in Japanese, quoting full-width input whole.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/composedialog.h"
#include "shell/qt/textpane.h"

class tst_composeinput : public QObject {
    Q_OBJECT

private slots:
    void fullWidthInputIsTaken();
    void faultsAreShownInJapanese();
};

namespace {

// Answers the dialog once with a multiplication (or digit counts) and a seed, then cancels.
void AnswerOnce(windowfixture& w, const QString& text, bool digits, const QString& seed) {
    auto asked = std::make_shared<int>(0);
    w.form->composedialog = [=](TComposeDialog& dialog) {
        if ((*asked)++ > 0) return false;
        (digits ? dialog.bydigits : dialog.bymultiplication)->setChecked(true);
        QLineEdit* field = digits ? dialog.digits : dialog.multiplication;
        field->clear();
        windowfixture::Type(field, text);
        dialog.seed->setText(seed);
        return true;
    };
    w.form->Compose1->trigger();
}

}  // namespace

void tst_composeinput::fullWidthInputIsTaken() {
    for (const char* typed : {"１２３×４５", "123×45", "１２３＊４５"}) {
        windowfixture w;
        AnswerOnce(w, QString::fromUtf8(typed), false, QString::fromUtf8("１２"));
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join("\n")));
        QCOMPARE(w.Lines(memo::Memo1).size(), 5);  // 123, 45, two partial rows, the product
        QCOMPARE(w.Lines(memo::Memo6).at(0), QString::fromUtf8("kelvatro-compose: 123 × 45、乱数の種 12"));
    }
    windowfixture w;
    AnswerOnce(w, QString::fromUtf8("５×３"), true, "8");
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join("\n")));
    QVERIFY(w.Lines(memo::Memo6).at(0).contains(QString::fromUtf8("（桁数 5×3 から）、乱数の種 8")));
}

void tst_composeinput::faultsAreShownInJapanese() {
    struct faultcase {
        const char* typed;
        bool digits;
        const char* seed;
        const char* message;
    } cases[] = {
        {"１２３÷４５", false, "1", "「１２３÷４５」は 123x45 のような掛け算ではありません（数はそれぞれ18桁まで）"},
        {"０×５", false, "1", "「０×５」: どちらの数も1以上にしてください"},
        {"１０×９", true, "1", "「１０×９」: 桁数はそれぞれ1以上、合わせて18以下にしてください"},
        {"12x3", false, "seed", "乱数の種には数字を入れてください（空欄なら任意の種）。"},
    };
    for (const faultcase& c : cases) {
        windowfixture w;
        w.Type(w.form->Memo1, "12\n3\n36");
        AnswerOnce(w, QString::fromUtf8(c.typed), c.digits, QString::fromUtf8(c.seed));
        QCOMPARE(w.messages, QStringList{QString::fromUtf8(c.message)});
        QCOMPARE(w.Lines(memo::Memo1), QStringList({"12", "3", "36"}));  // nothing composed
    }
}

QTEST_MAIN(tst_composeinput)
#include "tst_composeinput.moc"
