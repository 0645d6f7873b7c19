// The problem file: loading it into the panes, saving the panes to it, and its text layout.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "files/problemencoding.h"

void LoadProblemFile(inputencoding encoding = inputencoding::automatic);
void SaveProblemFile();
inline void Button8Click() { LoadProblemFile(); }
inline void Button9Click() { SaveProblemFile(); }

// Writes a problem file's text: the notes as a comment block (none when there
// are no notes), the problem lines, the condition line when the condition is
// not empty; CR LF line ends. False when the stream reports an error.
bool WriteProblem(std::FILE* file, const std::vector<std::string>& notes, const std::vector<std::string>& problem,
                  const std::string& condition);
