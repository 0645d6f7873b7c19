// Every fixed text is written as CP932 escapes with its reading in a comment;
// this checks that the escapes say what the comments say.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <regex>
#include <sstream>

#include "core/cp932.h"
#include "support/fixture.h"

namespace {

// Undoes the C escapes of a literal body made of "..." "..." pieces, the way
// the compiler reads them: a hex escape takes every hex digit that follows.
// Nothing comes back when an escape is one the texts never use.
std::optional<std::string> Unescape(const std::string& body) {
    std::string out;
    bool inside = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '"') {
            inside = !inside;
        } else if (inside && c == '\\') {
            char kind = i + 1 < body.size() ? body[i + 1] : 0;
            if (kind == '\\' || kind == '"') {
                out += kind;
                ++i;
                continue;
            }
            if (kind != 'x') return std::nullopt;
            std::size_t end = i + 2;
            while (end < body.size() && std::isxdigit(static_cast<unsigned char>(body[end]))) ++end;
            if (end - (i + 2) != 2) return std::nullopt;
            out += static_cast<char>(std::stoi(body.substr(i + 2, 2), nullptr, 16));
            i = end - 1;
        } else if (inside) {
            out += c;
        }
    }
    return out;
}

// The entries of a header that pass the check, -1 at the first that fails.
int CheckEscapedTexts(const std::string& path) {
    std::istringstream header(ReadBytes(path));
    std::regex entry(R"re(inline constexpr char (\w+)\[\] = (.*);  // "(.*)"$)re");
    int checked = 0;
    for (std::string line; std::getline(header, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, entry)) continue;
        auto bytes = Unescape(m[2]);
        EXPECT_TRUE(bytes) << m[1];
        if (!bytes) return -1;
        auto decoded = DecodeCp932(*bytes);
        EXPECT_TRUE(decoded) << m[1];
        if (!decoded) return -1;
        EXPECT_EQ(*decoded, m[3].str()) << m[1];
        ++checked;
    }
    return checked;
}

}  // namespace

TEST(Texts, EveryEscapedTextMatchesItsComment) { EXPECT_GT(CheckEscapedTexts(KELV_SOURCE_DIR "/core/texts.h"), 50); }

TEST(Texts, EveryExplanationTextMatchesItsComment) {
    EXPECT_GT(CheckEscapedTexts(KELV_SOURCE_DIR "/logic/logictexts.h"), 60);
}
