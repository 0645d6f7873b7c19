// The puzzle and the shown solution as a worked long multiplication to copy
// or print: the rows right-aligned, a rule ("-" run) after the multiplier and
// before the product, in CP932.
#pragma once

#include <string>
#include <vector>

// The problem pane's rows (comment and empty lines left out), with a rule
// after the multiplier and, where there are partial rows, before the
// product; each rule as wide as the widest row. Empty without rows.
std::vector<std::string> ProblemWorkedLines();

// The solution pane as it stands: the worked multiplication and, for a
// masked puzzle, an empty line and the mask key.
std::vector<std::string> SolutionWorkedLines();

// Whether a line is a rule.
bool IsRuleLine(const std::string& line);

// The display width of a CP932 line in half-width columns (a double-byte
// character takes two).
int DisplayWidth(const std::string& line);

// The lines as text that stays aligned in any Japanese font: every
// character full-width (digits, "*", letters, "X" as "×", "-" as "－",
// blanks as full-width blanks), each line right-aligned by full-width blanks
// to the widest; lines joined by "\n".
std::string AlignedText(const std::vector<std::string>& lines);
