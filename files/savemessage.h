// The message of a failed save: the fixed text, then the file and the reason.
#pragma once

#include <string>

#include "core/safesave.h"

// A file name for a message: the file system's UTF-8 as CP932, bytes that
// are no UTF-8 as they are.
std::string PathForMessage(const std::string& path);

// For a save that did not end done: "出力ファイルが開けません" or
// "出力ファイルに書き込めません", ": ", the file, the system's reason in
// parentheses (SystemReason: Japanese where it has words for it), and for an append what became of its part; or the note that
// the save was stopped and the old file kept.
std::string SaveFailureMessage(const saveoutcome& outcome, const std::string& path);
