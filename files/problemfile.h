#pragma once

void LoadProblemFile();
void SaveProblemFile();
inline void Button8Click() { LoadProblemFile(); }
inline void Button9Click() { SaveProblemFile(); }
