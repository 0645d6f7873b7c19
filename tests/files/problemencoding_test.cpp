// Problem files written in UTF-8 (as every Linux editor does) are converted to
// the program's CP932 on loading; UTF-16 and broken UTF-8 are named as such.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "files/problemencoding.h"
#include "files/problemfile.h"
#include "files/report.h"
#include "shell/solve.h"
#include "support/fixture.h"
#include "support/scratchdir.h"

namespace {

// "＊＊＊", "２１＊" and "×" in both encodings.
const std::string starscp932 = "\x81\x96\x81\x96\x81\x96", starsutf8 = "\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A";
const std::string rowcp932 = "\x82Q\x82P\x81\x96", rowutf8 = "\xEF\xBC\x92\xEF\xBC\x91\xEF\xBC\x8A";
const std::string timescp932 = "\x81~", timesutf8 = "\xC3\x97";

struct encodingcase {
    const char* name;
    std::string bytes;
    inputencoding encoding;
    std::string cp932;   // what the load gives, when it succeeds
    const char* error;   // else the message
};

void PrintTo(const encodingcase& c, std::ostream* out) { *out << c.name; }

class ProblemEncoding : public ::testing::TestWithParam<encodingcase> {};

TEST_P(ProblemEncoding, IsRecognisedAndConverted) {
    const encodingcase& c = GetParam();
    decodedproblem decoded = DecodeProblemBytes(c.bytes, c.encoding);
    if (c.error) {
        EXPECT_STREQ(decoded.error, c.error);
    } else {
        EXPECT_EQ(decoded.error, nullptr);
        EXPECT_EQ(decoded.cp932, c.cp932);
    }
}

const auto automatic = inputencoding::automatic;
const std::string halfkana = "\xC2\xB1";  // ﾂｱ in CP932, also "±" in UTF-8

INSTANTIATE_TEST_SUITE_P(
    Cases, ProblemEncoding,
    ::testing::Values(
        encodingcase{"Cp932Kept", starscp932 + "\r\n" + rowcp932 + "\r\n", automatic, starscp932 + "\r\n" + rowcp932 + "\r\n", nullptr},
        encodingcase{"AsciiKept", "12\r\n3\r\n36\r\n", automatic, "12\r\n3\r\n36\r\n", nullptr},
        encodingcase{"Utf8Converted", starsutf8 + "\n" + rowutf8 + "\n", automatic, starscp932 + "\n" + rowcp932 + "\n", nullptr},
        encodingcase{"Utf8BomDropped", "\xEF\xBB\xBF" + starsutf8 + "\n", automatic, starscp932 + "\n", nullptr},
        encodingcase{"BomWithAsciiOnly", "\xEF\xBB\xBF" "12\n", automatic, "12\n", nullptr},
        // Two-byte UTF-8 only: UTF-8 when the bytes are no CP932 text ...
        encodingcase{"TwoByteUtf8NotCp932", "# 12 " + timesutf8 + " 3\r\n", automatic, "# 12 " + timescp932 + " 3\r\n", nullptr},
        // ... but half-width katakana that happen to form UTF-8 stay CP932.
        encodingcase{"HalfWidthKatakanaStayCp932", halfkana + "\r\n", automatic, halfkana + "\r\n", nullptr},
        encodingcase{"InvalidCp932BytesKept", "1\x80\xFF\x82\r\n", automatic, "1\x80\xFF\x82\r\n", nullptr},
        encodingcase{"Utf16LeWithMark", std::string("\xFF\xFE" "1\0" "2\0", 6), automatic, "", msginpututf16},
        encodingcase{"Utf16BeWithMark", std::string("\xFE\xFF\0" "1\0" "2", 6), automatic, "", msginpututf16},
        encodingcase{"Utf16LeWithoutMark", std::string("1\0" "2\0\n\0", 6), automatic, "", msginpututf16},
        // Full-width rows: the zero bytes are only those of the line ends,
        // far fewer than a quarter of the bytes.
        encodingcase{"Utf16LeJapaneseWithoutMark", std::string("\x11\xFF\x12\xFF\x0A\xFF\x13\xFF\r\0\n\0" "\x14\xFF\x15\xFF\x16\xFF\x0A\xFF\r\0\n\0", 24),
                     automatic, "", msginpututf16},
        encodingcase{"Utf16BeJapaneseWithoutMark", std::string("\xFF\x11\xFF\x12\xFF\x0A\xFF\x13\0\r\0\n" "\xFF\x14\xFF\x15\xFF\x16\xFF\x0A\0\r\0\n", 24),
                     automatic, "", msginpututf16},
        // A zero byte that no UTF-16 text would hold there: kept as CP932.
        encodingcase{"StrayZeroIsNoUtf16", std::string("\x01\0" "12\r\n", 6), automatic, std::string("\x01\0" "12\r\n", 6),
                     nullptr},
        encodingcase{"BomThenBrokenUtf8", "\xEF\xBB\xBF" "12\x82\n", automatic, "", msginputbadutf8},
        encodingcase{"Utf8WithoutCp932Form", starsutf8 + " \xF0\x9F\x98\x80\n", automatic, "", msginputnotcp932},
        encodingcase{"ForcedCp932KeepsUtf8Bytes", starsutf8 + "\n", inputencoding::cp932, starsutf8 + "\n", nullptr},
        encodingcase{"ForcedUtf8RefusesCp932", starscp932 + "\n", inputencoding::utf8, "", msginputbadutf8},
        encodingcase{"ForcedUtf8TakesHalfWidth", "\xEF\xBD\xB1\n", inputencoding::utf8, "\xB1\n", nullptr}),
    [](const ::testing::TestParamInfo<encodingcase>& info) { return std::string(info.param.name); });

class ProblemEncodingLoad : public KelvatroTest {
protected:
    void Load(const std::string& bytes) {
        const std::string path = (dir / "problem.txt").string();
        WriteBytes(path, bytes);
        window.openanswers.push_back(path);
        LoadProblemFile();
    }
    scratchdir scratch{"encoding"};
    const std::filesystem::path dir = scratch.path;
};

// The same puzzle in three encodings gives the same panes and the same solve.
TEST_F(ProblemEncodingLoad, SamePuzzleInEveryEncodingSolvesAlike) {
    const std::string cp932 = starscp932 + "\r\n\x81\x96\x81\x96\r\n\x82Q\x81\x96\x81\x96\r\n" + rowcp932 +
                              " \r\n\x82Q\x81\x96\x81\x96\x81\x96\r\n";
    const std::string utf8 = starsutf8 + "\n\xEF\xBC\x8A\xEF\xBC\x8A\n\xEF\xBC\x92\xEF\xBC\x8A\xEF\xBC\x8A\n" + rowutf8 +
                             " \n\xEF\xBC\x92\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\n";
    std::vector<std::vector<std::string>> results;
    for (const std::string& bytes : {cp932, utf8, "\xEF\xBB\xBF" + utf8}) {
        Load(bytes);
        ASSERT_TRUE(window.messages.empty());
        EXPECT_EQ(window.Lines(memo::Memo1)[0], starscp932);
        SolveProblem();
        results.push_back(ResultLines());
    }
    EXPECT_EQ(results[0][1], std::string("15") + msgsolutioncount);
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(results[2], results[0]);
}

TEST_F(ProblemEncodingLoad, RefusedEncodingLeavesThePanes) {
    window.SetLines(memo::Memo1, {"old"});
    Load(std::string("\xFF\xFE" "1\0" "2\0", 6));
    EXPECT_EQ(window.messages, std::vector<std::string>{msginpututf16});
    EXPECT_EQ(window.Lines(memo::Memo1), std::vector<std::string>{"old"});
}

// A puzzle rejected before its condition is read states no condition in
// the report, even after a solve that had one.
TEST_F(ProblemEncodingLoad, RejectedPuzzleReportsNoCondition) {
    const std::string report = (dir / "report.txt").string();
    for (const char* previous : {"", "5"}) {
        if (*previous) {
            TypeProblem({"12", "13", "36", "12 ", "156"}, previous);
            SolveProblem();
        }
        TypeProblem({"12", "13"}, "5");  // too few lines: rejected by the reader
        SolveProblem();
        window.SetRadioItem(radiogroup::RadioGroup2, 1);
        window.saveanswers.push_back(report);
        SaveResultReport();
        EXPECT_EQ(ReadBytes(report).find(reportcondition), std::string::npos) << "after condition '" << previous << "'";
    }
}

}  // namespace
