// What every window test needs: a fresh main window on a fake platform,
// dialogs that answer from queues, and the messages they were asked to show.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "shell/qt/form1.h"
#include "support/fakeplatform.h"

struct windowfixture {
    windowfixture();
    ~windowfixture();

    // Types text into a widget with real key presses ("\n" presses Return).
    static void Type(QWidget* widget, const QString& text);
    // Clicks a button of the window with the mouse.
    void Click(int button);
    // The lines of a pane or box, as the user reads them.
    QStringList Lines(memo m);
    QString Text(memo m);
    // Runs `action` from the event loop once `ready` holds: the search pumps
    // events, so this is how a test presses something in the middle of a solve.
    void WhenDuring(std::function<bool()> ready, std::function<void()> action);

    fakeplatform fake;
    std::unique_ptr<TForm1> form;
    std::deque<QString> openanswers, saveanswers;  // "" = cancel
    QStringList messages;
    // The yes-or-no questions asked, and the answers given (yes when none is queued).
    QStringList questions;
    std::deque<bool> questionanswers;
};

// Saves a picture of a widget into the folder KELV_SHOT_DIR names (nothing without it).
void SaveScreenshot(QWidget* widget, const char* name);

// A CP932 text of the program as Qt shows it.
QString Q(const std::string& cp932);

// Puzzles typed in the tests (each line right-aligned in the problem pane).
extern const QString uniquepuzzle;    // **7 x 2* = 127 x 26 only
extern const QString severalpuzzle;   // 15 solutions
extern const QString longpuzzle;      // all cells hidden: a long search with many solutions
