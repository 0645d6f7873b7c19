// The explanation of problem lines, for the composer's difficulty and for
// the benchmarks: the lines are typed into the window `app.window` points at
// and read and checked as a solve does (callers give it a window of its own,
// see isolatedsolves in shell/unique.h).
#pragma once

#include <string>
#include <vector>

#include "logic/explain.h"

struct composedpuzzle;

// False when the reader or the checks refuse the lines.
bool ExplainProblemLines(const std::vector<std::string>& lines, const std::string& condition, explanation& result,
                         const explainlimits& limits);

// Whether the explanation solves the lines with case splits nested at most
// `maxdepth` deep (0: the rules alone).
bool SolvedByLogic(const std::vector<std::string>& lines, const std::string& condition, int maxdepth);

// Explains the composed puzzle, keeps its difficulty in `puzzle` and adds it
// to the notes (with, for a composition held to a depth, why digits stay).
void AddLogicNotes(int maxdepth, composedpuzzle& puzzle);
