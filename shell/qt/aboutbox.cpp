// The About box's layout.
#include "shell/qt/aboutbox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/texts.h"
#include "shell/qt/fonts.h"
#include "shell/qt/programicon.h"
#include "shell/qt/qtstring.h"

namespace {

// Builds a fixed-size dialog from children at absolute positions and centres it whenever it is
// shown. The constructor puts the icon and the texts, made by MakeLabel, on a sunken panel and the
// OK button below it. Each widget gets a parent, which deletes it, so no destructor is needed.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(captionabout));
    // CustomizeWindowHint switches off the default decorations, so the title bar shows just what
    // is listed here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Set before the labels exist: MakeLabel sizes each one to its text in the font inherited from
    // here.
    setFont(PGothicFont(12));
    setFixedSize(298, 213);

    auto* panel = new QFrame(this);  // Panel1: raised inside, lowered outside
    panel->setGeometry(8, 8, 281, 161);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMidLineWidth(1);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ProgramIconPixmap(64));
    ProductName = MakeLabel(panel, ToQt(captionmain), 88, 16);
    Version = MakeLabel(panel, ToQt(captionversion), 88, 40);
    Copyright = MakeLabel(panel, ToQt(captionaboutcredit), 8, 80);
    Comments = MakeLabel(panel, QString(), 8, 104);
    Comments->setWordWrap(true);

    OKButton = new QPushButton("OK", this);
    // Centred by hand: (298 - 75) / 2 gives 111.
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The box stands in the middle of the screen, not of the main window.
void TAboutBox::showEvent(QShowEvent* event) {
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
