// The problem file: loading it into the panes, saving the panes to it, and its text layout.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "files/problemencoding.h"

// The size limit, the same on load and on save: the bytes and the lines the
// notes, the problem and the condition hold (without line ends and markers).
// A problem file is a few hundred bytes; anything far larger is not one, and
// loading it would flood the panes.
constexpr std::size_t maxproblembytes = std::size_t{1} << 20;
constexpr std::size_t maxproblemlines = std::size_t{1} << 20;
// The most bytes a file within the limit can hold: every line ended by CR LF,
// and the markers of the comment block and the condition line.
constexpr std::size_t maxproblemfilebytes = maxproblembytes + 2 * maxproblemlines + 64;

void LoadProblemFile(inputencoding encoding = inputencoding::automatic);
// The load from the bytes a file gave (standard input, for one): `readfailed`
// when the reading ended in an error instead of at the end.
void LoadProblemBytes(const std::string& bytes, bool readfailed, inputencoding encoding);
void SaveProblemFile();
inline void Button8Click() { LoadProblemFile(); }
inline void Button9Click() { SaveProblemFile(); }

// A problem file's text: the notes as a comment block (none when there
// are no notes), the problem lines, the condition line when the condition is
// not empty; CR LF line ends.
std::string ProblemText(const std::vector<std::string>& notes, const std::vector<std::string>& problem,
                        const std::string& condition);
// Writes that text to a stream; false when the stream reports an error.
bool WriteProblem(std::FILE* file, const std::vector<std::string>& notes, const std::vector<std::string>& problem,
                  const std::string& condition);
