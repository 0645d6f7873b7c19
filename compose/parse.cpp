// compose/parse.cpp: the composer's inputs, a multiplication, digit counts or
// a seed, read from CP932 text as the problem pane takes it, their messages,
// and the random multiplication drawn for digit counts.
#include <string>

#include "compose/compose.h"
#include "compose/random.h"
#include "core/fillin.h"
#include "core/texts.h"
#include "puzzle/sjistext.h"

namespace {

// Lies below the int64_t maximum of about 9.22e18, so a product that stays within this bound can
// be formed without overflow.
constexpr int64_t largestproduct = 999'999'999'999'999'999;  // 18 digits

// The input with the full-width digits, blanks and signs made single bytes
// and every sign made "x". Any other double-byte character becomes "??", so
// that neither of its bytes can pass for a digit or a sign.
std::string SingleByteForm(const std::string& text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[pos]);
        // A lead byte that ends the text has no trail byte to read, so it is copied as a single
        // byte; it is no digit, and AllDigits refuses it later.
        if (!IsLeadByte(lead) || pos + 1 >= text.size()) {
            out += lead == '*' || lead == 'X' ? 'x' : lead == '\t' ? ' ' : static_cast<char>(lead);
            ++pos;
            continue;
        }
        const unsigned char trail = static_cast<unsigned char>(text[pos + 1]);
        // The digits are consecutive in CP932: trail 0x53 gives 0x53 - 0x4F = 4, hence '4'.
        if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) out += static_cast<char>('0' + (trail - 0x4F));  // ０..９
        else if (lead == 0x81 && trail == 0x40) out += ' ';                                              // full-width blank
        else if ((lead == 0x81 && (trail == 0x7E || trail == 0x96)) || (lead == 0x82 && (trail == 0x77 || trail == 0x98)))
            out += 'x';                                                                                 // × ＊ Ｘ ｘ
        else out += "??";
        pos += 2;
    }
    return out;
}

// Strips blanks only, so it relies on SingleByteForm having turned tabs and full-width blanks into
// ' ' first. Inner blanks stay, and "1 2" then fails AllDigits.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The two sides of the one sign, trimmed; false without exactly one sign.
bool SplitAtSign(const std::string& text, std::string& left, std::string& right) {
    // After the conversion 'x' is the one form of the sign left to look for. An empty side, as in
    // "12x", still passes here and is left to the callers' AllDigits.
    const std::string plain = SingleByteForm(text);
    const std::size_t at = plain.find('x');
    if (at == std::string::npos || plain.find('x', at + 1) != std::string::npos) return false;
    left = Trimmed(plain.substr(0, at));
    right = Trimmed(plain.substr(at + 1));
    return true;
}

// Guards the std::sto... calls: a non-empty run of digits cannot make them throw for lack of a
// number, and the length limit keeps the value in range. It also refuses a minus, which
// std::stoull would accept and wrap.
bool AllDigits(const std::string& text, std::size_t maxdigits) {
    return !text.empty() && text.size() <= maxdigits && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// The outputs are written only when the result is none. Zero is tested before leading zeros, so
// "00x5" reports zerofactor and "05x5" leadingzero.
inputfault ReadMultiplication(const std::string& text, int64_t& multiplicand, int64_t& multiplier) {
    std::string left, right;
    if (!SplitAtSign(text, left, right) || !AllDigits(left, maxproductdigits) || !AllDigits(right, maxproductdigits))
        return inputfault::notmultiplication;
    const int64_t a = std::stoll(left), b = std::stoll(right);
    if (a == 0 || b == 0) return inputfault::zerofactor;
    if (left[0] == '0' || right[0] == '0') return inputfault::leadingzero;
    // Divides because a * b itself could overflow; b is not 0 by now. With b = 1000000000 the
    // quotient is 999999999, so a = 999999999 passes and a = 1000000000 is refused.
    if (a > largestproduct / b) return inputfault::producttoolong;
    multiplicand = a;
    multiplier = b;
    return inputfault::none;
}

inputfault ReadDigitCounts(const std::string& text, int& multiplicanddigits, int& multiplierdigits) {
    std::string left, right;
    // Three-digit counts such as "100x2" end here as notdigitcounts, not as digitcountrange. A
    // leading zero is accepted: "05x3" reads as 5 and 3.
    if (!SplitAtSign(text, left, right) || !AllDigits(left, 2) || !AllDigits(right, 2)) return inputfault::notdigitcounts;
    const int a = std::stoi(left), b = std::stoi(right);
    // An a-digit number times a b-digit number has at most a + b digits, so "9x9" passes with 18
    // and "10x9" fails with 19.
    if (a < 1 || b < 1 || a + b > maxproductdigits) return inputfault::digitcountrange;
    multiplicanddigits = a;
    multiplierdigits = b;
    return inputfault::none;
}

// Zero and leading zeros are accepted, unlike in a multiplication; on a fault `seed` keeps its
// value.
inputfault ReadSeed(const std::string& text, uint64_t& seed) {
    const std::string plain = Trimmed(SingleByteForm(text));
    if (!AllDigits(plain, 19)) return inputfault::notseed;  // 19 digits always fit in 64 bits
    seed = std::stoull(plain);
    return inputfault::none;
}

std::string InputFaultText(inputfault fault, const std::string& text) {
    switch (fault) {
        case inputfault::none: return "";
        case inputfault::notmultiplication: return FillIn(errnotmultiplication, {text});
        case inputfault::zerofactor: return FillIn(errzerofactor, {text});
        case inputfault::leadingzero: return FillIn(errleadingzero, {text});
        case inputfault::producttoolong: return FillIn(errproducttoolong, {text});
        case inputfault::notdigitcounts: return FillIn(errnotdigitcounts, {text});
        case inputfault::digitcountrange: return FillIn(errdigitcountrange, {text});
        case inputfault::notseed: return msgcomposebadseed;
    }
    return "";
}

// `error` is overwritten on success too, with "", while the two numbers stay untouched on a fault.
bool ParseMultiplication(const std::string& text, int64_t& multiplicand, int64_t& multiplier, std::string& error) {
    const inputfault fault = ReadMultiplication(text, multiplicand, multiplier);
    error = InputFaultText(fault, text);
    return fault == inputfault::none;
}

bool ParseDigitCounts(const std::string& text, int& multiplicanddigits, int& multiplierdigits, std::string& error) {
    const inputfault fault = ReadDigitCounts(text, multiplicanddigits, multiplierdigits);
    error = InputFaultText(fault, text);
    return fault == inputfault::none;
}

void RandomMultiplication(int multiplicanddigits, int multiplierdigits, uint64_t seed, int64_t& multiplicand,
                          int64_t& multiplier) {
    randomsource random(seed ^ 0x6d756c7469706c79ULL);  // a stream of its own, apart from the hiding order
    auto number = [&random](int digits) {
        // The first digit comes from 1..9, so the number has exactly `digits` digits; draws of 4,
        // 0 and 7 give 5, 50, 507.
        int64_t value = 1 + static_cast<int64_t>(random.Below(9));
        for (int i = 1; i < digits; ++i) value = value * 10 + static_cast<int64_t>(random.Below(10));
        return value;
    };
    // Both numbers come from one stream, so swapping these two calls would change the
    // multiplication a seed gives.
    multiplicand = number(multiplicanddigits);
    multiplier = number(multiplierdigits);
}
