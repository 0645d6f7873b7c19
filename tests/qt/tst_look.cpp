// The window's own colours stay readable on a dark desktop theme: the blue
// titles and the red credit keep a light ground.
#include <QApplication>
#include <QLabel>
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
        SaveScreenshot(w.form.get(), "dark-theme.png");
    }
    QApplication::setPalette(before);
}

QTEST_MAIN(tst_look)
#include "tst_look.moc"
