// The language of the programs' own command-line texts (usage, option errors,
// status lines, verdicts, file errors): Japanese when the user's locale is
// Japanese, English otherwise. The texts of the window and of the result pane
// are Japanese always and do not go through this.
#pragma once

#include <string>
#include <string_view>

enum class textlanguage { english, japanese };

// As localised programs decide: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty names the locale; a name beginning with "ja"
// (ja, ja_JP.UTF-8, ...) is Japanese. Only the variables are read, so this
// works where no Japanese locale is installed. Null stands for unset.
textlanguage LanguageOfLocale(const char* lcall, const char* lcmessages, const char* lang);

// The language of this process, read from its environment once.
textlanguage ProcessLanguage();

// A text of the command line in both languages, UTF-8 as written in the source.
struct tooltext {
    std::string_view english;
    std::string_view japanese;
};

// The text in the process's language (UTF-8).
inline std::string_view InProcessLanguage(const tooltext& text) {
    return ProcessLanguage() == textlanguage::japanese ? text.japanese : text.english;
}

// The system's reason for a failed file operation (errno), in the process's
// language (UTF-8). Japanese has its own words for the usual reasons; any
// other falls back to the C library's text.
std::string ReasonText(int error);
