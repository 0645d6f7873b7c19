#include "shell/cp932.h"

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
