// The Qt tests' fixture: a fresh process state and window for each test, offscreen.
#include "qtfixture.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/appstate.h"
#include "core/cp932.h"

const QString uniquepuzzle = "**7\n2*\n7**\n**4 \n*3*2";
const QString severalpuzzle = "***\n**\n2**\n21* \n2***";
const QString longpuzzle = "****\n***\n*****\n***** \n*****  \n*******";

void SaveScreenshot(QWidget* widget, const char* name) {
    const QByteArray dir = qgetenv("KELV_SHOT_DIR");
    if (!dir.isEmpty()) widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name, "PNG");
}

QString Q(const std::string& cp932) { return QString::fromUtf8(Cp932ToUtf8(cp932)); }

windowfixture::windowfixture() {
    app.window = nullptr;
    ResetAppState();
    InstallFakePlatform(fake);
    form = std::make_unique<TForm1>();
    auto answer = [](std::deque<QString>& answers) {
        if (answers.empty()) return QString();
        QString path = answers.front();
        answers.pop_front();
        return path;
    };
    form->askopenfile = [this, answer] { return answer(openanswers); };
    form->asksavefile = [this, answer] { return answer(saveanswers); };
    form->showmessage = [this](const QString& text) { messages << text; };
    form->askquestion = [this](const QString& text) {
        questions << text;
        if (questionanswers.empty()) return true;
        const bool yes = questionanswers.front();
        questionanswers.pop_front();
        return yes;
    };
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qWarning("main window not exposed");
}

windowfixture::~windowfixture() {
    form.reset();
    ResetAppState();
    app.platform = {};
}

void windowfixture::Type(QWidget* widget, const QString& text) {
    const QStringList pieces = text.split('\n');
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0) QTest::keyClick(widget, Qt::Key_Return);
        for (QChar c : pieces[i]) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(widget, c.toLatin1());
            } else {  // a character with no key of its own, as an input method sends it
                QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
}

void windowfixture::Click(int button) { QTest::mouseClick(form->Button(button), Qt::LeftButton); }

QStringList windowfixture::Lines(memo m) {
    QStringList lines;
    for (int i = 0; i < form->LineCount(m); ++i) lines << Q(form->Line(m, i));
    return lines;
}

QString windowfixture::Text(memo m) { return Q(form->Text(m)); }

void windowfixture::WhenDuring(std::function<bool()> ready, std::function<void()> action) {
    auto* timer = new QTimer(form.get());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ready, action] {
        if (!ready()) return;
        timer->stop();
        action();
    });
    timer->start();
}
