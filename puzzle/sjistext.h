// Small operations on CP932 text that treat a double-byte character as one
// character. Positions are 1-based.
#pragma once

#include <string>

// A byte 81..9F or E0..FC begins a double-byte character.
inline bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::string TrimWideSpaces(std::string& text);
int CharCount(const std::string& text);
std::string DeleteNthChar(std::string& text, int n);
std::string InsertCharBefore(std::string& text, char ch, int n);
char& ByteAt(std::string& text, int i);  // throws std::out_of_range outside 1..size
