// Reading the command line of the command-line tools: the arguments from the
// left, the value after an option, decimal numbers and usage errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int exitusage = 64;

// The arguments after the program name, taken one at a time.
struct optionreader {
    std::vector<std::string> args;
    std::size_t next = 0;

    optionreader(int argc, char** argv) : args(argv + 1, argv + argc) {}
    bool Done() const { return next >= args.size(); }
    const std::string& Take() { return args[next++]; }
    // The value of the option just taken: the argument after it, when there is one.
    bool Value(std::string& value) {
        if (Done()) return false;
        value = Take();
        return true;
    }
};

// A plain decimal number of one to `maxdigits` digits; no sign, no blanks.
bool ReadDecimal(const std::string& text, std::size_t maxdigits, uint64_t& value);

// Writes "program: message" to standard error and returns the usage status.
int UsageError(const char* program, const std::string& message);
