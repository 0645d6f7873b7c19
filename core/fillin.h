// Fixed texts with numbered places: "%1" .. "%9" stand for the pieces given.
// '%' and the digits are never the second byte of a double-byte CP932
// character, so the same scan is right for CP932 and for UTF-8 texts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> pieces) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < pieces.size()) out += *(pieces.begin() + n);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
