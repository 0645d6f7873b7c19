// The command-line tools' option reading.
#include "app/options.h"

#include <cstdio>

bool ReadDecimal(const std::string& text, std::size_t maxdigits, uint64_t& value) {
    if (text.empty() || text.size() > maxdigits || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // The check above leaves digits alone, and the callers' limits of 9 and 2 digits keep stoull
    // from overflowing; "007" gives 7.
    value = std::stoull(text);
    return true;
}

int UsageError(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return exitusage;
}
