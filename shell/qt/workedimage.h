// The puzzle and the shown solution as a picture: two worked long
// multiplications side by side under their titles, the rows right-aligned in
// the window's fixed-pitch font and the rules drawn as lines; saved as PNG or
// SVG, or printed (a PDF file too).
#pragma once

#include <QFont>
#include <QLineF>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

class QPainter;
class QPrinter;

struct workedpicture {
    QStringList problem, solution;  // the lines; a rule is a run of "-"
    QFont font, titlefont;
    QSize size;                     // the whole picture in pixels
    QRect problembox, solutionbox;  // where each multiplication's rows stand (empty when it has none)
    QList<QLineF> rules;            // every rule as drawn
};

// The layout of the two multiplications (either list may be empty).
workedpicture LayOutWorked(const QStringList& problem, const QStringList& solution);
void PaintWorked(QPainter& painter, const workedpicture& picture);
bool SaveWorkedPng(const workedpicture& picture, const QString& path);
bool SaveWorkedSvg(const workedpicture& picture, const QString& path);
// Prints at 96 picture pixels to the inch, smaller where the page needs it.
void PrintWorked(QPrinter& printer, const workedpicture& picture);
