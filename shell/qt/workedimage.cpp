// Laying out and painting the worked multiplications, and their PNG, SVG and printed forms.
#include "shell/qt/workedimage.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>

#include "core/texts.h"
#include "shell/qt/fonts.h"
#include "shell/qt/qtstring.h"

namespace {

constexpr int margin = 24;     // around the picture
constexpr int gap = 48;        // between the two multiplications
constexpr int titlegap = 8;    // between a title and its rows
constexpr int rowpixels = 24;  // the rows' font

// The test for an empty line is needed because all_of is true for an empty range, which would turn
// blank rows into rules.
bool IsRule(const QString& line) {
    return !line.isEmpty() && std::all_of(line.begin(), line.end(), [](QChar c) { return c == '-'; });
}

int Widest(const QStringList& lines, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

const QString& Title(bool solution) {
    static const QString problem = ToQt(captionproblem), answer = ToQt(captionsolution);
    return solution ? answer : problem;
}

}  // namespace

// Walks x from left to right over the multiplications that have lines. For widths of 100 and 120
// the first box spans 24 to 124, the second 172 to 292, and the picture is 316 wide.
workedpicture LayOutWorked(const QStringList& problem, const QStringList& solution) {
    workedpicture p;
    p.problem = problem;
    p.solution = solution;
    p.font = GothicFont(rowpixels);
    p.titlefont = PGothicFont(rowpixels - 4);
    const QFontMetrics rows(p.font), titles(p.titlefont);
    const int line = rows.lineSpacing();
    const int top = margin + titles.height() + titlegap;
    // Starting bottom at top gives the picture a height even when both lists are empty.
    int x = margin, bottom = top;
    for (bool second : {false, true}) {
        const QStringList& lines = second ? solution : problem;
        if (lines.isEmpty()) continue;
        // x has moved past the margin only if the problem was placed, so a solution standing alone
        // gets no gap before it.
        if (x > margin) x += gap;
        // A title wider than its rows widens the box, so it cannot run into the neighbour.
        const int width = std::max(Widest(lines, rows), titles.horizontalAdvance(Title(second)));
        const QRect box(x, top, width, line * static_cast<int>(lines.size()));
        (second ? p.solutionbox : p.problembox) = box;
        for (int i = 0; i < lines.size(); ++i) {
            if (!IsRule(lines[i])) continue;
            // The middle of the row: with a box top of 60 and a line spacing of 30, the rule in
            // row 2 lies at 60 + 60 + 15 = 135.
            const qreal y = box.top() + i * line + line / 2.0;
            // QRect::right() is left + width - 1, so the true right edge needs the + 1, here and
            // below.
            p.rules << QLineF(box.right() + 1 - rows.horizontalAdvance(lines[i]), y, box.right() + 1, y);
        }
        x = box.right() + 1;
        bottom = std::max(bottom, box.bottom() + 1);
    }
    p.size = QSize(std::max(x + margin, 2 * margin), bottom + margin);
    return p;
}

void PaintWorked(QPainter& painter, const workedpicture& p) {
    // A new QImage holds undefined pixels, so the whole area has to be filled first.
    painter.fillRect(QRect(QPoint(0, 0), p.size), Qt::white);
    painter.setPen(QPen(Qt::black, 2));
    const QFontMetrics rows(p.font), titles(p.titlefont);
    for (bool second : {false, true}) {
        const QStringList& lines = second ? p.solution : p.problem;
        const QRect box = second ? p.solutionbox : p.problembox;
        if (lines.isEmpty()) continue;
        painter.setFont(p.titlefont);
        painter.drawText(QPoint(box.left(), margin + titles.ascent()), Title(second));
        painter.setFont(p.font);
        for (int i = 0; i < lines.size(); ++i) {
            if (IsRule(lines[i])) continue;
            // drawText takes the baseline, not the top of the row, hence the ascent.
            const int baseline = box.top() + i * rows.lineSpacing() + rows.ascent();
            painter.drawText(QPoint(box.right() + 1 - rows.horizontalAdvance(lines[i]), baseline), lines[i]);
        }
    }
    for (const QLineF& rule : p.rules) painter.drawLine(rule);
}

bool SaveWorkedPng(const workedpicture& picture, const QString& path) {
    QImage image(picture.size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintWorked(painter, picture);
    painter.end();
    return image.save(path, "PNG");
}

bool SaveWorkedSvg(const workedpicture& picture, const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(picture.size);
    svg.setResolution(96);  // CSS pixels: a browser shows it at the picture's own size
    svg.setViewBox(QRect(QPoint(0, 0), picture.size));
    svg.setTitle(ToQt(captionmain));
    QPainter painter;
    // Fails when the file cannot be opened for writing.
    if (!painter.begin(&svg)) return false;
    PaintWorked(painter, picture);
    return painter.end();
}

void PrintWorked(QPrinter& printer, const workedpicture& picture) {
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    qreal scale = printer.resolution() / 96.0;
    // The smallest factor wins, keeping the proportions: at 600 dpi the scale is 6.25, but a
    // picture 1000 wide on a page 4800 dots wide gets at most 4.8.
    scale = std::min({scale, page.width() / picture.size.width(), page.height() / picture.size.height()});
    painter.scale(scale, scale);
    PaintWorked(painter, picture);
    painter.end();
}
