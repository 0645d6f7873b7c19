// CP932 <-> UTF-8 through iconv, plain and with every byte kept for the window toolkit.
#include "core/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace {

// One cached descriptor per direction; opening iconv per call is slow.
struct converter {
    iconv_t cd;
    converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

// Converts as much as possible; on a bad sequence calls `onbad` with the output
// so far and skips one input byte. Returns false when any byte was bad.
template <class OnBad>
bool Convert(converter& c, const std::string& in, std::string& out, OnBad onbad) {
    out.clear();
    if (c.cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcleft = in.size();
    bool clean = true;
    char buffer[1024];
    while (srcleft > 0) {
        char* dst = buffer;
        std::size_t dstleft = sizeof buffer;
        std::size_t r = iconv(c.cd, &src, &srcleft, &dst, &dstleft);
        out.append(buffer, dst - buffer);
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            clean = false;
            onbad(out);
            ++src;
            --srcleft;
            iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return clean;
}

converter& ToUtf8() {
    static converter c("UTF-8", "CP932");
    return c;
}

converter& FromUtf8() {
    static converter c("CP932", "UTF-8");
    return c;
}

}  // namespace

std::string Cp932ToUtf8(const std::string& text) {
    std::string out;
    Convert(ToUtf8(), text, out, [](std::string& o) { o += "\xEF\xBF\xBD"; });
    return out;
}

std::string Utf8ToCp932(const std::string& text) {
    std::string out;
    Convert(FromUtf8(), text, out, [](std::string& o) { o += '?'; });
    return out;
}

std::optional<std::string> DecodeCp932(const std::string& text) {
    std::string out;
    if (!Convert(ToUtf8(), text, out, [](std::string&) {})) return std::nullopt;
    return out;
}

bool Cp932ConvertersReady() {
    const iconv_t closed = reinterpret_cast<iconv_t>(-1);
    return ToUtf8().cd != closed && FromUtf8().cd != closed;
}

std::optional<std::string> EncodeCp932(const std::string& utf8) {
    std::string out;
    if (!Convert(FromUtf8(), utf8, out, [](std::string&) {})) return std::nullopt;
    return out;
}

bool IsUtf8(const std::string& bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (b >= 0xC2 && b <= 0xDF) length = 2;
        else if (b == 0xE0) length = 3, low = 0xA0;
        else if (b == 0xED) length = 3, high = 0x9F;  // no surrogates
        else if (b >= 0xE1 && b <= 0xEF) length = 3;
        else if (b == 0xF0) length = 4, low = 0x90;
        else if (b >= 0xF1 && b <= 0xF3) length = 4;
        else if (b == 0xF4) length = 4, high = 0x8F;
        else return false;
        if (i + length > n || s[i + 1] < low || s[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF) return false;
        i += length;
    }
    return true;
}

namespace {

constexpr unsigned escapebase = 0xF700;

void AppendEscape(std::string& out, unsigned char byte) {
    const unsigned code = escapebase + byte;  // U+F780 .. U+F7FF: three UTF-8 bytes
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// One character (one or two bytes) that decodes and encodes back to itself.
bool AppendIfFaithful(std::string& out, const std::string& piece) {
    auto decoded = DecodeCp932(piece);
    if (!decoded) return false;
    auto again = EncodeCp932(*decoded);
    if (!again || *again != piece) return false;
    out += *decoded;
    return true;
}

}  // namespace

std::string Cp932ToUtf8Escaped(const std::string& text) {
    // Almost every text is clean: convert it whole and check the way back.
    if (auto decoded = DecodeCp932(text)) {
        auto again = EncodeCp932(*decoded);
        if (again && *again == text) return *decoded;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += text[i++];
        } else if (IsLeadByte(b) && i + 1 < text.size() && AppendIfFaithful(out, text.substr(i, 2))) {
            i += 2;
        } else if (!IsLeadByte(b) && AppendIfFaithful(out, text.substr(i, 1))) {
            ++i;
        } else {
            AppendEscape(out, b);  // the byte after it is looked at on its own
            ++i;
        }
    }
    return out;
}

std::string Utf8EscapedToCp932(const std::string& utf8) {
    std::string out, run;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto* s = reinterpret_cast<const unsigned char*>(utf8.data()) + i;
        const bool escape = i + 2 < utf8.size() && s[0] == 0xEF && (s[1] == 0x9E || s[1] == 0x9F) &&
                            s[2] >= 0x80 && s[2] <= 0xBF;
        if (!escape) {
            run += utf8[i++];
            continue;
        }
        out += Utf8ToCp932(run);
        run.clear();
        out += static_cast<char>(0x80 + ((s[1] - 0x9E) << 6) + (s[2] - 0x80));
        i += 3;
    }
    return out + Utf8ToCp932(run);
}
