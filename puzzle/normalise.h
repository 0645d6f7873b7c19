// Turns a problem line as typed into single-byte cells: digits, "*", blanks
// and the mask letters A..J given in order of first appearance over a read.
#pragma once

#include <string>

// The double-byte form of a single byte 20..7D, or "" when it has none.
std::string FullWidthForm(unsigned char byte);

void ToFullWidth(std::string& text);
void FromFullWidth(std::string& text);
int AssignMasks(std::string& text, bool& firstline);  // 0, or -1 on an 11th mask

// 0 and the normalised line, or -1 (an 11th mask) leaving `normalised` untouched.
int NormaliseLine(const std::string& line, bool& firstline, std::string& normalised);
