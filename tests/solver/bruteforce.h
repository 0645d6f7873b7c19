// An independent oracle for small puzzles: multiplies every candidate pair
// directly and matches the written rows against the patterns. Shares nothing
// with the solver beyond the puzzle description.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/solvechain.h"

namespace bruteforce {

using pair = std::pair<int64_t, int64_t>;  // multiplicand, multiplier

// Letters must agree and differ; `*` cells keep clear of the condition.
inline bool Fits(const std::vector<std::string>& patterns, const std::vector<std::string>& texts, int condition) {
    std::map<char, char> letters;
    for (std::size_t r = 0; r < patterns.size(); ++r) {
        const std::string& p = patterns[r];
        const std::string& t = texts[r];
        if (p.size() != t.size()) return false;
        for (std::size_t j = 0; j < p.size(); ++j) {
            char q = p[j], x = t[j];
            if (q == '*') {
                if (x - '0' == condition) return false;
            } else if (q >= '0' && q <= '9') {
                if (q != x) return false;
            } else {
                auto it = letters.find(q);
                if (it != letters.end()) {
                    if (it->second != x) return false;
                    continue;
                }
                for (const auto& [letter, digit] : letters) {
                    if (digit == x) return false;
                }
                letters[q] = x;
            }
        }
    }
    return true;
}

inline int64_t Power10(std::size_t n) {
    int64_t v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

// Every (multiplicand, multiplier) pair that fills the puzzle, ascending.
inline std::vector<pair> Solve(const puzzlecells& c) {
    std::vector<pair> found;
    const std::size_t n = c.multiplicand.size(), m = c.multiplier.size();
    for (int64_t a = n > 1 ? Power10(n - 1) : 1; a < Power10(n); ++a) {
        for (int64_t b = m > 1 ? Power10(m - 1) : 1; b < Power10(m); ++b) {
            std::vector<std::string> patterns{c.multiplicand, c.multiplier, c.product};
            std::vector<std::string> texts{std::to_string(a), std::to_string(b), std::to_string(a * b)};
            bool laidout = true;
            for (std::size_t k = 0; k < c.partials.size() && laidout; ++k) {
                int64_t digit = b / Power10(k) % 10;
                laidout = (digit == 0) == c.partials[k].empty();
                if (digit == 0 || !laidout) continue;
                patterns.push_back(c.partials[k]);
                texts.push_back(std::to_string(a * digit));
            }
            if (laidout && Fits(patterns, texts, c.condition)) found.emplace_back(a, b);
        }
    }
    return found;
}

}  // namespace bruteforce
