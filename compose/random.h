// The composer's random numbers: a 64-bit Mersenne Twister, whose output the
// C++ standard fixes, and draws made from it here rather than by the
// library's distributions, whose results differ between libraries. The same
// seed thus gives the same puzzle everywhere.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

class randomsource {
public:
    explicit randomsource(uint64_t seed) : engine_(seed) {}

    // A number in [0, bound), bound > 0, without modulo bias.
    uint64_t Below(uint64_t bound) {
        const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        uint64_t x;
        do x = engine_();
        while (x >= limit);
        return x % bound;
    }

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
    }

private:
    std::mt19937_64 engine_;
};
