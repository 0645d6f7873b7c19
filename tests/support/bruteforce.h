// The one brute-force solver of the tests: for small puzzles, every
// multiplicand and multiplier the factor rows allow is multiplied out, each
// written row (partial products, product) is laid out as decimal text and
// matched against its cells. Written independently of the real search and
// shares nothing with it beyond the puzzle description.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/puzzlecells.h"

namespace bruteforce {

using pair = std::pair<int64_t, int64_t>;  // multiplicand, multiplier

// Whether a decimal text fills a row of cells: the same length, shown digits
// equal, every mask letter one digit and no two letters the same digit
// (`letters` carries the bindings from row to row), and no `*` cell holding
// the condition digit (-1: no condition).
inline bool Fits(const std::string& cells, const std::string& text, std::map<char, int>& letters, int condition) {
    if (cells.size() != text.size()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const char c = cells[i];
        const int d = text[i] - '0';
        if (c == '*') {
            if (d == condition) return false;
        } else if (c >= '0' && c <= '9') {
            if (d != c - '0') return false;
        } else {
            auto it = letters.find(c);
            if (it != letters.end()) {
                if (it->second != d) return false;
                continue;
            }
            for (const auto& [letter, digit] : letters)
                if (digit == d) return false;
            letters[c] = d;
        }
    }
    return true;
}

namespace detail {

inline void Expand(const std::string& cells, std::size_t at, int64_t value, std::map<char, int>& letters,
                   std::vector<int64_t>& out) {
    if (at == cells.size()) {
        out.push_back(value);
        return;
    }
    const char c = cells[at];
    const int low = at == 0 ? 1 : 0;
    if (c >= '0' && c <= '9') {
        if (c - '0' >= low) Expand(cells, at + 1, value * 10 + (c - '0'), letters, out);
        return;
    }
    if (c != '*' && letters.count(c)) {
        if (letters[c] >= low) Expand(cells, at + 1, value * 10 + letters[c], letters, out);
        return;
    }
    for (int d = low; d <= 9; ++d) {
        if (c != '*') letters[c] = d;
        Expand(cells, at + 1, value * 10 + d, letters, out);
    }
    if (c != '*') letters.erase(c);
}

}  // namespace detail

// The numbers a factor row may hold, ascending: shown digits stay, `*` and
// letters take any digit (a letter the same one wherever it stands), no
// leading zero. Only narrows the enumeration; Fits still judges every row.
inline std::vector<int64_t> Candidates(const std::string& cells) {
    std::vector<int64_t> out;
    std::map<char, int> letters;
    detail::Expand(cells, 0, 0, letters, out);
    return out;
}

// Every (multiplicand, multiplier) pair that fills the puzzle, ascending. A
// zero multiplier digit must meet an empty partial row and any other digit a
// written one.
inline std::vector<pair> Solve(const puzzlecells& c) {
    std::vector<pair> found;
    for (int64_t a : Candidates(c.multiplicand)) {
        for (int64_t b : Candidates(c.multiplier)) {
            std::map<char, int> letters;
            bool fits = Fits(c.multiplicand, std::to_string(a), letters, c.condition) &&
                        Fits(c.multiplier, std::to_string(b), letters, c.condition);
            int64_t rest = b;
            for (std::size_t k = 0; fits && k < c.partials.size(); ++k, rest /= 10) {
                const int64_t digit = rest % 10;
                if (digit == 0)
                    fits = c.partials[k].empty();
                else
                    fits = !c.partials[k].empty() && Fits(c.partials[k], std::to_string(a * digit), letters, c.condition);
            }
            if (fits && Fits(c.product, std::to_string(a * b), letters, c.condition)) found.emplace_back(a, b);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace bruteforce
