// Publishing from the window: the mask key under the shown solution, the
// puzzle and the solution copied as aligned text, saved as PNG and SVG
// pictures and printed to a PDF file.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "core/appstate.h"
#include "core/texts.h"
#include "qtfixture.h"
#include "shell/qt/textpane.h"
#include "shell/qt/workedimage.h"

namespace {

const QString maskssample = KELV_SAMPLES "/masks.txt";

// Dark enough to be ink on the white ground.
bool Ink(const QImage& image, QPointF at) { return qGray(image.pixel(at.toPoint())) < 128; }

bool AnyInk(const QImage& image, const QRect& box) {
    // QRect's right() and bottom() are the last pixels inside the box, hence <=: a box 4 wide
    // starting at 10 covers columns 10 to 13.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

// What the tests check in a picture of the masks sample: its size, a white
// margin and gap, ink in both multiplications and on every rule.
void CheckPicture(const QImage& image, const workedpicture& picture) {
    // The boxes and rules below are used directly as pixel positions in the image, which works
    // only if both have the same size.
    QCOMPARE(image.size(), picture.size);
    QVERIFY(!Ink(image, QPointF(2, 2)));
    QVERIFY(!Ink(image, QPointF(image.width() - 3, image.height() - 3)));
    QVERIFY(AnyInk(image, picture.problembox));
    QVERIFY(AnyInk(image, picture.solutionbox));
    // The gap is probed with a strip four pixels wide around its middle, as tall as the problem.
    // With the problem ending at 100 and the solution starting at 140, the strip covers columns
    // 118 to 121.
    const int between = (picture.problembox.right() + picture.solutionbox.left()) / 2;
    QVERIFY(!AnyInk(image, QRect(between - 2, picture.problembox.top(), 4, picture.problembox.height())));
    // Without this check an empty list of rules would pass the loop below unnoticed.
    QVERIFY(!picture.rules.isEmpty());
    for (const QLineF& rule : picture.rules) QVERIFY(Ink(image, rule.center()));
}

}  // namespace

// Each test first fills the window, by loading the masks sample or typing a puzzle, and solves it
// with button 1. Only then does it run the menu action, since there has to be a solution to
// publish.
class tst_publish : public QObject {
    Q_OBJECT

private slots:
    void maskKeyStandsBelowTheSolution();
    void copiesStayAligned();
    void picturesAsPngAndSvg();
    void printsToPdf();
};

void tst_publish::maskKeyStandsBelowTheSolution() {
    windowfixture w;
    w.openanswers = {maskssample};
    w.Click(8);
    w.Click(1);
    const QStringList pane = w.Lines(memo::Memo2);
    // 311 x 59: the partial products are 311 x 9 = 2799 and 311 x 5 = 1555. The blank behind 1555
    // shifts it by one place, so that the sum is 18349.
    QCOMPARE(pane.mid(0, 7), QStringList({"311", "X  59", "------", "2799", "1555 ", "--------", "18349"}));
    QCOMPARE(pane.mid(7), QStringList({"", QString::fromUtf8("ア=1 金=9 木=8")}));
    SaveScreenshot(w.form.get(), "mask-key.png");
}

void tst_publish::copiesStayAligned() {
    windowfixture w;
    w.Type(w.form->Memo1, uniquepuzzle);  // 127 x 26 = 3302
    w.Click(1);
    w.form->CopySolution1->trigger();
    // The full-width blank. Padding with it keeps each character one cell wide, so the columns
    // hold in the text the copy is pasted into.
    const QString f = QString::fromUtf8("　");
    const QStringList solution = QApplication::clipboard()->text().split('\n');
    // Every row is seven cells wide, as wide as the lower rule, counting the blank that stands
    // behind 254 for its shift.
    QCOMPARE(solution, QStringList({f + f + f + f + QString::fromUtf8("１２７"), f + f + QString::fromUtf8("×　　２６"),
                                    f + QString::fromUtf8("－－－－－－"), f + f + f + f + QString::fromUtf8("７６２"),
                                    f + f + f + QString::fromUtf8("２５４　"), QString::fromUtf8("－－－－－－－"),
                                    f + f + f + QString::fromUtf8("３３０２")}));
    w.form->CopyProblem1->trigger();
    // The problem is copied without a multiplication sign and only four cells wide, the length of
    // its product row. The bars merely separate the seven rows in this literal.
    QCOMPARE(QApplication::clipboard()->text().split('\n'),
             QString::fromUtf8("　＊＊７|　　２＊|－－－－|　７＊＊|＊＊４　|－－－－|＊３＊２").split('|'));
}

void tst_publish::picturesAsPngAndSvg() {
    windowfixture w;
    QTemporaryDir dir;
    w.openanswers = {maskssample};
    w.Click(8);
    w.Click(1);
    const workedpicture picture = w.form->Picture();
    QVERIFY(picture.size.width() > picture.size.height());

    const QString png = dir.filePath("masks.png"), svg = dir.filePath("masks.svg");
    // The same action runs twice and takes one name each time; the ending of the name is all that
    // differs between the PNG and the SVG export.
    w.saveanswers = {png, svg};
    w.form->ExportImage1->trigger();
    w.form->ExportImage1->trigger();
    QVERIFY(w.messages.isEmpty());
    QImage saved(png);
    QCOMPARE(saved.format() == QImage::Format_Invalid, false);
    CheckPicture(saved, picture);
    const QByteArray shots = qgetenv("KELV_SHOT_DIR");
    if (!shots.isEmpty()) saved.save(QString::fromLocal8Bit(shots) + "/exported.png", "PNG");

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The view box equals the picture's size, so one SVG unit is one pixel and the checks made on
    // the PNG apply to the drawing unchanged.
    QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), picture.size));
    QImage drawn(picture.size, QImage::Format_RGB32);
    // A new QImage has undefined contents; the fill gives the drawing a white ground to be checked
    // against.
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    // Painting is finished before the pixels are read.
    painter.end();
    CheckPicture(drawn, picture);
    // The picture is remembered as a file kind of its own.
    QCOMPARE(w.form->Memory(TForm1::filekind::image).name, QString("masks.svg"));

    // A folder that does not exist: the message names the file.
    w.saveanswers = {dir.filePath("no/such.png")};
    w.form->ExportImage1->trigger();
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.messages[0].startsWith(Q(msgcannotwriteimage)) && w.messages[0].endsWith("such.png"));
}

void tst_publish::printsToPdf() {
    windowfixture w;
    QTemporaryDir dir;
    w.Type(w.form->Memo1, uniquepuzzle);
    w.Click(1);
    const QString pdf = dir.filePath("worked.pdf");
    // Stands in for the print dialog: it directs the printer to a PDF file and returns true, as if
    // the user had accepted. The path is captured by value, so the form's callback holds its own
    // copy.
    w.form->askprinter = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    w.form->Print1->trigger();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file starts with these five characters; the size check below then asks for more than a
    // bare header.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);
}

QTEST_MAIN(tst_publish)
#include "tst_publish.moc"
