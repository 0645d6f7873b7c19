// Choosing the window's Japanese fixed and proportional fonts.
#include "shell/qt/fonts.h"

#include <QStringList>

namespace {

// Builds fonts sized in pixels from family names in order of preference, with a style hint to
// steer the choice if none is installed.
QFont FontOf(const QStringList& families, int pixels, QFont::StyleHint hint) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

QFont GothicFont(int pixels) {
    // Static, so the list is built once, on the first call.
    static const QStringList families{QString::fromUtf8("ＭＳ ゴシック"), "MS Gothic", "IPAGothic",
                                      "Noto Sans Mono CJK JP"};
    return FontOf(families, pixels, QFont::TypeWriter);
}

QFont PGothicFont(int pixels) {
    // The fixed-pitch IPAGothic comes last, behind the proportional ones.
    static const QStringList families{QString::fromUtf8("ＭＳ Ｐゴシック"), "MS PGothic", "IPAPGothic",
                                      "Noto Sans CJK JP", "IPAGothic"};
    return FontOf(families, pixels, QFont::SansSerif);
}
