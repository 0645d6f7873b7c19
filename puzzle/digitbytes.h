// A number's decimal digits one per byte, made with a few multiplications
// instead of a division per digit: the replay compares a value with a row's
// shown digits many millions of times in a solution-heavy solve.
#pragma once

#include <cstdint>

// Digits of x < 10^8: byte i holds the digit at place i. Each step splits
// every lane in two at once: 4 + 4 digits, then 2 + 2 in each half, then
// 1 + 1. The divisions by 100 and by 10 are multiply-and-shift, exact for
// lanes below 10^4 and 10^2, and no lane's product reaches the next lane.
inline uint64_t EightDigitBytes(uint64_t x) {
    const uint64_t fours = (x % 10000) | (x / 10000) << 32;
    const uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007Full;
    const uint64_t twos = (fours - hundreds * 100) | hundreds << 16;
    const uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000Full;
    return (twos - tens * 10) | tens << 8;
}

// Every decimal digit of v: place i in byte i % 8 of part i / 8.
struct digitbytes {
    uint64_t part[3];
};

inline digitbytes DigitBytes(uint64_t v) {
    const uint64_t upper = v / 100000000;
    if (upper == 0) return {{EightDigitBytes(v), 0, 0}};
    const uint64_t low = EightDigitBytes(v % 100000000);
    if (upper < 100000000) return {{low, EightDigitBytes(upper), 0}};
    return {{low, EightDigitBytes(upper % 100000000), EightDigitBytes(upper / 100000000)}};
}

// The digit at place i of a number's digit bytes.
inline int DigitAt(const digitbytes& d, int i) { return static_cast<int>(d.part[i / 8] >> (8 * (i % 8)) & 0xF); }

// A row's shown digits as digit bytes, part by part: the digit at each
// shown place, and 0xFF there in the mask.
struct shownbytes {
    uint64_t digit[3] = {};
    uint64_t mask[3] = {};

    void Show(int place, int d) {
        digit[place / 8] |= static_cast<uint64_t>(d) << (8 * (place % 8));
        mask[place / 8] |= uint64_t{0xFF} << (8 * (place % 8));
    }
    // The bits of part k where `digits` differ from a shown digit.
    uint64_t Missed(const digitbytes& digits, int k) const { return (digits.part[k] ^ digit[k]) & mask[k]; }
    // Does v show every shown digit? The parts above the first are read
    // only when the first matches.
    bool ShownBy(uint64_t v) const {
        if ((EightDigitBytes(v % 100000000) ^ digit[0]) & mask[0]) return false;
        const uint64_t upper = v / 100000000;
        return (((EightDigitBytes(upper % 100000000) ^ digit[1]) & mask[1]) |
                ((EightDigitBytes(upper / 100000000) ^ digit[2]) & mask[2])) == 0;
    }
};
