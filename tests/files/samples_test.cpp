// The sample puzzles stand on the cell grid: a row of full-width cells is
// shifted by full-width blanks, so that in the right-aligned problem pane it
// ends a whole column left of the row below, not half a column.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/problemfile.h"
#include "support/fixture.h"

namespace {

bool HasDoubleByteCell(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            if (!(b == 0x81 && i + 1 < line.size() && line[i + 1] == '\x40')) return true;
            ++i;
        }
    }
    return false;
}

// The blanks at the right end of a line, one- and two-byte.
std::string RightBlanks(const std::string& line) {
    std::size_t end = line.size();
    while (end > 0) {
        if (line[end - 1] == ' ') --end;
        else if (end >= 2 && line.compare(end - 2, 2, "\x81\x40") == 0) end -= 2;
        else break;
    }
    return line.substr(end);
}

class Samples : public KelvatroTest {};

TEST_F(Samples, FullWidthRowsAreShiftedByFullWidthBlanks) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KELV_SAMPLES)) {
        window.openanswers.push_back(entry.path().string());
        LoadProblemFile();
        ASSERT_TRUE(window.messages.empty()) << entry.path();
        for (const std::string& line : window.Lines(memo::Memo1)) {
            if (!HasDoubleByteCell(line)) continue;
            EXPECT_EQ(RightBlanks(line).find(' '), std::string::npos) << entry.path() << ": " << line.size();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
