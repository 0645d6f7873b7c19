// The main window's publishing commands: copy the puzzle or the shown
// solution as aligned text, save them as a picture, print them.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include "core/appstate.h"
#include "core/texts.h"
#include "shell/publish.h"
#include "shell/qt/form1.h"
#include "shell/qt/qtstring.h"
#include "shell/qt/workedimage.h"

namespace {

// Keeps the order and number of lines, so an empty list stays empty, which LayOutWorked takes as a
// multiplication to leave out.
QStringList ToQtLines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) out << ToQt(line);
    return out;
}

}  // namespace

void TForm1::ConnectPublishing() {
    // PrintPicture reaches the dialog only through this member, so it must be set before the print
    // command runs.
    askprinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(CopySolution1, &QAction::triggered, this, [this] { CopyWorked(true); });
    connect(CopyProblem1, &QAction::triggered, this, [this] { CopyWorked(false); });
    connect(ExportImage1, &QAction::triggered, this, &TForm1::ExportImage);
    connect(Print1, &QAction::triggered, this, &TForm1::PrintPicture);
}

workedpicture TForm1::Picture() {
    return LayOutWorked(ToQtLines(ProblemWorkedLines()), ToQtLines(SolutionWorkedLines()));
}

void TForm1::CopyWorked(bool solution) {
    const std::string text = AlignedText(solution ? SolutionWorkedLines() : ProblemWorkedLines());
    QApplication::clipboard()->setText(ToQt(text));
}

void TForm1::ExportImage() {
    // Laid out before the dialog opens, so the picture holds the lines as they stood when the
    // command was given.
    const workedpicture picture = Picture();
    dialogkind = filekind::image;
    std::string chosen;
    const bool answered = AskSaveFile(chosen);
    // Put back before the early return, so that a cancelled dialog does not leave the image kind
    // set.
    dialogkind = filekind::problem;
    if (!answered) return;
    const QString path = chosenpath;
    // The suffix of the path alone picks the format: "a.SVG" is written as SVG, while "a.png",
    // "a.jpg" and "a" all get PNG data.
    const bool svg = QFileInfo(path).suffix().compare("svg", Qt::CaseInsensitive) == 0;
    if (!(svg ? SaveWorkedSvg(picture, path) : SaveWorkedPng(picture, path)))
        ShowMessage(msgcannotwriteimage + std::string(": ") + FromQt(QFileInfo(path).fileName()));
}

void TForm1::PrintPicture() {
    const workedpicture picture = Picture();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ToQt(captionmain));
    // The dialog sets up this same printer; when it is cancelled nothing is printed.
    if (askprinter(printer)) PrintWorked(printer, picture);
}
