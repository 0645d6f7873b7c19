// Whole files as bytes, for comparing what the program wrote.
#pragma once

#include <string>

// Reads a file whole, as bytes ("" when it cannot be read).
std::string ReadBytes(const std::string& path);

// Writes the bytes as the whole file, replacing what it held.
void WriteBytes(const std::string& path, const std::string& bytes);
