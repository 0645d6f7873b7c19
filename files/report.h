// The result report: the puzzle, the result pane and every solution, appended to or replacing a file.
#pragma once

enum class reportsave { saved, cancelled, failed, aborted };

// Asks for the file and writes the report, appended or replacing it by
// RadioGroup2. On any failure the old file is left as it was and a message
// names the file and the reason. A long report handles the window's events
// as it goes (only Abort enabled); Abort stops it with the old file kept.
reportsave SaveResultReport();
inline void Button10Click() { SaveResultReport(); }
