// Deciding a problem file's encoding and converting UTF-8 files to CP932.
#include "files/problemencoding.h"

#include <algorithm>
#include <optional>

#include "core/texts.h"
#include "core/cp932.h"

namespace {

constexpr char utf8bom[] = "\xEF\xBB\xBF";

bool StartsWith(const std::string& bytes, const char* prefix) { return bytes.rfind(prefix, 0) == 0; }

// Whether the bytes read as UTF-16 text in one byte order (`high` is 0 for
// big-endian, 1 for little-endian: where the high byte of a unit sits):
// every unit a character of text (no NUL, no control but TAB, CR and LF),
// every surrogate paired.
bool ReadsAsUtf16(const std::string& bytes, std::size_t high) {
    bool expectlow = false;  // a high surrogate waits for its low one
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned unit = static_cast<unsigned char>(bytes[i + high]) << 8 | static_cast<unsigned char>(bytes[i + 1 - high]);
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (expectlow != low) return false;
        expectlow = unit >= 0xD800 && unit <= 0xDBFF;
        if (unit < 0x20 && unit != '\t' && unit != '\r' && unit != '\n') return false;
    }
    return !expectlow;
}

// UTF-16 starts with a byte-order mark, or (without one) shows it by its zero
// bytes: CP932 text holds none, while in UTF-16 every ASCII character (the
// digits, "*", the blanks and the line ends of a problem) has one, always in
// the same place of its unit: the second byte little-endian, the first
// big-endian. Japanese text without ASCII still has its line ends.
bool LooksLikeUtf16(const std::string& bytes) {
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) return true;
    const auto zeros = std::count(bytes.begin(), bytes.end(), '\0');
    if (bytes.size() >= 2 && static_cast<std::size_t>(zeros) * 4 >= bytes.size()) return true;
    if (zeros == 0 || bytes.size() % 2 != 0) return false;
    std::size_t zerosat[2] = {0, 0};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++zerosat[i % 2];
    // All zero bytes first in their units: big-endian; all second: little-endian.
    if (zerosat[1] == 0) return ReadsAsUtf16(bytes, 0);
    if (zerosat[0] == 0) return ReadsAsUtf16(bytes, 1);
    return false;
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
