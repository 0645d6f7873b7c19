// The explanation as lines of text (CP932): each step's sentence, indented
// by its nesting, and the puzzle as it then stands whenever a step filled in
// a cell; the end and the difficulty last.
#pragma once

#include <string>
#include <vector>

#include "logic/explain.h"

// The written multiplication with the digits the sets decide filled in:
// rows right-aligned, partial rows shifted by their place, a missing row
// left out; an undecided cell shows as read ("*" or its letter).
std::vector<std::string> BoardLines(const logicboard& start, const std::vector<digitset>& sets);

std::string StepLine(const logicstep& step, int number);

// The sentence for how the explanation ended.
std::string EndLine(const explanation& e);

std::vector<std::string> ExplanationLines(const explanation& e);
