// The worked multiplication as lines and as aligned full-width text.
#include "shell/publish.h"

#include <algorithm>

#include "core/appstate.h"

namespace {

// Reads the window's panes as plain strings and turns such lines into text whose columns line up.
// ProblemWorkedLines filters Memo1 and adds the rules itself, while SolutionWorkedLines takes
// Memo2 unchanged; both need app.window to be set first. AlignedText widens the lines it is given
// through FullWidthLine, then pads them on the left. Widths are counted in bytes, which works
// because a double-byte character fills two columns.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The full-width CP932 twin of an ASCII character; "" where it has none here.
std::string FullWidth(char c) {
    // '7' gives 0x4F + 7 = 0x56, so the bytes 82 56. The cast is needed because braces refuse to
    // narrow an int to char.
    if (c >= '0' && c <= '9') return {'\x82', static_cast<char>(0x4F + (c - '0'))};
    if (c >= 'A' && c <= 'Z') return {'\x82', static_cast<char>(0x60 + (c - 'A'))};
    if (c >= 'a' && c <= 'z') return {'\x82', static_cast<char>(0x81 + (c - 'a'))};
    switch (c) {
        case ' ': return "\x81\x40";
        case '*': return "\x81\x96";
        case '-': return "\x81\x7C";
        case '=': return "\x81\x81";
        case '#': return "\x81\x94";
        default: return "";
    }
}

// 'X' followed by blanks opens a multiplier line of the solution pane: it stands for "×".
std::string FullWidthLine(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // A pair is copied whole and its second byte skipped: that byte may have the value of an
        // ASCII letter and would otherwise be widened by itself. A lead byte that ends the line
        // has no partner and is kept as one byte.
        if (IsLeadByte(c) && i + 1 < line.size()) {
            out.append(line, i, 2);
            ++i;
            continue;
        }
        std::string wide = line[i] == 'X' && i == 0 && line.size() > 1 && line[1] == ' ' ? std::string("\x81\x7E")
                                                                                          : FullWidth(line[i]);
        // No twin: the byte stays one column wide, which can make the padding in AlignedText odd.
        if (wide.empty()) wide = std::string(1, line[i]);
        out += wide;
    }
    return out;
}

}  // namespace

// The empty check matters, as all_of is true for an empty range.
bool IsRuleLine(const std::string& line) {
    return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c == '-'; });
}

int DisplayWidth(const std::string& line) { return static_cast<int>(line.size()); }

std::vector<std::string> ProblemWorkedLines() {
    windowlayer& w = *app.window;
    std::vector<std::string> rows;
    for (int i = 0; i < w.LineCount(memo::Memo1); ++i) {
        std::string line = w.Line(memo::Memo1, i);
        if (line.empty() || line[0] == '#') continue;
        rows.push_back(std::move(line));
    }
    // With one row there is no multiplier to draw a rule after.
    if (rows.size() < 2) return rows;
    int widest = 0;
    for (const std::string& row : rows) widest = std::max(widest, DisplayWidth(row));
    const std::string rule(static_cast<std::size_t>(widest), '-');
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Five rows become seven lines: two factors, rule, two partial rows, rule, product. With
        // three rows the product follows the first rule directly, so a second one would only
        // double it.
        if (i + 1 == rows.size() && rows.size() > 3) lines.push_back(rule);
        lines.push_back(rows[i]);
        if (i == 1) lines.push_back(rule);
    }
    return lines;
}

std::vector<std::string> SolutionWorkedLines() {
    windowlayer& w = *app.window;
    std::vector<std::string> lines;
    for (int i = 0; i < w.LineCount(memo::Memo2); ++i) lines.push_back(w.Line(memo::Memo2, i));
    return lines;
}

std::string AlignedText(const std::vector<std::string>& lines) {
    std::vector<std::string> wide;
    std::size_t widest = 0;
    for (const std::string& line : lines) {
        wide.push_back(FullWidthLine(line));
        widest = std::max(widest, wide.back().size());
    }
    std::string text;
    for (const std::string& line : wide) {
        if (!text.empty()) text += '\n';
        // Every character is two bytes wide now (a half-width leftover takes
        // one byte and gets one half-width blank); an empty line stays empty.
        if (!line.empty()) {
            // Cannot go below zero, since widest is the maximum of these same sizes. A two-digit
            // line of 4 bytes under a widest of 10 gets 6 bytes, three full-width blanks.
            const std::size_t pad = widest - line.size();
            for (std::size_t i = 0; i < pad / 2; ++i) text += "\x81\x40";
            if (pad % 2) text += ' ';
        }
        text += line;
    }
    return text;
}
