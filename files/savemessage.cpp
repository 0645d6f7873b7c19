// Messages of failed saves, naming the file and the reason.
#include "files/savemessage.h"

#include <optional>

#include "core/appstate.h"
#include "core/texts.h"
#include "core/cp932.h"
#include "core/systemreason.h"

std::string PathForMessage(const std::string& path) {
    if (!IsUtf8(path)) return path;
    std::optional<std::string> cp932 = EncodeCp932(path);
    // A UTF-8 name that CP932 cannot express stays in UTF-8, so the message still carries a file
    // name.
    return cp932 ? *cp932 : path;
}

std::string SaveFailureMessage(const saveoutcome& outcome, const std::string& path) {
    const std::string file = PathForMessage(path);
    // A hook set in app.savereason takes the place of SystemReason. The reason is fetched before
    // the step is looked at, so the hook also runs for done and aborted, which drop its text.
    const std::string reason = app.savereason ? app.savereason(outcome.error) : SystemReason(outcome.error);
    switch (outcome.step) {
        case savestep::done:
            return {};
        case savestep::aborted:
            return std::string(msgsaveaborted) + ": " + file;
        case savestep::open:
            return std::string(msgcannotopenoutput) + ": " + file + " (" + reason + ")";
        case savestep::write:
            // Only a failed write goes on to the two notes below, which are tested separately and
            // may both be appended.
            break;
    }
    std::string message = std::string(msgcannotwriteoutput) + ": " + file + " (" + reason + ")";
    if (outcome.cutback) message += std::string(" ") + msgsavecutback;
    if (outcome.leftinplace) message += std::string(" ") + msgsaveleftinplace;
    return message;
}
