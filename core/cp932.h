// Conversion between the program's CP932 text and the UTF-8 of toolkits and
// terminals. Used only where text crosses the border: the window toolkit, the
// command-line tool's output and problem files read or written in UTF-8. The
// search and the checks never convert.
#pragma once

#include <optional>
#include <string>

// Whether both converters could be opened. Checked before a long search: a
// process that has used its address space up may fail to open them later.
bool Cp932ConvertersReady();

// CP932 -> UTF-8. Bytes that are not valid CP932 become U+FFFD, one per byte.
std::string Cp932ToUtf8(const std::string& text);

// UTF-8 -> CP932. Characters CP932 cannot hold become "?"; invalid UTF-8 bytes too.
std::string Utf8ToCp932(const std::string& text);

// Strict CP932 -> UTF-8: nothing when the text is not valid CP932.
std::optional<std::string> DecodeCp932(const std::string& text);

// Strict UTF-8 -> CP932: nothing when a character has no CP932 form.
std::optional<std::string> EncodeCp932(const std::string& utf8);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(const std::string& bytes);

// The pair for a toolkit that holds Unicode text but must give every byte
// back as it came: a byte that is no CP932 character by itself (a lone lead
// byte, 0x80, 0xA0, 0xFD-0xFF, or a code that would re-encode to another
// code) becomes a private-use character U+F700 + byte, and back again.
std::string Cp932ToUtf8Escaped(const std::string& text);
std::string Utf8EscapedToCp932(const std::string& utf8);
