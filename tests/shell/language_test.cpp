// The language of the command-line texts from the locale variables, as
// localised programs choose it: the first one set and not empty decides.
#include <gtest/gtest.h>

#include "shell/language.h"

namespace {

struct languagecase {
    const char *lcall, *lcmessages, *lang;  // null: unset
    textlanguage expected;
};

TEST(TextLanguage, TheFirstLocaleVariableSetDecides) {
    const textlanguage en = textlanguage::english, ja = textlanguage::japanese;
    const languagecase cases[] = {
        {nullptr, nullptr, nullptr, en},
        {"", "", "", en},
        {nullptr, nullptr, "ja_JP.UTF-8", ja},
        {nullptr, nullptr, "ja", ja},
        {"", "", "ja_JP.eucJP", ja},                   // empty counts as unset
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", ja},   // LC_MESSAGES before LANG
        {nullptr, "C", "ja_JP.UTF-8", en},
        {"ja_JP.UTF-8", "C", "C", ja},                 // LC_ALL before both
        {"C.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", en},
        {"POSIX", nullptr, nullptr, en},
        {nullptr, nullptr, "jv_ID.UTF-8", en},         // Javanese is not Japanese
        {nullptr, nullptr, "j", en},
    };
    for (const languagecase& c : cases)
        EXPECT_EQ(LanguageOfLocale(c.lcall, c.lcmessages, c.lang), c.expected)
            << (c.lcall ? c.lcall : "(unset)") << " / " << (c.lcmessages ? c.lcmessages : "(unset)") << " / "
            << (c.lang ? c.lang : "(unset)");
}

}  // namespace
