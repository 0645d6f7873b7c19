// Generated puzzles for comparing the search engines: a true multiplication
// with cells hidden, some shown digits turned into masks, maybe a condition.
// Deterministic for a seed (a plain 64-bit generator, no library
// distributions), so that a failing case can be rerun alone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/puzzlecells.h"

namespace puzzlegen {

struct shape {
    int n = 3;                  // multiplicand cells
    int m = 2;                  // multiplier cells
    bool partials = true;       // false: a three-line puzzle
    int hiddenmultiplicand = 2; // multiplicand cells hidden
    int hiddenmultiplier = -1;  // multiplier cells hidden; -1: by `hide`
    double hide = 0.7;          // chance that any other cell is hidden
    int masks = 0;              // digits turned into masks (0 to 3)
    bool condition = false;
    bool zerodigits = false;    // multiplier digits of 0 are likely
};

// splitmix64: small, fast and the same everywhere.
struct generator {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(double p) { return static_cast<double>(Next() % 1000000) < p * 1000000.0; }
};

inline int64_t RandomNumber(generator& g, int digits, bool zeros) {
    int64_t v = 1 + g.Below(9);
    for (int i = 1; i < digits; ++i) v = v * 10 + (zeros && g.Chance(0.3) ? 0 : g.Below(10));
    return v;
}

// Hides `count` cells of the text chosen at random (all when count >= size).
inline void HideCells(generator& g, std::string& text, int count) {
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) open.push_back(i);
    for (int c = 0; c < count && !open.empty(); ++c) {
        int pick = g.Below(static_cast<int>(open.size()));
        text[open[pick]] = '*';
        open.erase(open.begin() + pick);
    }
}

// The puzzle; `truth` receives the multiplication it was made from.
inline puzzlecells Generate(uint64_t seed, const shape& s, std::pair<int64_t, int64_t>* truth = nullptr) {
    generator g{seed * 7919 + 17};
    int64_t a = 0, b = 0;
    for (;;) {
        a = RandomNumber(g, s.n, false);
        b = RandomNumber(g, s.m, s.zerodigits);
        __int128 product = static_cast<__int128>(a) * b;
        if (product < static_cast<__int128>(1000000000000000000ll)) break;
    }
    if (truth) *truth = {a, b};

    puzzlecells c;
    c.multiplicand = std::to_string(a);
    c.multiplier = std::to_string(b);
    c.product = std::to_string(a * b);
    if (s.partials) {
        for (int k = 0; k < s.m; ++k) {
            int64_t digit = b;
            for (int i = 0; i < k; ++i) digit /= 10;
            digit %= 10;
            c.partials.push_back(digit == 0 ? "" : std::to_string(a * digit));
        }
    }

    HideCells(g, c.multiplicand, s.hiddenmultiplicand);
    auto hide = [&](std::string& text) {
        for (char& ch : text) {
            if (g.Chance(s.hide)) ch = '*';
        }
    };
    if (s.hiddenmultiplier >= 0) {
        HideCells(g, c.multiplier, s.hiddenmultiplier);
    } else {
        hide(c.multiplier);
    }
    // The multiplier cell above a missing partial product is known to be 0.
    for (int k = 0; k < static_cast<int>(c.partials.size()); ++k) {
        if (c.partials[k].empty()) c.multiplier[s.m - 1 - k] = '0';
    }
    for (auto& row : c.partials) hide(row);
    hide(c.product);

    // Masks: some shown cells of a few digits become letters, named in the
    // order the reader meets them.
    std::map<char, bool> masked;
    for (int i = 0; i < s.masks; ++i) masked['0' + g.Below(10)] = true;
    std::map<char, char> letterof;
    auto mask = [&](std::string& text, bool keepzeros) {
        for (char& ch : text) {
            if (ch == '*' || !masked.count(ch) || (keepzeros && ch == '0') || !g.Chance(0.7)) continue;
            if (!letterof.count(ch)) letterof[ch] = static_cast<char>('A' + letterof.size());
            ch = letterof[ch];
        }
    };
    mask(c.multiplicand, false);
    mask(c.multiplier, s.partials);
    for (auto& row : c.partials) mask(row, false);
    mask(c.product, false);

    if (s.condition) c.condition = g.Below(10);
    return c;
}

// The problem pane's lines for the puzzle: partial row k carries k blanks
// at its right end, missing rows are left out.
inline std::vector<std::string> TypedLines(const puzzlecells& c) {
    std::vector<std::string> lines{c.multiplicand, c.multiplier};
    for (std::size_t k = 0; k < c.partials.size(); ++k) {
        if (!c.partials[k].empty()) lines.push_back(c.partials[k] + std::string(k, ' '));
    }
    lines.push_back(c.product);
    return lines;
}

inline std::string Describe(const puzzlecells& c) {
    std::string text = c.multiplicand + " x " + c.multiplier + " :";
    for (const auto& row : c.partials) text += " " + (row.empty() ? std::string("-") : row);
    text += " = " + c.product;
    if (c.condition >= 0) text += " (* != " + std::to_string(c.condition) + ")";
    return text;
}

}  // namespace puzzlegen
