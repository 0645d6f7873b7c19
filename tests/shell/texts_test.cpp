// Every fixed text is written as CP932 escapes with its reading in a comment;
// this checks that the escapes say what the comments say.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "shell/cp932.h"
#include "support/fixture.h"

namespace {

// Undoes the C escapes of a literal body made of "..." "..." pieces.
std::string Unescape(const std::string& body) {
    std::string out;
    bool inside = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '"') {
            inside = !inside;
        } else if (inside && c == '\\' && body[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(body.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (inside) {
            out += c;
        }
    }
    return out;
}

}  // namespace

TEST(Texts, EveryEscapedTextMatchesItsComment) {
    std::istringstream header(ReadBytes(KELV_SOURCE_DIR "/shell/texts.h"));
    std::regex entry(R"re(inline constexpr char (\w+)\[\] = (.*);  // "(.*)"$)re");
    int checked = 0;
    for (std::string line; std::getline(header, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, entry)) continue;
        auto decoded = DecodeCp932(Unescape(m[2]));
        ASSERT_TRUE(decoded) << m[1];
        EXPECT_EQ(*decoded, m[3].str()) << m[1];
        ++checked;
    }
    EXPECT_GT(checked, 50);
}
