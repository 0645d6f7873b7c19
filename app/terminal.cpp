// The command-line tools' output encoding and their messages.
#include "app/terminal.h"

#include <cstdio>
#include <cstring>

#include "core/cp932.h"

namespace {

bool cp932output = false;

}  // namespace

void SetTerminalCp932(bool cp932) { cp932output = cp932; }
bool TerminalCp932() { return cp932output; }

void SetTerminalFromArguments(int argc, char** argv) {
    // Starts at 1 to skip the program name; without the flag, an earlier SetTerminalCp932 choice
    // stands.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--cp932") == 0) cp932output = true;
}

std::string Ours(std::string_view utf8) {
    std::string text(utf8);
    return cp932output ? Utf8ToCp932(text) : text;
}

std::string Say(const tooltext& text) { return Ours(InProcessLanguage(text)); }

// The reverse of Ours: the input is already CP932, so the UTF-8 terminal is the case that
// converts.
std::string Program(const std::string& cp932) { return cp932output ? cp932 : Cp932ToUtf8(cp932); }

std::string Reason(int error) { return Ours(ReasonText(error)); }

// CP932 whatever the terminal uses, so it must go through Program, not Ours, before printing.
std::string ReasonInProgramText(int error) { return Utf8ToCp932(ReasonText(error)); }

void Complain(const char* program, const std::string& message) {
    std::string line = std::string(program) + ": " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

bool WriteAndFlush(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // A flush can succeed after an earlier write failed; the stream's error flag still remembers
    // that failure.
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}
