// Deciding a problem file's encoding and converting UTF-8 files to CP932.
#include "files/problemencoding.h"

#include <algorithm>
#include <optional>

#include "core/texts.h"
#include "core/cp932.h"

namespace {

constexpr char utf8bom[] = "\xEF\xBB\xBF";

bool StartsWith(const std::string& bytes, const char* prefix) { return bytes.rfind(prefix, 0) == 0; }

// UTF-16 starts with a byte-order mark, or (without one) has a zero byte in
// most characters of Latin text. CP932 text holds no zero bytes at all.
bool LooksLikeUtf16(const std::string& bytes) {
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) return true;
    const auto zeros = std::count(bytes.begin(), bytes.end(), '\0');
    return bytes.size() >= 2 && static_cast<std::size_t>(zeros) * 4 >= bytes.size();
}

// Whether well-formed UTF-8 holds a character of three or more bytes. Every
// Japanese character is one; CP932 text almost never forms one by chance,
// while its half-width katakana can form two-byte sequences.
bool HasLongSequence(const std::string& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
}

bool HasMultiByte(const std::string& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool ReadAsUtf8(const std::string& bytes) {
    if (!HasMultiByte(bytes) || !IsUtf8(bytes)) return false;
    return HasLongSequence(bytes) || !DecodeCp932(bytes);
}

decodedproblem FromUtf8(const std::string& bytes) {
    const std::string text = StartsWith(bytes, utf8bom) ? bytes.substr(3) : bytes;
    if (!IsUtf8(text)) return {{}, msginputbadutf8};
    std::optional<std::string> cp932 = EncodeCp932(text);
    if (!cp932) return {{}, msginputnotcp932};
    return {*cp932, nullptr};
}

}  // namespace

decodedproblem DecodeProblemBytes(const std::string& bytes, inputencoding encoding) {
    switch (encoding) {
        case inputencoding::cp932:
            return {bytes, nullptr};
        case inputencoding::utf8:
            return FromUtf8(bytes);
        case inputencoding::automatic:
            break;
    }
    if (LooksLikeUtf16(bytes)) return {{}, msginpututf16};
    if (StartsWith(bytes, utf8bom) || ReadAsUtf8(bytes)) return FromUtf8(bytes);
    return {bytes, nullptr};
}
