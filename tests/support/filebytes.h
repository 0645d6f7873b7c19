// Whole files as bytes, for comparing what the program wrote.
#pragma once

#include <string>

// Reads a file whole, as bytes ("" when it cannot be read).
std::string ReadBytes(const std::string& path);
