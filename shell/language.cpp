// Choosing the language of the command-line texts, and the reasons of failed
// file operations in it.
#include "shell/language.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

textlanguage LanguageOfLocale(const char* lcall, const char* lcmessages, const char* lang) {
    for (const char* value : {lcall, lcmessages, lang}) {
        if (!value || !*value) continue;
        return std::strncmp(value, "ja", 2) == 0 ? textlanguage::japanese : textlanguage::english;
    }
    return textlanguage::english;
}

textlanguage ProcessLanguage() {
    static const textlanguage language =
        LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return language;
}

std::string ReasonText(int error) {
    if (ProcessLanguage() == textlanguage::japanese) {
        switch (error) {
            case ENOENT: return "ファイルまたはフォルダがありません";
            case EACCES:
            case EPERM: return "許可がありません";
            case EISDIR: return "フォルダです";
            case ENOTDIR: return "途中の名前がフォルダではありません";
            case ENOSPC: return "ディスクの空きがありません";
            case EDQUOT: return "ディスクの割り当てを超えました";
            case EROFS: return "読み取り専用のファイルシステムです";
            case EFBIG: return "ファイルが大きすぎます";
            case ENAMETOOLONG: return "名前が長すぎます";
            case ELOOP: return "シンボリックリンクが多すぎます";
            case EMFILE:
            case ENFILE: return "開いているファイルが多すぎます";
            case EIO: return "入出力エラーです";
            case EBADF: return "閉じられています";
            case ENOMEM: return "メモリが足りません";
            case ETXTBSY: return "使用中です";
            case EBUSY: return "使用中です";
            case EPIPE: return "パイプの相手が閉じました";
            default: break;
        }
    }
    return std::strerror(error);
}
