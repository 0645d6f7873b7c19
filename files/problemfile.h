#pragma once

#include "files/problemencoding.h"

void LoadProblemFile(inputencoding encoding = inputencoding::automatic);
void SaveProblemFile();
inline void Button8Click() { LoadProblemFile(); }
inline void Button9Click() { SaveProblemFile(); }
