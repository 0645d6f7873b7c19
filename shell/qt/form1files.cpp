// The main window's files: the dialogs' session memory and filters, the
// problem file named in the title bar with a mark for unsaved edits, the
// question before edits are thrown away, recent files and dropped files.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "core/appstate.h"
#include "core/texts.h"
#include "files/problemfile.h"
#include "files/report.h"
#include "files/reportsize.h"
#include "shell/qt/composedialog.h"
#include "shell/qt/form1.h"
#include "shell/qt/qtstring.h"
#include "shell/qt/textpane.h"

namespace {

constexpr int recentlimit = 8;

// The one local file a drag carries, or "" when it carries anything else.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

QFileDialog* TForm1::MakeFileDialog(filekind kind, bool save) {
    auto* dialog = new QFileDialog(this);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // An existing file chosen to save to is replaced without a further question.
    if (save) dialog->setOption(QFileDialog::DontConfirmOverwrite);
    const char* own = kind == filekind::report ? captionreportfilter : captionproblemfilter;
    if (kind == filekind::image) {
        dialog->setNameFilters(ToQt(captionimagefilter).split(";;"));
        dialog->setDefaultSuffix("png");
        // The suffix added to a bare name follows the kind of picture chosen.
        connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
            dialog->setDefaultSuffix(filter.contains("*.svg") ? "svg" : "png");
        });
    } else {
        dialog->setNameFilters({ToQt(own), ToQt(captionallfilter)});
        dialog->setDefaultSuffix("txt");
    }
    const filememory& memory = Memory(kind);
    if (!memory.folder.isEmpty()) dialog->setDirectory(memory.folder);
    if (!memory.name.isEmpty()) dialog->selectFile(memory.name);
    return dialog;
}

QString TForm1::PanesContent() const {
    return Memo1->toPlainText() + QChar(0) + Memo6->toPlainText() + QChar(0) + Memo4->text();
}

bool TForm1::Edited() const { return PanesContent() != cleancontent; }

void TForm1::MarkClean(const QString& file) {
    problemfile = file;
    cleancontent = PanesContent();
    UpdateTitle();
}

// "ケルバトロ" alone for a window with no file and no edits; otherwise the
// file's name before it, and "*" in front while there are unsaved edits.
void TForm1::UpdateTitle() {
    QString title = ToQt(captionmain);
    if (!problemfile.isEmpty()) title = QFileInfo(problemfile).fileName() + " - " + title;
    if (Edited()) title = "*" + title;
    if (title != windowTitle()) setWindowTitle(title);
}

bool TForm1::MayDiscardEdits() { return !Edited() || askquestion(ToQt(msgdiscardedits)); }

// The load, save and report commands: the dialog they open is of their kind,
// and a load or save that went through names the window's file.
void TForm1::RunFileCommand(int number) {
    if (number == 10 && !AskBeforeLargeReport()) return;
    dialogkind = number == 10 ? filekind::report : filekind::problem;
    chosenpath.clear();
    const int messagesbefore = messagesshown;
    if (number == 10) {
        // While the report is written: the busy cursor and the bar, from
        // its first piece on (not while the file dialog is open).
        app.onreportprogress = [this](std::size_t written, std::size_t total) {
            if (!ProgressBar1->isVisible()) {
                SetBusyCursor(true);
                ProgressBar1->setRange(0, 100);
                ProgressBar1->show();
            }
            ProgressBar1->setValue(total > 0 ? static_cast<int>(written * 100 / total) : 100);
        };
    }
    if (number == 10) RunLong([this] { Run(Button10Click); });
    else Run(number == 8 ? Button8Click : Button9Click);
    if (number == 10) {
        app.onreportprogress = nullptr;
        ProgressBar1->hide();
        ProgressBar1->setValue(0);
        SetBusyCursor(false);
    }
    dialogkind = filekind::problem;
    if (number == 10 || chosenpath.isEmpty() || messagesshown != messagesbefore) return;
    MarkClean(chosenpath);
    AddRecent(chosenpath);
}

void TForm1::LoadFile(const QString& path) {
    if (app.solving || !buttons[8]->isEnabled() || !MayDiscardEdits()) return;
    pendingopen = path;
    RunFileCommand(8);
    pendingopen.clear();
}

void TForm1::AddRecent(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    recentfiles.removeAll(full);
    recentfiles.prepend(full);
    while (recentfiles.size() > recentlimit) recentfiles.removeLast();
    FillRecentMenu();
}

void TForm1::FillRecentMenu() {
    Recent1->clear();
    if (recentfiles.isEmpty()) {
        Recent1->addAction(ToQt(captionnorecent))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recentfiles.size(); ++i) {
        const QString path = recentfiles[i];
        QAction* item = Recent1->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] { LoadFile(path); });
    }
}

TComposeDialog& TForm1::Composer() {
    if (!composer) composer = new TComposeDialog(this);
    return *composer;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// The file loads once the drop has returned, so that its question (unsaved
// edits) or message does not open inside the drag.
void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] { LoadFile(path); });
}

// A file dragged over a pane is meant for the window, not as text for the pane.
bool TForm1::HandleFileDrop(QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (DroppedFile(drag->mimeData()).isEmpty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (DroppedFile(drop->mimeData()).isEmpty()) return false;
            dropEvent(drop);
            return true;
        }
        default: return false;
    }
}

// A report of more than 100 MB is written only when the user says so, told its size.
bool TForm1::AskBeforeLargeReport() {
    const std::uint64_t bytes = ReportSizeEstimate();
    if (bytes <= largereportbytes) return true;
    const std::string megabytes = std::to_string((bytes + 500'000) / 1'000'000);
    return askquestion(ToQt(msgreportsizeprefix + megabytes + msgreportsizesuffix));
}
