// A result line repeated right after itself: the pane takes its first copies
// and one closing line with the count of the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/appstate.h"
#include "core/texts.h"
#include "shell/solve.h"
#include "support/fixture.h"

namespace {

using lines = std::vector<std::string>;

class ResultRepeats : public KelvatroTest {};

// The fourth row, 12 and a million blanks, shifts its partial product past
// every multiplier digit: one message per missing row, 999,999 of them.
TEST_F(ResultRepeats, AMillionBlanksGiveTheFirstCopiesAndACount) {
    TypeProblem({"12", "13", "36", "12" + std::string(1000000, ' '), "156"});
    EXPECT_EQ(SolveProblem(), solveend::layout);
    const lines& pane = ResultLines();
    const std::string repeated = msgblankcountprefix + std::string("2") + msgblankcountmismatch;
    ASSERT_GT(pane.size(), 2u);
    EXPECT_EQ(pane[1], repeated) << "the first message is as it was";
    const auto shown = std::count(pane.begin(), pane.end(), repeated);
    EXPECT_EQ(shown, static_cast<long>(maxresultrepeats) + 1);  // one before the zero-digit message, then the run
    const auto closing = std::find_if(pane.begin(), pane.end(), [](const std::string& l) { return l.ends_with(msgrepeatsomitted); });
    ASSERT_NE(closing, pane.end());
    EXPECT_EQ(*(closing - 1), repeated) << "the count follows the copies it stands for";
    EXPECT_EQ(std::stol(*closing) + shown, 999999) << "every missing row is counted";
    EXPECT_LT(pane.size(), maxresultrepeats + 10);
    EXPECT_EQ(pane[pane.size() - 2], msgnosolution);
}

TEST_F(ResultRepeats, CountsOnlyCopiesInARowOfThePaneAsItStands) {
    struct repeatcase {
        const char* name;
        int copies;
        bool clearbetween;  // the pane is emptied after the first half
        lines expectedtail;
    } cases[] = {
        {"as many as the pane takes", static_cast<int>(maxresultrepeats), false, {"x", "end"}},
        {"one more", static_cast<int>(maxresultrepeats) + 1, false, {"x", "1" + std::string(msgrepeatsomitted), "end"}},
        {"the pane emptied between", static_cast<int>(maxresultrepeats) + 2, true, {"x", "end"}},
    };
    for (const repeatcase& c : cases) {
        SCOPED_TRACE(c.name);
        window.Clear(memo::Memo3);
        for (int i = 0; i < c.copies; ++i) {
            if (c.clearbetween && i == c.copies / 2) window.Clear(memo::Memo3);
            AppendResult("x");
        }
        AppendResult("end");
        const lines& pane = ResultLines();
        ASSERT_GE(pane.size(), c.expectedtail.size());
        EXPECT_EQ(lines(pane.end() - c.expectedtail.size(), pane.end()), c.expectedtail);
        const long expectedcopies = std::min<long>(c.clearbetween ? c.copies - c.copies / 2 : c.copies, maxresultrepeats);
        EXPECT_EQ(std::count(pane.begin(), pane.end(), "x"), expectedcopies);
    }
}

}  // namespace
