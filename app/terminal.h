// What the command-line tools write to the terminal: UTF-8 unless --cp932
// asked for CP932 bytes. Their messages are joined from pieces in three
// encodings, each turned into the terminal's: the tools' own texts (UTF-8 in
// the source, in the user's language), the program's texts (CP932, as the
// window shows them) and names the user gave (passed through as given).
#pragma once

#include <string>
#include <string_view>

#include "shell/language.h"

// Chooses CP932 (true) or UTF-8 (false) output; UTF-8 until told.
void SetTerminalCp932(bool cp932);
// CP932 when the arguments hold --cp932: known before the options are read,
// so that their errors come out in it.
void SetTerminalFromArguments(int argc, char** argv);
bool TerminalCp932();

// A tool text in the user's language, for the terminal.
std::string Say(const tooltext& text);
// One of the tools' own UTF-8 texts (a reason, a note), for the terminal.
std::string Ours(std::string_view utf8);
// A CP932 text of the program, for the terminal.
std::string Program(const std::string& cp932);
// The system's reason for errno `error`, in the user's language, for the terminal.
std::string Reason(int error);
// The same reason as the program's CP932 text, for the messages the tool
// prints as the window words them (app.savereason).
std::string ReasonInProgramText(int error);

// Writes "program: message" and a line end to standard error; the message is
// already in the terminal's encoding.
void Complain(const char* program, const std::string& message);

// Writes a text that ends the program (its help, its version) to standard
// output: true, or false with errno set when it could not be written.
bool WriteAndFlush(const std::string& text);
