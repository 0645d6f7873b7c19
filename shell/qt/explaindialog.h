// File > 解説…: a dialog that walks the explanation of the puzzle in the
// problem pane one step at a time, the worked multiplication filling in as
// it goes and the cells of the current step marked.
#pragma once

#include <QDialog>
#include <functional>

#include "logic/explain.h"

class QLabel;
class QMenu;
class QPushButton;
class QTextBrowser;
class TForm1;

class TExplainDialog : public QDialog {
    Q_OBJECT

public:
    TExplainDialog(explanation e, QWidget* parent = nullptr);

    // Page 0 is the puzzle as given, pages 1.. the steps, the last page the end.
    int PageCount() const;
    int Page() const { return page_; }
    void ShowPage(int page);

    QLabel *counter, *sentence;
    QTextBrowser* board;
    QPushButton *first, *previous, *next, *last, *close;

private:
    explanation e_;
    int page_ = 0;
};

// The worked multiplication as HTML: the digits `sets` decide filled in, the
// cells the step looks at on a tinted ground, the cells it narrowed in red.
QString BoardHtml(const logicboard& start, const std::vector<digitset>& sets, const logicstep* step);

// Adds 解説… to the menu. `run` shows the dialog (tests answer it); by
// default it is shown modally.
void AddExplainAction(TForm1& form, QMenu* menu);
void ExplainCommand(TForm1& form, const std::function<void(TExplainDialog&)>& run = {});
