// The result report: the puzzle, the result pane and every solution, appended to or replacing a file.
#pragma once

void SaveResultReport();
inline void Button10Click() { SaveResultReport(); }
