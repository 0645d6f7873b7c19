// The reasons of failed saves in the window's words: Japanese for the usual
// errno values, the C library's text for the rest, after fixed texts that
// stay as they are.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "core/cp932.h"
#include "core/systemreason.h"
#include "core/texts.h"
#include "files/savemessage.h"

namespace {

struct reasoncase {
    int error;
    const char* japanese;  // UTF-8
};

TEST(SystemReason, TheUsualErrorsHaveJapaneseWords) {
    const reasoncase cases[] = {
        {ENOSPC, "ディスクの空きがありません"},
        {EACCES, "許可がありません"},
        {EPERM, "許可がありません"},
        {ENOENT, "ファイルまたはフォルダがありません"},
        {EROFS, "読み取り専用のファイルシステムです"},
        {EISDIR, "フォルダです"},
        {ENOTDIR, "途中の名前がフォルダではありません"},
        {EDQUOT, "ディスクの割り当てを超えました"},
        {EIO, "入出力エラーです"},
        {ENAMETOOLONG, "名前が長すぎます"},
        {EMFILE, "開いているファイルが多すぎます"},
        {ENFILE, "開いているファイルが多すぎます"},
        {EEXIST, "すでにあります"},
        {ETXTBSY, "使用中です"},
        {EFBIG, "ファイルが大きすぎます"},
        {EXDEV, "別のファイルシステムへは移せません"},
    };
    for (const reasoncase& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        ASSERT_NE(JapaneseReason(c.error), nullptr);
        EXPECT_EQ(DecodeCp932(SystemReason(c.error)), std::optional<std::string>(c.japanese));
    }
}

TEST(SystemReason, AnyOtherErrorFallsBackToTheLibrarysText) {
    for (int error : {EDOM, ECONNREFUSED, 0, 99999}) {
        EXPECT_EQ(JapaneseReason(error), nullptr) << error;
        // strerror's text for an unknown number lives in a buffer that its
        // next call frees: taken as a copy before SystemReason calls it.
        const std::string library = std::strerror(error);
        EXPECT_EQ(SystemReason(error), library) << error;
    }
}

TEST(SystemReason, TheSaveMessageKeepsItsFixedTextsAndEndsInTheJapaneseReason) {
    saveoutcome opened{savestep::open, EACCES};
    EXPECT_EQ(SaveFailureMessage(opened, "out.txt"),
              std::string(msgcannotopenoutput) + ": out.txt (" + reasonnopermission + ")");
    saveoutcome written{savestep::write, ENOSPC, true, false};
    EXPECT_EQ(SaveFailureMessage(written, "out.txt"),
              std::string(msgcannotwriteoutput) + ": out.txt (" + reasondiskfull + ") " + msgsavecutback);
    saveoutcome other{savestep::write, ECONNREFUSED};
    EXPECT_EQ(SaveFailureMessage(other, "out.txt"),
              std::string(msgcannotwriteoutput) + ": out.txt (" + std::strerror(ECONNREFUSED) + ")");
}

}  // namespace
