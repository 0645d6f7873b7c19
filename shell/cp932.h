// Conversion between the program's CP932 text and the UTF-8 of toolkits and
// terminals. Used only at the border: the window toolkit and the
// command-line tool's output. The logic never converts.
#pragma once

#include <optional>
#include <string>

// CP932 -> UTF-8. Bytes that are not valid CP932 become U+FFFD, one per byte.
std::string Cp932ToUtf8(const std::string& text);

// UTF-8 -> CP932. Characters CP932 cannot hold become "?"; invalid UTF-8 bytes too.
std::string Utf8ToCp932(const std::string& text);

// Strict CP932 -> UTF-8: nothing when the text is not valid CP932.
std::optional<std::string> DecodeCp932(const std::string& text);
