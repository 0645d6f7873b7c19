// What is installed beside the programs: bash completion that offers every
// option the programs' help lists, the desktop entry's keywords and the
// software centre's entry (AppStream) that names it.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "runtool.h"

namespace {

using words = std::set<std::string>;

const std::string completion = KELV_SOURCE_DIR "/packaging/kelvatro.bash-completion";

// What the completion offers for the command line `line` with the cursor on
// its last word (an empty last word when `line` ends in a blank).
words Offered(const std::string& line) {
    const std::string script = "source '" + completion + "'; COMP_WORDS=(" + line + "); " +
                               (line.ends_with(" ") ? "COMP_WORDS+=(''); " : "") +
                               "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _kelvatro; printf '%s\\n' \"${COMPREPLY[@]}\"";
    toolrun r = RunShell("bash <<'KELVEND'\n" + script + "\nKELVEND\n");  // the script as bash's input, unexpanded
    words offered;
    std::istringstream lines(r.out);
    for (std::string word; std::getline(lines, word);)
        if (!word.empty()) offered.insert(word);
    return offered;
}

// The long options a program's help lists.
words HelpOptions(const std::string& program, const std::string& environment = "LC_ALL=C") {
    toolrun help = RunShell(environment + " '" + program + "' --help");
    words options;
    const std::regex option(R"((^|[ \[])(--[a-z][a-z0-9-]*|-o)\b)");
    for (std::sregex_iterator m(help.out.begin(), help.out.end(), option), end; m != end; ++m) options.insert((*m)[2]);
    return options;
}

TEST(BashCompletion, OffersEveryOptionTheHelpLists) {
    if (std::system("command -v bash > /dev/null") != 0) GTEST_SKIP() << "no bash";
    struct programcase {
        std::string command, binary;
    } programs[] = {
        {"kelvatro-solve", KELV_SOLVE_BINARY},
        {"kelvatro-compose", KELV_COMPOSE_BINARY},
#ifdef KELV_WINDOW_BINARY
        {"kelvatro", KELV_WINDOW_BINARY},
#endif
    };
    for (const programcase& p : programs) {
        const words listed = HelpOptions(p.binary);
        ASSERT_GE(listed.size(), 4u) << p.command;
        const words offered = Offered(p.command + " -");
        for (const std::string& option : listed)
            EXPECT_EQ(offered.count(option), 1u) << p.command << " " << option << ": add it to packaging/kelvatro.bash-completion";
        for (const std::string& option : offered)
            if (option.starts_with("--")) {
                EXPECT_EQ(listed.count(option), 1u) << p.command << " offers " << option;
            }
        EXPECT_EQ(Offered(p.command + " --vers"), words{"--version"}) << p.command;
    }
}

TEST(BashCompletion, OffersTheValuesAnOptionTakes) {
    if (std::system("command -v bash > /dev/null") != 0) GTEST_SKIP() << "no bash";
    EXPECT_EQ(Offered("kelvatro-solve --input-encoding "), (words{"auto", "cp932", "utf-8"}));
    EXPECT_EQ(Offered("kelvatro-solve --input-encoding u"), words{"utf-8"});
    EXPECT_EQ(Offered("kelvatro-compose --mask-style "), (words{"ascii", "fullwidth", "kanji"}));
    EXPECT_EQ(Offered("kelvatro-compose --condition ").size(), 10u);
    EXPECT_TRUE(Offered("kelvatro-compose --seed ").empty());  // a number
    // Problem files for the solver and the window, from the folder typed.
    EXPECT_EQ(Offered(std::string("kelvatro-solve --all ") + KELV_SAMPLES "/uniq"), words{KELV_SAMPLES "/unique.txt"});
}

std::string SourceFile(const char* path) { return ReadBytes(std::string(KELV_SOURCE_DIR "/") + path); }

TEST(DesktopEntry, HasKeywordsAndAnAppStreamEntryThatLaunchesIt) {
    const std::string desktop = SourceFile("shell/qt/kelvatro.desktop");
    EXPECT_TRUE(std::regex_search(desktop, std::regex("\nKeywords=[^\n]*multiplication;")));
    EXPECT_TRUE(std::regex_search(desktop, std::regex("\nKeywords\\[ja\\]=[^\n]*覆面算;")));
    const std::string metainfo = SourceFile("shell/qt/org.kelvatro.Kelvatro.metainfo.xml");
    EXPECT_NE(metainfo.find("<id>org.kelvatro.Kelvatro</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">kelvatro.desktop</launchable>"), std::string::npos);
    EXPECT_NE(metainfo.find("<keyword xml:lang=\"ja\">覆面算</keyword>"), std::string::npos);
    if (std::system("command -v appstreamcli > /dev/null") != 0) GTEST_SKIP() << "no appstreamcli to validate with";
    toolrun valid = RunShell("appstreamcli validate --no-net '" KELV_SOURCE_DIR
                             "/shell/qt/org.kelvatro.Kelvatro.metainfo.xml' 2>&1");
    EXPECT_EQ(valid.status, 0) << valid.out;
}

// Every program has a manual page, and each page lists every option of its help.
TEST(ManualPages, ListEveryOptionOfTheHelp) {
    struct pagecase {
        const char* page;
        std::string binary;
    } pages[] = {
        {"docs/man/kelvatro-solve.1", KELV_SOLVE_BINARY},
        {"docs/man/kelvatro-compose.1", KELV_COMPOSE_BINARY},
#ifdef KELV_WINDOW_BINARY
        {"docs/man/kelvatro.1", KELV_WINDOW_BINARY},
#endif
    };
    for (const pagecase& p : pages) {
        std::string page = SourceFile(p.page);
        page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");  // fonts
        page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
        for (const std::string& option : HelpOptions(p.binary))
            EXPECT_TRUE(std::regex_search(page, std::regex("(^|[ \n])" + option + "\\b"))) << p.page << " " << option;
    }
}

// The pages are well-formed: groff reads them without a warning.
TEST(ManualPages, ReadWithoutWarnings) {
    if (std::system("command -v groff > /dev/null") != 0) GTEST_SKIP() << "no groff";
    for (const char* page : {"kelvatro-solve.1", "kelvatro-compose.1", "kelvatro.1"}) {
        toolrun r = RunShell(std::string("groff -man -Tutf8 -ww -z '" KELV_SOURCE_DIR "/docs/man/") + page + "' 2>&1");
        EXPECT_EQ(r.status, 0) << page;
        EXPECT_EQ(r.out, "") << page;
    }
}

}  // namespace
