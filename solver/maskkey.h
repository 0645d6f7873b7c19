// The key to a solution's masks: which digit each mask character of the
// puzzle stands for, as one CP932 line such as "甲=3 乙=7".
#pragma once

#include <string>

#include "solver/solutionchunks.h"

// The mask characters of the last solve in the order they were lettered
// (first appearance), each with the digit it holds in `solution`, separated
// by blanks; "" when the puzzle has no masks.
std::string MaskKey(const solutionvec& solution);
