// Memory running out during a solve: the solve ends in order with the
// solutions recorded so far, browsable, and the window idle again, whether
// the list reaches the limit measured at the start or an allocation fails.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "core/memoryprobe.h"
#include "core/texts.h"
#include "shell/solve.h"
#include "shell/view.h"
#include "solver/columnsearch.h"
#include "solver/solutions.h"
#include "support/fixture.h"
#include "support/scratchdir.h"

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

class SolveMemory : public KelvatroTest {
protected:
    // Solves a puzzle of many solutions under the memory the test has set
    // up, checks that the pane says the list was cut and how much it kept,
    // and gives that count (0 when the pane is too short to say).
    std::size_t SolveWithTheListCut() {
        TypeProblem({"*****", "**", "*******"});
        EXPECT_EQ(SolveProblem(), solveend::searched);
        window.onprocessevents = nullptr;
        const std::vector<std::string> lines = ResultLines();
        if (lines.size() < 4) {
            ADD_FAILURE() << "the result pane has " << lines.size() << " lines";
            return 0;
        }
        EXPECT_EQ(lines[1], msglistcut);
        const std::size_t total = SolutionTotal();
        EXPECT_EQ(lines[2], Count(total));
        return total;
    }
};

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
    const std::size_t total = SolveWithTheListCut();
    ASSERT_GT(total, 0u);
    EXPECT_EQ(app.solutioncount, static_cast<int32_t>(total));
    ExpectIdleWithList(window, total);

    // The next solve measures again and runs to its end.
    TypeProblem({"1*", "**", "***"});
    EXPECT_EQ(SolveProblem(), solveend::searched);
    EXPECT_EQ(ResultLines()[1], Count(SolutionTotal()));
}

constexpr uint64_t mb = 1 << 20;

std::vector<solutionvec> ListNow() {
    std::vector<solutionvec> list;
    for (std::size_t i = 0; i < SolutionTotal(); ++i) list.push_back(SolutionAt(i));
    return list;
}

// The column search with its threads, the limits set as a test asks and
// put back after it.
class SolveMemoryThreads : public KelvatroTest {
protected:
    void SetUp() override {
        KelvatroTest::SetUp();
        saved = app.columnlimits;
        app.engine = searchengine::columns;
    }
    void TearDown() override {
        app.columnlimits = saved;
        KelvatroTest::TearDown();
    }
    // Solves a puzzle whose every multiplicand from 142857142857142858 on
    // is a solution, cut by the budget: its list.
    std::vector<solutionvec> SolveCut(int threads, int startable) {
        app.columnlimits = saved;
        app.columnlimits.threads = threads;
        app.columnlimits.threadedsteps = 0;    // the threads take over at once
        app.columnlimits.mostbuffered = 512;  // small buffers, so that threads are cheap
        app.columnlimits.startablethreads = startable;
        TypeProblem({"******************", "7", "******************"});
        EXPECT_EQ(SolveProblem(), solveend::searched);
        EXPECT_GE(ResultLines().size(), 4u);
        if (ResultLines().size() >= 3) {
            EXPECT_EQ(ResultLines()[1], msglistcut);
            EXPECT_EQ(ResultLines()[2], Count(SolutionTotal()));
        }
        return ListNow();
    }
    searchlimits saved;
};

// However many threads the budget lets run, and however many of them the
// system lets start, the list kept under a budget is a prefix of the
// finding order, nearly as long as one thread keeps under the same budget.
TEST_F(SolveMemoryThreads, ABudgetKeepsAPrefixAsLongAsOneThreadKeeps) {
    struct budgetcase {
        const char* what;
        uint64_t memory, address;
        int threads, startable;
    } const cases[] = {
        {"threads within the budget", 20 * mb, UINT64_MAX, 2, INT32_MAX},
        {"more threads than the budget holds", 20 * mb, UINT64_MAX, 64, INT32_MAX},
        {"one thread refused by the system", 20 * mb, UINT64_MAX, 3, 1},
        {"every thread refused by the system", 20 * mb, UINT64_MAX, 2, 0},
        {"too little for a thread", 4 * mb, UINT64_MAX, 2, INT32_MAX},
        {"address space too short for their stacks", UINT64_MAX, 4 * mb, 2, INT32_MAX},
    };
    std::map<std::pair<uint64_t, uint64_t>, std::vector<solutionvec>> onethread;
    for (const budgetcase& c : cases) {
        fake.memoryheadroom = c.memory;
        fake.addressheadroom = c.address;
        std::vector<solutionvec>& one = onethread[{c.memory, c.address}];
        if (one.empty()) one = SolveCut(1, INT32_MAX);
        const std::vector<solutionvec> several = SolveCut(c.threads, c.startable);
        ASSERT_GT(one.size(), 100000u) << c.what;
        EXPECT_LE(several.size(), one.size()) << c.what;
        EXPECT_GE(several.size(), one.size() / 10 * 9) << c.what;
        std::size_t differ = 0;
        while (differ < several.size() && several[differ].multiplicand == one[differ].multiplicand &&
               several[differ].multiplier == one[differ].multiplier)
            ++differ;
        EXPECT_EQ(differ, several.size()) << c.what << ": record " << differ << " differs";
    }
}

// Memory the search leaves taken (what the allocator keeps of its threads'
// arenas, here pretended) must not leave the next command without room:
// after the cut the list gives back its last records until the limit
// leaves its reserve, and the count says what is kept.
TEST_F(SolveMemory, ACutLeavesTheReserveForTheNextCommand) {
    fake.memorylimit = 80 * mb;
    int calls = 0;
    window.onprocessevents = [&] {
        if (++calls == 1000) fake.memoryinuse = 12 * mb;
    };
    const std::size_t total = SolveWithTheListCut();
    EXPECT_GT(app.platform.memoryheadroom(), 0u);
    // What the limit left at the start holds more; what is kept is its start.
    EXPECT_LT(total, HeadroomUnder(80 * mb, 0) / 9);
    ASSERT_GT(total, 0u);
    EXPECT_EQ(SolutionValue(SolutionAt(0), multiplicandrow), 10102);
    ExpectIdleWithList(window, total);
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

// A file tree as Linux shows it (/proc/meminfo, /proc/self/statm,
// /proc/self/cgroup, /sys/fs/cgroup), and the process's limits.
struct probecase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // path under the tree, text
    uint64_t addresslimit;
    uint64_t bytes, addressbytes;  // the room expected
    uint64_t datalimit = UINT64_MAX;
};

TEST(MemoryProbe, EveryLimitCountsAndTheTightestWins) {
    constexpr uint64_t gb = uint64_t{1} << 30;
    const std::string meminfo16 = "MemTotal:       25165824 kB\nMemFree:  1 kB\nMemAvailable:   16777216 kB\n";
    const uint64_t machine16 = HeadroomUnder(16 * gb - 24 * gb / 16, 0);  // less a sixteenth of the machine
    const std::string statm = "25600 100 10 1 0 20480 0\n";  // 100 MB mapped, 80 MB of it data
    const std::string v1unlimited = "9223372036854771712\n";
    const probecase cases[] = {
        {"available memory less a margin, not a quarter of the machine",
         {{"proc/meminfo", meminfo16}, {"proc/cgroup", "0::/\n"}}, UINT64_MAX, machine16, UINT64_MAX},
        {"without MemAvailable a quarter of the machine",
         {{"proc/meminfo", "MemTotal: 25165824 kB\n"}}, UINT64_MAX, HeadroomUnder(6 * gb, 0), UINT64_MAX},
        {"the address-space limit, less what is mapped",
         {{"proc/meminfo", meminfo16}, {"proc/statm", statm}}, 1000 * mb, HeadroomUnder(1000 * mb, 100 * mb),
         HeadroomUnder(1000 * mb, 100 * mb)},
        {"the data limit, less the data mapped, counts as the address space does",
         {{"proc/meminfo", meminfo16}, {"proc/statm", statm}}, UINT64_MAX, HeadroomUnder(500 * mb, 80 * mb),
         HeadroomUnder(500 * mb, 80 * mb), 500 * mb},
        {"cgroup v2, the group's own limit",
         {{"proc/meminfo", meminfo16}, {"proc/cgroup", "0::/a/b\n"}, {"sys/a/b/memory.max", "524288000\n"},
          {"sys/a/b/memory.current", "104857600\n"}, {"sys/a/memory.max", "max\n"}},
         UINT64_MAX, HeadroomUnder(500 * mb, 100 * mb), UINT64_MAX},
        {"cgroup v2, a tighter parent",
         {{"proc/meminfo", meminfo16}, {"proc/cgroup", "0::/a/b\n"}, {"sys/a/b/memory.max", "max\n"},
          {"sys/a/memory.max", "314572800\n"}, {"sys/a/memory.current", "209715200\n"}},
         UINT64_MAX, HeadroomUnder(300 * mb, 200 * mb), UINT64_MAX},
        {"cgroup v1, the group's folder under memory/",
         {{"proc/meminfo", meminfo16},
          {"proc/cgroup", "9:name=systemd:/\n4:memory:/x/y\n0::/\n"},
          {"sys/memory/x/y/memory.limit_in_bytes", "419430400\n"},
          {"sys/memory/x/y/memory.usage_in_bytes", "104857600\n"},
          {"sys/memory/memory.limit_in_bytes", v1unlimited},
          {"sys/memory/memory.usage_in_bytes", "3812732928\n"}},
         UINT64_MAX, HeadroomUnder(400 * mb, 100 * mb), UINT64_MAX},
        {"cgroup v1 in a container: the root of the hierarchy",
         {{"proc/meminfo", meminfo16}, {"proc/cgroup", "4:memory:/\n"},
          {"sys/memory/memory.limit_in_bytes", "209715200\n"}, {"sys/memory/memory.usage_in_bytes", "52428800\n"}},
         UINT64_MAX, HeadroomUnder(200 * mb, 50 * mb), UINT64_MAX},
        {"cgroup v1, memory among other controllers, the tightest of the limits",
         {{"proc/meminfo", meminfo16}, {"proc/statm", statm}, {"proc/cgroup", "3:cpu,memory:/z\n"},
          {"sys/memory/z/memory.limit_in_bytes", "2147483648\n"}, {"sys/memory/z/memory.usage_in_bytes", "0\n"}},
         4 * gb, HeadroomUnder(2 * gb, 0), HeadroomUnder(4 * gb, 100 * mb)},
        {"cgroup v1 without a limit",
         {{"proc/meminfo", meminfo16}, {"proc/cgroup", "4:memory:/\n"},
          {"sys/memory/memory.limit_in_bytes", v1unlimited}, {"sys/memory/memory.usage_in_bytes", "52428800\n"}},
         UINT64_MAX, machine16, UINT64_MAX},
    };
    for (const probecase& c : cases) {
        scratchdir tree("memoryprobe");
        for (const auto& [path, text] : c.files) {
            const std::filesystem::path file = tree.path / path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << text;
        }
        memorysources sources;
        sources.meminfo = (tree.path / "proc/meminfo").string();
        sources.statm = (tree.path / "proc/statm").string();
        sources.cgroup = (tree.path / "proc/cgroup").string();
        sources.cgroupmount = (tree.path / "sys").string();
        sources.addresslimit = c.addresslimit;
        sources.datalimit = c.datalimit;
        const memoryroom room = MemoryRoom(sources);
        EXPECT_EQ(room.bytes, c.bytes) << c.what;
        EXPECT_EQ(room.addressbytes, c.addressbytes) << c.what;
    }
}

}  // namespace
