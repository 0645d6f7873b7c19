// The message of a failed save as the tests expect it: the fixed text, ": ",
// the file, and the system's reason in parentheses.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline ::testing::AssertionResult NamesFileAndReason(const std::string& message, const std::string& fixed,
                                                     const std::string& path) {
    const std::string head = fixed + ": " + path + " (";
    if (message.starts_with(head) && message.find(')', head.size()) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "message \"" << message << "\" is not \"" << head << "REASON)\"";
}

// Exactly one message, naming the file and the reason.
inline ::testing::AssertionResult OneSaveMessage(const std::vector<std::string>& messages, const std::string& fixed,
                                                 const std::string& path) {
    if (messages.size() != 1) return ::testing::AssertionFailure() << messages.size() << " messages";
    return NamesFileAndReason(messages[0], fixed, path);
}
