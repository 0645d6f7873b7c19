// Choosing the language of the command-line texts, and the reasons of failed
// file operations in it.
#include "shell/language.h"

#include <cstdlib>
#include <cstring>

#include "core/cp932.h"
#include "core/systemreason.h"

textlanguage LanguageOfLocale(const char* lcall, const char* lcmessages, const char* lang) {
    for (const char* value : {lcall, lcmessages, lang}) {
        // The first non-empty value decides even when it isn't Japanese: LC_ALL=C with
        // LANG=ja_JP.UTF-8 gives English.
        if (!value || !*value) continue;
        return std::strncmp(value, "ja", 2) == 0 ? textlanguage::japanese : textlanguage::english;
    }
    return textlanguage::english;
}

textlanguage ProcessLanguage() {
    // Fixed at the first call; later environment changes have no effect.
    static const textlanguage language =
        LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return language;
}

std::string ReasonText(int error) {
    const char* japanese = ProcessLanguage() == textlanguage::japanese ? JapaneseReason(error) : nullptr;
    // A null from JapaneseReason selects strerror, whose text is returned unconverted.
    return japanese ? Cp932ToUtf8(japanese) : std::strerror(error);
}
