// The one place where the program's CP932 text meets Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>

#include "shell/cp932.h"

inline QString ToQt(const std::string& cp932) { return QString::fromUtf8(Cp932ToUtf8(cp932)); }

inline std::string FromQt(const QString& text) { return Utf8ToCp932(text.toUtf8().toStdString()); }
