// kelvatro: the desktop program. Builds the shared state, opens the main
// window (its About box hidden), runs the event loop and tears down in
// reverse order.
//
//   kelvatro [--no-clock] [--screenshot OUT.png] [PROBLEM-FILE]
//   kelvatro --help | --version
//
// PROBLEM-FILE is loaded at start as if chosen in the open dialog.
// --screenshot solves the loaded problem, saves a picture of the window and
// exits (works without a display under QT_QPA_PLATFORM=offscreen).
// --no-clock skips the one-second processor clock measurement of every solve.
// --help and --version answer on the terminal, with or without a display.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "core/appstate.h"
#include "core/fillin.h"
#include "core/platform.h"
#include "core/safesave.h"
#include "shell/qt/commandline.h"
#include "shell/qt/form1.h"
#include "shell/qt/translations.h"
#include "solver/solutions.h"

namespace {

// Loads a problem file through the problem-load command, the open dialog
// answering with the given path.
void LoadAtStart(TForm1& form, const QString& path) {
    auto dialog = form.askopenfile;
    form.askopenfile = [path] { return path; };
    form.Button(8)->click();
    form.askopenfile = dialog;
}

bool Unset(const char* name) {
    const char* value = std::getenv(name);
    return !value || !*value;
}

void Print(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// --help or --version, answered before Qt is started: no display is needed.
// Returns -1 when neither was asked for, else the exit status.
int AnswerOnTerminal(int argc, char* argv[]) {
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const char* a = argv[i];
        const bool help = !std::strcmp(a, "--help") || !std::strcmp(a, "-h") || !std::strcmp(a, "-?");
        const bool version = !std::strcmp(a, "--version") || !std::strcmp(a, "-v");
        if (!help && !version) continue;
        if (help) Print(stdout, InProcessLanguage(windowusage));
        else Print(stdout, FillIn(InProcessLanguage(windowversion), {KELV_VERSION, qVersion()}) + "\n");
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    return -1;
}

// Without a display Qt stops with a note about reinstalling the program,
// which sends the user the wrong way: say plainly that no display was found.
bool DisplayMissing() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool needsdisplay = !platform || !*platform || QByteArray(platform).startsWith("xcb") ||
                              QByteArray(platform).startsWith("wayland");
    return needsdisplay && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY");
}

QtMessageHandler qtdefaulthandler = nullptr;

// A display that is named but cannot be reached ends in the same fatal note.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains("platform plugin")) {
        Print(stderr, InProcessLanguage(windownodisplay));
        std::_Exit(1);
    }
    qtdefaulthandler(type, context, message);
}

// Lets the window reach the screen before anything else happens, so that a
// message box opened at start (a missing file) is centred on the window.
void WaitUntilShown(TForm1& form) {
    QElapsedTimer waited;
    waited.start();
    while (form.windowHandle() && !form.windowHandle()->isExposed() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

// Presses Solve; the solve has finished when the click returns.
bool SolveAndGrab(TForm1& form, const QString& out) {
    form.Button(1)->click();
    QCoreApplication::processEvents();
    return form.grab().save(out, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (int status = AnswerOnTerminal(argc, argv); status >= 0) return status;

    // The shared state of the solver: order queue, solution list, error text.
    ResetAppState();
    app.platform = NativePlatform();
    app.platform.alertsound = [] { QApplication::beep(); };
    // Ended by TERM, HUP or QUIT in the middle of a save: the old file is
    // kept by the save itself; the handlers take its temporary file away.
    RemovePendingSaveFileOnSignals();

    if (DisplayMissing()) {
        Print(stderr, InProcessLanguage(windownodisplay));
        return 1;
    }
    qtdefaulthandler = qInstallMessageHandler(OnQtMessage);
    QApplication application(argc, argv);
    InstallJapaneseQtTexts(application);
    QApplication::setApplicationName("KELVAtro");
    QApplication::setApplicationVersion("1.1");

    QCommandLineParser options;
    options.setApplicationDescription("KELVAtro");
    QCommandLineOption screenshot("screenshot", "Solve, save a picture of the window to FILE, exit.", "FILE");
    QCommandLineOption noclock("no-clock", "Skip the one-second processor clock measurement.");
    options.addOption(screenshot);
    options.addOption(noclock);
    options.addPositionalArgument("problem", "Problem file to load at start.", "[PROBLEM-FILE]");
    options.process(application);
    app.platform.skipclock = options.isSet(noclock);

    std::unique_ptr<TForm1> form;
    try {
        form = std::make_unique<TForm1>();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "KELVAtro", QString::fromLocal8Bit(error.what()));
        return 1;
    }
    form->show();
    if (!options.positionalArguments().isEmpty()) {
        WaitUntilShown(*form);
        LoadAtStart(*form, options.positionalArguments().first());
    }

    int status = 0;
    if (options.isSet(screenshot)) {
        QTimer::singleShot(0, form.get(), [&] {
            if (!SolveAndGrab(*form, options.value(screenshot))) {
                Print(stderr, FillIn(InProcessLanguage(windowcannotwrite), {options.value(screenshot).toStdString()}));
                status = 1;
            }
            form->close();
        });
    }
    int loop = application.exec();

    form.reset();
    ClearSolutions();
    app.window = nullptr;
    return status != 0 ? status : loop;
}
