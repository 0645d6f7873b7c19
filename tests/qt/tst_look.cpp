// The window's own colours stay readable on a dark desktop theme: the blue
// titles and the red credit keep a light ground.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/textpane.h"

namespace {

// The relative luminance and contrast ratio of two colours, as accessibility guidelines define them.
double Luminance(const QColor& colour) {
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

}  // namespace

class tst_look : public QObject {
    Q_OBJECT

private slots:
    void ownColoursReadableOnADarkTheme();
    void longCountsReadableInTheStatusLine();
};

void tst_look::ownColoursReadableOnADarkTheme() {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    {
        windowfixture w;
        w.Type(w.form->Memo1, severalpuzzle);
        w.Click(1);
        int checked = 0;
        for (QLabel* label : w.form->findChildren<QLabel*>()) {
            const QColor ground = label->parentWidget()->palette().color(QPalette::Window);
            const QColor ink = label->palette().color(QPalette::WindowText);
            QVERIFY2(Contrast(ink, ground) >= 4.5, qPrintable(label->text()));
            ++checked;
        }
        QVERIFY(checked >= 10);
        // The panes' text against their ground as well.
        for (memo m : {memo::Memo1, memo::Memo2, memo::Memo3}) {
            const QPalette pane = w.form->MemoWidget(m)->palette();
            QVERIFY(Contrast(pane.color(QPalette::Text), pane.color(QPalette::Base)) >= 4.5);
        }
        // The small boxes and the radio buttons, as drawn: their ground is light.
        const QImage shot = w.form->grab().toImage();
        const qreal scale = shot.devicePixelRatio();
        for (QWidget* box : std::initializer_list<QWidget*>{w.form->Memo4, w.form->Memo5, w.form->Memo7, w.form->Memo8}) {
            const QPoint inside = box->mapTo(w.form.get(), QPoint(3, box->height() / 2));
            QVERIFY2(qGray(shot.pixel(inside * scale)) > 200, qPrintable(box->objectName()));
            const QPalette colours = box->palette();
            QVERIFY(Contrast(colours.color(QPalette::Text), colours.color(QPalette::Base)) >= 4.5);
        }
        for (QRadioButton* radio : w.form->findChildren<QRadioButton*>()) {
            const QPalette colours = radio->palette();
            QVERIFY(Contrast(colours.color(QPalette::WindowText), colours.color(QPalette::Window)) >= 4.5);
            QVERIFY(Luminance(colours.color(QPalette::Window)) > 0.5);
        }
        SaveScreenshot(w.form.get(), "dark-theme.png");
    }
    QApplication::setPalette(before);
}

// The count boxes shrink a long number to fit; the status line and the
// tooltips show it whole at a readable size.
void tst_look::longCountsReadableInTheStatusLine() {
    windowfixture w;
    QCOMPARE(w.form->StatusCount->text(), QString());
    w.Type(w.form->Memo1, severalpuzzle);
    w.Click(1);
    QCOMPARE(w.form->StatusCount->text(), "1" + Q(captionnth) + "15" + Q(captionof));
    w.form->SetText(memo::Memo5, "12345678");
    w.form->SetText(memo::Memo8, "23456789");
    QCOMPARE(w.form->StatusCount->text(), "12345678" + Q(captionnth) + "23456789" + Q(captionof));
    QVERIFY(w.form->StatusCount->fontInfo().pixelSize() >= 13);
    QVERIFY(w.form->StatusCount->isVisible());
    QCoreApplication::processEvents();  // the status line lays itself out again
    QVERIFY(w.form->StatusCount->width() >= w.form->StatusCount->sizeHint().width());
    QCOMPARE(w.form->Memo8->toolTip(), QString("23456789"));
    QCOMPARE(w.form->centralWidget()->size(), QSize(544, 442));
    SaveScreenshot(w.form.get(), "status-line.png");
    w.questionanswers = {true};
    w.Click(2);  // 消去 empties the boxes and the status line with them
    QCOMPARE(w.form->StatusCount->text(), QString());
}

QTEST_MAIN(tst_look)
#include "tst_look.moc"
