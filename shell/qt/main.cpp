// kelvatro: the desktop program. Builds the shared state, opens the main
// window (its About box hidden), runs the event loop and tears down in
// reverse order.
//
//   kelvatro [--no-clock] [--screenshot OUT.png] [PROBLEM-FILE]
//
// PROBLEM-FILE is loaded at start as if chosen in the open dialog.
// --screenshot solves the loaded problem, saves a picture of the window and
// exits (works without a display under QT_QPA_PLATFORM=offscreen).
// --no-clock skips the one-second processor clock measurement of every solve.
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <memory>

#include "shell/appstate.h"
#include "shell/platform.h"
#include "shell/qt/form1.h"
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

// Presses Solve; the solve has finished when the click returns.
bool SolveAndGrab(TForm1& form, const QString& out) {
    form.Button(1)->click();
    QCoreApplication::processEvents();
    return form.grab().save(out, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
    // The shared state of the solver: order queue, solution list, error text.
    ResetAppState();
    app.platform = NativePlatform();
    app.platform.alertsound = [] { QApplication::beep(); };

    QApplication application(argc, argv);
    QApplication::setApplicationName("KELVAtro");
    QApplication::setApplicationVersion("1.1");

    QCommandLineParser options;
    options.setApplicationDescription("KELVAtro");
    options.addHelpOption();
    QCommandLineOption screenshot("screenshot", "Solve, save a picture of the window to FILE, exit.", "FILE");
    QCommandLineOption noclock("no-clock", "Skip the one-second processor clock measurement.");
    options.addOption(screenshot);
    options.addOption(noclock);
    options.addPositionalArgument("problem", "Problem file to load at start.", "[PROBLEM-FILE]");
    options.process(application);
    if (options.isSet(noclock)) app.platform.cpuidavailable = [] { return false; };

    std::unique_ptr<TForm1> form;
    try {
        form = std::make_unique<TForm1>();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "KELVAtro", QString::fromLocal8Bit(error.what()));
        return 1;
    }
    form->show();
    if (!options.positionalArguments().isEmpty()) LoadAtStart(*form, options.positionalArguments().first());

    int status = 0;
    if (options.isSet(screenshot)) {
        QTimer::singleShot(0, form.get(), [&] {
            if (!SolveAndGrab(*form, options.value(screenshot))) {
                std::fprintf(stderr, "kelvatro: cannot write %s\n", qPrintable(options.value(screenshot)));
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
