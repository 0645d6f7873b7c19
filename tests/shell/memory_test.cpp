// Memory running out during a solve: the solve ends in order with the
// solutions recorded so far, browsable, and the window idle again, whether
// the list reaches the limit measured at the start or an allocation fails.
#include <cstdint>
#include <new>
#include <string>

#include "core/memoryprobe.h"
#include "core/texts.h"
#include "shell/solve.h"
#include "shell/view.h"
#include "solver/solutions.h"
#include "support/fixture.h"

namespace {

std::string Count(std::size_t n) { return std::to_string(n) + msgsolutioncount; }

void ExpectIdleWithList(headlesswindow& window, std::size_t total) {
    for (int button : {1, 8, 9, 10, 11}) EXPECT_TRUE(window.ButtonEnabled(ButtonNumber(button))) << "Button" << button;
    EXPECT_FALSE(window.ButtonEnabled(button::Button12));
    EXPECT_EQ(window.Text(memo::Memo5), "1");
    EXPECT_EQ(window.Text(memo::Memo8), std::to_string(total));
    Button7Click();  // the last one
    EXPECT_EQ(window.Text(memo::Memo5), std::to_string(total));
    EXPECT_TRUE(window.messages.empty());
}

using SolveMemory = KelvatroTest;

TEST_F(SolveMemory, SmallMemoryEndsTheSolveWithTheListCut) {
    fake.memoryheadroom = 1000 * 9;  // room for a thousand records of one word each
    TypeProblem({"*****", "**", "*******"});
    EXPECT_EQ(SolveProblem(), solveend::searched);
    ASSERT_GE(ResultLines().size(), 4u);
    EXPECT_EQ(ResultLines()[1], msglistcut);
    EXPECT_EQ(ResultLines()[2], Count(1000));
    EXPECT_EQ(SolutionTotal(), 1000u);
    // The first thousand of the finding order: 10102 x 99 comes first.
    EXPECT_EQ(SolutionValue(SolutionAt(0), multiplicandrow), 10102);
    EXPECT_EQ(SolutionValue(SolutionAt(0), multiplierrow), 99);
    ExpectIdleWithList(window, 1000);
}

TEST_F(SolveMemory, AnAllocationFailingInTheSearchEndsTheSolveInOrder) {
    app.engine = searchengine::plain;  // records as it goes, so some are there when memory runs out
    int calls = 0;
    window.onprocessevents = [&calls] {
        if (++calls == 200000) throw std::bad_alloc();
    };
    TypeProblem({"*****", "**", "*******"});
    EXPECT_EQ(SolveProblem(), solveend::searched);
    window.onprocessevents = nullptr;
    ASSERT_GE(ResultLines().size(), 4u);
    EXPECT_EQ(ResultLines()[1], msglistcut);
    const std::size_t total = SolutionTotal();
    ASSERT_GT(total, 0u);
    EXPECT_EQ(ResultLines()[2], Count(total));
    EXPECT_EQ(app.solutioncount, static_cast<int32_t>(total));
    ExpectIdleWithList(window, total);

    // The next solve measures again and runs to its end.
    TypeProblem({"1*", "**", "***"});
    EXPECT_EQ(SolveProblem(), solveend::searched);
    EXPECT_EQ(ResultLines()[1], Count(SolutionTotal()));
}

struct headroomcase {
    uint64_t limit, inuse, expected;
};

TEST(MemoryProbe, HeadroomKeepsAReserveBelowEveryLimit) {
    constexpr uint64_t mb = 1 << 20;
    const headroomcase cases[] = {
        {UINT64_MAX, 123, UINT64_MAX},              // no limit
        {1000 * mb, 1000 * mb, 0},                  // all used
        {1000 * mb, 2000 * mb, 0},                  // over the limit already
        {40 * mb, 0, 0},                            // less than the fixed reserve
        {848 * mb, 0, 694 * mb},                    // 48 MB and an eighth kept back
    };
    for (const headroomcase& c : cases) {
        EXPECT_EQ(HeadroomUnder(c.limit, c.inuse), c.expected) << c.limit << " " << c.inuse;
    }
}

TEST(MemoryProbe, ReadsTheControlGroupLimit) {
    EXPECT_EQ(ParseGroupLimit("max\n"), UINT64_MAX);
    EXPECT_EQ(ParseGroupLimit(""), UINT64_MAX);
    EXPECT_EQ(ParseGroupLimit("536870912\n"), 536870912u);
}

TEST(MemoryProbe, TheMachineLeavesSomeRoom) { EXPECT_GT(NativeMemoryHeadroom(), 0u); }

}  // namespace
