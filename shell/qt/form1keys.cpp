// The main window's keyboard: Enter on a focused button presses it, the
// shortcuts of the commands (shown in the buttons' tooltips, the captions
// stay as they are), and the 番目 box as a go-to.
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "core/appstate.h"
#include "shell/qt/form1.h"
#include "shell/view.h"

namespace {

struct commandkeys {
    int button;
    std::initializer_list<QKeySequence> keys;
};

}  // namespace

void TForm1::InstallKeys() {
    const commandkeys table[] = {
        {1, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
             QKeySequence(Qt::Key_F5), QKeySequence(Qt::ALT | Qt::Key_K)}},              // 解く
        {2, {QKeySequence(Qt::ALT | Qt::Key_C)}},                                        // 消去
        {3, {QKeySequence(Qt::ALT | Qt::Key_Q)}},                                        // 終了
        {4, {QKeySequence(Qt::ALT | Qt::Key_Home)}},                                     // 先頭
        {5, {QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::ALT | Qt::Key_Left)}},       // 前
        {6, {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::ALT | Qt::Key_Right)}},    // 後
        {7, {QKeySequence(Qt::ALT | Qt::Key_End)}},                                      // 最後
        {8, {QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::ALT | Qt::Key_L)}},    // 問題読込
        {9, {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_S)}},    // 問題保存
        {10, {QKeySequence(Qt::ALT | Qt::Key_R)}},                                       // 結果保存
        {11, {QKeySequence(Qt::ALT | Qt::Key_U)}},                                       // 一意解
        {12, {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_A)}},         // 中止
    };
    for (const commandkeys& command : table) {
        QPushButton* target = buttons[command.button];
        QStringList shown;
        for (const QKeySequence& key : command.keys) {
            auto* shortcut = new QShortcut(key, this);
            shortcut->setContext(Qt::WindowShortcut);
            // A disabled command ignores its keys as it ignores clicks.
            connect(shortcut, &QShortcut::activated, target, [target] {
                if (target->isEnabled()) target->click();
            });
            shown << key.toString(QKeySequence::NativeText);
        }
        target->setToolTip(shown.join("  "));
        target->installEventFilter(this);
    }
    Compose1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    CopySolution1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    ExportImage1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* pressed = qobject_cast<QPushButton*>(watched);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // Enter presses a focused button, as Space does.
        if (pressed && enter && plain) {
            if (pressed->isEnabled()) pressed->click();
            return true;
        }
    }
    if (watched != this && !qobject_cast<QPushButton*>(watched) && HandleFileDrop(event)) return true;
    return QMainWindow::eventFilter(watched, event);
}

// A number (ASCII or full-width digits) and Enter in the 番目 box show that
// solution; anything else, or a number out of range, leaves the view as it
// is and sounds the alert.
void TForm1::GoTo() {
    const QString typed = Memo5->text().trimmed();
    int64_t number = 0;
    bool digits = !typed.isEmpty() && typed.size() <= 10;
    for (QChar c : typed) {
        const int digit = c.digitValue();
        if (digit < 0) digits = false;
        if (digits) number = number * 10 + digit;
    }
    if (!GoToSolution(digits ? number : 0)) RestoreGoTo();
}

// Text typed into the 番目 box and left without Enter goes back to the
// number of the solution shown.
void TForm1::RestoreGoTo() {
    if (Memo5->text() != shownnumber) Memo5->setText(shownnumber);
}
