// The one place where the program's CP932 text meets Qt's Unicode strings.
// Bytes that are no CP932 character travel as private-use characters, so a
// pane gives back every byte it was given.
#pragma once

#include <QString>
#include <string>

#include "core/cp932.h"

inline QString ToQt(const std::string& cp932) { return QString::fromUtf8(Cp932ToUtf8Escaped(cp932)); }

inline std::string FromQt(const QString& text) { return Utf8EscapedToCp932(text.toUtf8().toStdString()); }
