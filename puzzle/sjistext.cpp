// CP932 text helpers. Every walk steps by character: a lead byte and the byte
// after it are one step. A lead byte that is the last byte of the text has no
// partner and is stepped over as a single byte, so no helper reads or writes
// past the end.
#include "puzzle/sjistext.h"

#include <stdexcept>

#include "puzzle/normalise.h"

namespace {

// Bytes taken by the character that starts at `pos` (pos < text.size()).
std::size_t CharBytes(const std::string& text, std::size_t pos) {
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

// Byte offset of the n-th character (1-based); text.size() when there are
// fewer than n characters.
std::size_t OffsetOfChar(const std::string& text, int n) {
    std::size_t pos = 0;
    for (int i = 1; i < n && pos < text.size(); ++i) pos += CharBytes(text, pos);
    return pos;
}

bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

constexpr char widespace[] = "\x81\x40";

bool EndsWithWideSpace(const std::string& text) {
    // Only a whole character counts: find where the last character starts.
    std::size_t pos = 0, last = std::string::npos;
    while (pos < text.size()) {
        last = pos;
        pos += CharBytes(text, pos);
    }
    return last != std::string::npos && text.size() - last == 2 && text.compare(last, 2, widespace) == 0;
}

}  // namespace

std::string TrimWideSpaces(std::string& text) {
    for (;;) {
        const std::size_t before = text.size();
        std::size_t first = 0;
        while (first < text.size() && IsBlankByte(text[first])) ++first;
        std::size_t end = text.size();
        while (end > first && IsBlankByte(text[end - 1])) --end;
        text = text.substr(first, end - first);
        if (text.compare(0, 2, widespace) == 0) text.erase(0, 2);
        if (EndsWithWideSpace(text)) text.erase(text.size() - 2);
        if (text.size() == before) return text;
    }
}

int CharCount(const std::string& text) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharBytes(text, pos)) ++count;
    return count;
}

std::string DeleteNthChar(std::string& text, int n) {
    if (n < 1) return text;
    const std::size_t pos = OffsetOfChar(text, n);
    if (pos < text.size()) text.erase(pos, CharBytes(text, pos));
    return text;
}

std::string InsertCharBefore(std::string& text, char ch, int n) {
    const bool widetext = !text.empty() && IsLeadByte(static_cast<unsigned char>(text[0]));
    const std::size_t pos = OffsetOfChar(text, n < 1 ? 1 : n);
    std::string insert = widetext ? FullWidthForm(static_cast<unsigned char>(ch)) : std::string();
    if (insert.empty()) insert = std::string(1, ch);
    text.insert(pos, insert);
    return text;
}

char& ByteAt(std::string& text, int i) {
    if (i < 1 || static_cast<std::size_t>(i) > text.size()) throw std::out_of_range("ByteAt");
    return text[static_cast<std::size_t>(i) - 1];
}
