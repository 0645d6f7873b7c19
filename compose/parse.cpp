// compose/parse.cpp: the composer's inputs, a multiplication or digit counts,
// and the random multiplication drawn for digit counts.
#include <string>

#include "compose/compose.h"
#include "compose/random.h"

namespace {

constexpr int64_t largestproduct = 999'999'999'999'999'999;  // 18 digits

bool ReadPositive(const std::string& text, int64_t& value) {
    if (text.empty() || text.size() > maxproductdigits || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoll(text);
    return true;
}

bool ReadCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return true;
}

std::size_t FindTimes(const std::string& text) { return text.find_first_of("xX*"); }

}  // namespace

bool ParseMultiplication(const std::string& text, int64_t& multiplicand, int64_t& multiplier, std::string& error) {
    const std::size_t at = FindTimes(text);
    int64_t a = 0, b = 0;
    if (at == std::string::npos || !ReadPositive(text.substr(0, at), a) || !ReadPositive(text.substr(at + 1), b)) {
        error = "'" + text + "' is not a multiplication such as 123x45 (two numbers of at most 18 digits)";
        return false;
    }
    if (a == 0 || b == 0) {
        error = "'" + text + "': both numbers must be at least 1";
        return false;
    }
    if (text[0] == '0' || text[at + 1] == '0') {
        error = "'" + text + "': a number must not begin with 0";
        return false;
    }
    if (a > largestproduct / b) {
        error = "'" + text + "': the product has more than 18 digits";
        return false;
    }
    multiplicand = a;
    multiplier = b;
    return true;
}

bool ParseDigitCounts(const std::string& text, int& multiplicanddigits, int& multiplierdigits, std::string& error) {
    const std::size_t at = FindTimes(text);
    int a = 0, b = 0;
    if (at == std::string::npos || !ReadCount(text.substr(0, at), a) || !ReadCount(text.substr(at + 1), b)) {
        error = "'" + text + "' is not a pair of digit counts such as 5x3";
        return false;
    }
    if (a < 1 || b < 1 || a + b > maxproductdigits) {
        error = "'" + text + "': digit counts must be at least 1 each and at most 18 together";
        return false;
    }
    multiplicanddigits = a;
    multiplierdigits = b;
    return true;
}

void RandomMultiplication(int multiplicanddigits, int multiplierdigits, uint64_t seed, int64_t& multiplicand,
                          int64_t& multiplier) {
    randomsource random(seed ^ 0x6d756c7469706c79ULL);  // a stream of its own, apart from the hiding order
    auto number = [&random](int digits) {
        int64_t value = 1 + static_cast<int64_t>(random.Below(9));
        for (int i = 1; i < digits; ++i) value = value * 10 + static_cast<int64_t>(random.Below(10));
        return value;
    };
    multiplicand = number(multiplicanddigits);
    multiplier = number(multiplierdigits);
}
