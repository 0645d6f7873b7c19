// A multi-line pane as the logic reads and writes it: a list of lines (an
// empty pane has none), appended to one line at a time, with the first
// visible line counted in lines of text.
#pragma once

#include <QPlainTextEdit>
#include <QString>

class textpane : public QPlainTextEdit {
public:
    textpane(QWidget* parent, Qt::Alignment alignment, bool wordwrap);

    int LineCount() const;
    QString Line(int index) const;
    void AppendLine(const QString& line);
    QString Text() const;  // the lines joined by CR LF
    void SetText(const QString& text);
    void ClearLines();
    int FirstVisibleLine() const;
    void ScrollUp(int lines);

private:
    // A document with no characters is either no line or one empty line;
    // this tells which, after AppendLine("") on an empty pane.
    bool oneemptyline = false;
};
