// The multi-line pane: lines, appending and scrolling by lines.
#include "shell/qt/textpane.h"

#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

textpane::textpane(QWidget* parent, Qt::Alignment alignment, bool wordwrap) : QPlainTextEdit(parent) {
    setLineWrapMode(wordwrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    // The alignment lives in the document's default option, so every block
    // gets it, also those the user types later. Trailing blanks take their
    // width: they are what moves a partial product to the left.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    document()->setDefaultTextOption(option);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!document()->isEmpty()) oneemptyline = false;
    });
}

int textpane::LineCount() const {
    if (document()->isEmpty()) return oneemptyline ? 1 : 0;
    return document()->blockCount();
}

QString textpane::Line(int index) const {
    if (index < 0 || index >= LineCount()) return {};
    return document()->findBlockByNumber(index).text();
}

void textpane::AppendLine(const QString& line) {
    bool wasempty = LineCount() == 0;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!wasempty) cursor.insertBlock();
    cursor.insertText(line);
    oneemptyline = wasempty && line.isEmpty();
    // The caret follows the appended line, so the end comes into view.
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

QString textpane::Text() const {
    QStringList lines;
    for (int i = 0; i < LineCount(); ++i) lines << Line(i);
    return lines.join("\r\n");
}

void textpane::SetText(const QString& text) {
    QString plain = text;
    plain.replace("\r\n", "\n");
    setPlainText(plain);
    oneemptyline = false;
}

void textpane::ClearLines() {
    clear();
    oneemptyline = false;
}

int textpane::FirstVisibleLine() const { return firstVisibleBlock().blockNumber(); }

void textpane::ScrollUp(int lines) {
    int first = FirstVisibleLine();
    int target = lines >= first ? 0 : first - lines;
    verticalScrollBar()->setValue(document()->findBlockByNumber(target).firstLineNumber());
}
