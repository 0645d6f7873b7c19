// Problem lines to cells in three passes: every ASCII character 20..7D is
// first widened, so that "A" and "Ａ" or "-" and "ー" end up as one mask; the
// full-width digits, space and asterisk then come back as single bytes; every
// double-byte character still left is a mask and gets its letter.
#include "puzzle/normalise.h"

#include "core/appstate.h"
#include "puzzle/sjistext.h"

namespace {

// Double-byte forms of 20..7D, two bytes each, in order. The digits and the
// letters follow their own runs (82 4F.., 82 60.., 82 81..) and are computed.
constexpr unsigned char punctuation[][2] = {
    {0x81, 0x40}, {0x81, 0x49}, {0x81, 0x68}, {0x81, 0x94}, {0x81, 0x90}, {0x81, 0x93},  // 20..25
    {0x81, 0x95}, {0x81, 0x66}, {0x81, 0x69}, {0x81, 0x6A}, {0x81, 0x96}, {0x81, 0x7B},  // 26..2B
    {0x81, 0x43}, {0x81, 0x5B}, {0x81, 0x44}, {0x81, 0x5E},                              // 2C..2F
};
constexpr unsigned char colontoat[][2] = {
    {0x81, 0x46}, {0x81, 0x47}, {0x81, 0x83}, {0x81, 0x81}, {0x81, 0x84}, {0x81, 0x48}, {0x81, 0x97},  // 3A..40
};
constexpr unsigned char brackettograve[][2] = {
    {0x81, 0x6D}, {0x81, 0x8F}, {0x81, 0x6E}, {0x81, 0x4F}, {0x81, 0x51}, {0x81, 0x65},  // 5B..60
};
constexpr unsigned char braces[][2] = {{0x81, 0x6F}, {0x81, 0x62}, {0x81, 0x70}};  // 7B..7D

std::string Pair(const unsigned char (&p)[2]) { return {static_cast<char>(p[0]), static_cast<char>(p[1])}; }
std::string Pair(unsigned lead, unsigned trail) { return {static_cast<char>(lead), static_cast<char>(trail)}; }

// A lead byte that ends the text has no partner and counts as a single byte, so callers can read
// pos + 1 whenever this is true. `pos` must lie inside the text.
bool StartsPair(const std::string& text, std::size_t pos) {
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size();
}

}  // namespace

// The ranges meet without gaps from 20 to 7D, and each table is indexed by the distance from its
// first byte. Runs are computed the same way: '7' gives 82 56, since 4F + 7 = 56.
std::string FullWidthForm(unsigned char byte) {
    if (byte >= 0x20 && byte <= 0x2F) return Pair(punctuation[byte - 0x20]);
    if (byte >= '0' && byte <= '9') return Pair(0x82, 0x4F + (byte - '0'));
    if (byte >= 0x3A && byte <= 0x40) return Pair(colontoat[byte - 0x3A]);
    if (byte >= 'A' && byte <= 'Z') return Pair(0x82, 0x60 + (byte - 'A'));
    if (byte >= 0x5B && byte <= 0x60) return Pair(brackettograve[byte - 0x5B]);
    if (byte >= 'a' && byte <= 'z') return Pair(0x82, 0x81 + (byte - 'a'));
    if (byte >= 0x7B && byte <= 0x7D) return Pair(braces[byte - 0x7B]);
    return {};
}

void ToFullWidth(std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t pos = 0; pos < text.size();) {
        // Existing pairs are copied whole, because a trail byte can have the value of an ASCII
        // character and would otherwise be widened by itself.
        if (StartsPair(text, pos)) {
            out.append(text, pos, 2);
            pos += 2;
            continue;
        }
        const unsigned char b = static_cast<unsigned char>(text[pos++]);
        std::string wide = FullWidthForm(b);
        // Bytes without a wide form, such as a tab or 7E, pass through unchanged.
        if (wide.empty()) out += static_cast<char>(b);
        else out += wide;
    }
    text = std::move(out);
}

void FromFullWidth(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (!StartsPair(text, pos)) {
            out += text[pos++];
            continue;
        }
        const unsigned char lead = static_cast<unsigned char>(text[pos]);
        const unsigned char trail = static_cast<unsigned char>(text[pos + 1]);
        // Reverses the digit run: trail 56 is 56 - 4F = 7, so '7' comes back.
        if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) out += static_cast<char>('0' + (trail - 0x4F));
        else if (lead == 0x81 && trail == 0x40) out += ' ';
        else if (lead == 0x81 && trail == 0x96) out += '*';
        else out.append(text, pos, 2);
        pos += 2;
    }
    text = std::move(out);
}

// The letters belong to the whole read: the table is cleared only while `firstline` is true, and
// the flag is then dropped so that later lines find the masks of earlier ones.
int AssignMasks(std::string& text, bool& firstline) {
    if (firstline) {
        for (auto& entry : app.masktable) entry.clear();
        firstline = false;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (!StartsPair(text, pos)) {
            out += text[pos++];
            continue;
        }
        const std::string mask = text.substr(pos, 2);
        pos += 2;
        // Entries fill from the front without gaps, so the search stops either at the same mask or
        // at the first free slot, which a new mask then takes.
        int j = 0;
        while (j < maxmasks && !app.masktable[j].empty() && app.masktable[j] != mask) ++j;
        // All slots hold other masks. `text` is still unchanged here, but masks already entered
        // from this line stay in the table.
        if (j == maxmasks) return -1;
        if (app.masktable[j].empty()) {
            app.masktable[j] = mask;
            app.puzzle.maskcount = j + 1;
        }
        // The letter depends on the slot and not on what was typed: if "Z" is the first mask of
        // the read, it becomes 'A'.
        out += static_cast<char>('A' + j);
    }
    text = std::move(out);
    return 0;
}

// The order of the passes matters: digits, spaces and asterisks must be single bytes again before
// AssignMasks, which would otherwise give them letters. With an empty table "Z5*" becomes "A5*".
// The work is done on a copy, so a failure does not reach `normalised`.
int NormaliseLine(const std::string& line, bool& firstline, std::string& normalised) {
    std::string work = line;
    ToFullWidth(work);
    FromFullWidth(work);
    if (AssignMasks(work, firstline) != 0) return -1;
    normalised = std::move(work);
    return 0;
}
