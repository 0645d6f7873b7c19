// The window's fonts. "ＭＳ ゴシック" is asked for first; where it is missing the
// request falls back to an installed Japanese font of the same kind, so that a
// full-width character is exactly two half-width characters wide and
// right-aligned rows line up digit by digit.
#pragma once

#include <QFont>

QFont GothicFont(int pixels);   // fixed pitch: "ＭＳ ゴシック"
QFont PGothicFont(int pixels);  // proportional: "ＭＳ Ｐゴシック"
