// The system's reason for a failed file operation, in Japanese.
#pragma once

#include <string>

// The Japanese words (CP932) for the usual errno values of opening, reading
// and writing files; null for any other.
const char* JapaneseReason(int error);

// The reason for errno `error` as the window shows it: the Japanese words
// where there are some, else the C library's text.
std::string SystemReason(int error);
