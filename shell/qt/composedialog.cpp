// The compose dialog: its fields, their checks and the composing run.
#include "shell/qt/composedialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <random>

#include "compose/showpuzzle.h"
#include "shell/qt/form1.h"
#include "shell/qt/qtstring.h"
#include "core/texts.h"

TComposeDialog::TComposeDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(captioncomposetitle));
    auto* form = new QFormLayout(this);
    bymultiplication = new QRadioButton(ToQt(captioncomposemultiplication), this);
    bydigits = new QRadioButton(ToQt(captioncomposedigits), this);
    multiplication = new QLineEdit("123456x7890", this);
    digits = new QLineEdit("6x4", this);
    bymultiplication->setChecked(true);
    form->addRow(bymultiplication, multiplication);
    form->addRow(bydigits, digits);
    masks = new QSpinBox(this);
    masks->setRange(0, 10);
    form->addRow(ToQt(captioncomposemasks), masks);
    maskstyle = new QComboBox(this);
    maskstyle->addItems({ToQt(captioncomposeascii), ToQt(captioncomposefullwidth), ToQt(captioncomposekanji)});
    form->addRow(ToQt(captioncomposemaskstyle), maskstyle);
    threelines = new QCheckBox(ToQt(captioncomposethreelines), this);
    form->addRow(threelines);
    condition = new QLineEdit(this);
    condition->setMaxLength(1);
    condition->setInputMask("D;");  // one digit or nothing
    form->addRow(ToQt(captioncomposecondition), condition);
    seed = new QLineEdit(this);
    form->addRow(ToQt(captioncomposeseed), seed);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<composerequest> TComposeDialog::Request() {
    composerequest request;
    std::string error;
    bool seedfault = false;
    const std::string seedtext = FromQt(seed->text().trimmed());
    if (seedtext.empty()) {
        request.seed = std::random_device{}();
    } else if (inputfault fault = ReadSeed(seedtext, request.seed); fault != inputfault::none) {
        error = InputFaultText(fault, seedtext);
        seedfault = true;
    }
    // The same characters as the problem pane: full-width digits and signs too.
    if (error.empty() && bymultiplication->isChecked()) {
        ParseMultiplication(FromQt(multiplication->text().trimmed()), request.multiplicand, request.multiplier, error);
    } else if (error.empty()) {
        int a = 0, b = 0;
        if (ParseDigitCounts(FromQt(digits->text().trimmed()), a, b, error)) {
            RandomMultiplication(a, b, request.seed, request.multiplicand, request.multiplier);
            request.drawnmultiplicanddigits = a;
            request.drawnmultiplierdigits = b;
        }
    }
    if (!error.empty()) {
        // The field the message is about gets the focus for the next try.
        QLineEdit* faulty = seedfault ? seed : bymultiplication->isChecked() ? multiplication : digits;
        faulty->setFocus();
        faulty->selectAll();
        if (auto* owner = qobject_cast<TForm1*>(parentWidget())) owner->ShowMessage(error);
        return std::nullopt;
    }
    request.masks = masks->value();
    request.style = static_cast<enum maskstyle>(maskstyle->currentIndex());
    request.threelines = threelines->isChecked();
    const QString digit = condition->text().trimmed();
    request.condition = digit.isEmpty() ? -1 : digit.at(0).digitValue();
    return request;
}

void ComposeCommand(TForm1& form) {
    // One dialog for the session: it opens with the fields of the last time.
    TComposeDialog& dialog = form.Composer();
    std::optional<composerequest> request;
    while (!request) {
        if (form.composedialog ? !form.composedialog(dialog) : dialog.exec() != QDialog::Accepted) return;
        request = dialog.Request();
    }
    if (!form.MayDiscardEdits()) return;
    const QString before = form.PanesContent();

    // The progress dialog is application-modal and shown at once: while the
    // composer pumps events, nothing in the main window can be typed or run.
    QProgressDialog progress(ToQt(captioncomposeprogress), ToQt(captionabort), 0, 100, &form);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.show();
    composehooks hooks;
    hooks.events = [] { QCoreApplication::processEvents(); };
    hooks.stop = [&progress] { return progress.wasCanceled(); };
    hooks.progress = [&progress](int done, int total) {
        progress.setValue(total > 0 ? done * 100 / total : 100);
        QCoreApplication::processEvents();
    };
    composedpuzzle puzzle;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    composeend end = ComposePuzzle(*request, puzzle, hooks);
    QApplication::restoreOverrideCursor();
    progress.reset();
    if (end != composeend::done) return;
    // Whatever was typed meanwhile is not lost without a question.
    if (form.PanesContent() != before && !form.askquestion(ToQt(msgeditedduringcompose))) return;
    ShowComposedPuzzle(puzzle);
    // A composed puzzle is made again from the seed in its notes: it counts as saved.
    form.MarkClean(QString());
}
