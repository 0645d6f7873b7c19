// Drawing the program's icon.
#include "shell/qt/programicon.h"

#include <QPainter>

// Drawn on a 64-unit grid, the same picture as kelvatro.svg: a navy tile with
// three rows of cells right-aligned under each other, a rule, and one cell of
// each row in gold, as a mask shared between rows.
QPixmap ProgramIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1e, 0x3a, 0x8a));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    const QColor white(0xf8, 0xfa, 0xfc), gold(0xfb, 0xbf, 0x24);
    auto cell = [&](double x, double y, const QColor& colour) {
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(x, y, 9, 9), 2, 2);
    };
    // Multiplicand: three cells; multiplier: two cells after a cross.
    cell(23, 9, white), cell(34, 9, gold), cell(45, 9, white);
    cell(34, 21, white), cell(45, 21, gold);
    painter.setPen(QPen(QColor(0xf8, 0x71, 0x71), 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QLineF(13, 22, 20, 29));
    painter.drawLine(QLineF(20, 22, 13, 29));
    painter.setPen(QPen(white, 2));
    painter.drawLine(QLineF(10, 35, 54, 35));
    painter.setPen(Qt::NoPen);
    // Product: four cells.
    cell(12, 41, white), cell(23, 41, gold), cell(34, 41, white), cell(45, 41, white);
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(ProgramIconPixmap(size));
    return icon;
}
