// At QT_SCALE_FACTOR=2 (set for this test) the window does not fit the
// offscreen screen: it shrinks to the screen and its client area scrolls,
// so that the bottom row of buttons can still be reached.
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/textpane.h"

class tst_highdpi : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheScreenAndScrolls();
};

void tst_highdpi::windowFitsTheScreenAndScrolls() {
    windowfixture w;
    const QRect room = w.form->screen()->availableGeometry();
    if (room.height() >= 600) QSKIP("the screen holds the whole window: run with QT_SCALE_FACTOR=2");
    QVERIFY(w.form->height() <= room.height());
    QVERIFY(w.form->width() <= room.width());
    QScrollArea* area = w.form->scroller;
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    // The client area keeps its size: nothing is squeezed.
    QCOMPARE(area->widget()->size(), QSize(544, 442));
    for (int b : {1, 3, 12}) {
        area->ensureWidgetVisible(w.form->Button(b));
        QVERIFY(!w.form->Button(b)->visibleRegion().isEmpty());
    }
    w.Type(w.form->Memo1, severalpuzzle);
    w.Click(1);
    QCOMPARE(w.Text(memo::Memo8), QString("15"));
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();  // pending layouts and repaints first
    SaveScreenshot(w.form.get(), "scale-2.png");
}

QTEST_MAIN(tst_highdpi)
#include "tst_highdpi.moc"
