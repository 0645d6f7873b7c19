// Why a problem file could not be loaded, for the command-line tools'
// messages: the load command says only that the file failed, as the window
// shows it; the tools add the file's name and the system's reason.
#pragma once

#include <string>

// The errno of opening and reading the problem file `path` again, or 0 when
// it now opens and reads to its end.
int ProblemFileError(const std::string& path);

// Whether the command's message already says why (too large, UTF-16, ...),
// so that no system reason belongs after it.
bool MessageNamesItsReason(const std::string& message);

// "MESSAGE: FILE (REASON)" for the terminal, as the saves word theirs: the
// load command's own message (CP932), the file as the user named it (left out
// when empty), and the reason for errno `error` (left out when 0).
std::string FileErrorText(const std::string& message, const std::string& file, int error);
