// The command-line tool under a real address-space limit (ulimit -v): a solve
// with millions of solutions stops recording before memory runs out, reports
// the cut and the count, and exits as a finished solve.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/texts.h"
#include "runtool.h"
#include "core/cp932.h"

namespace {

namespace fs = std::filesystem;

toolrun RunUnderLimit(int kilobytes, const fs::path& problem) {
    return RunShell("bash -c 'ulimit -v " + std::to_string(kilobytes) + " && exec \"$0\" \"$@\"' '" +
                    KELV_SOLVE_BINARY "' --no-clock --result-only '" + problem.string() + "' 2>&1");
}

TEST(CommandLineMemory, AnAddressSpaceLimitCutsTheListInOrder) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no ulimit -v leaves it room";
#endif
    const fs::path problem = fs::temp_directory_path() / "kelv-memorylimit.txt";
    std::ofstream(problem, std::ios::binary) << "*****\r\n**\r\n*******\r\n";  // 6,651,546 solutions
    const toolrun e = RunUnderLimit(100000, problem);
    fs::remove(problem);
    EXPECT_EQ(e.status, 0) << e.out;
    EXPECT_NE(e.out.find(Cp932ToUtf8(msglistcut)), std::string::npos) << e.out;
    EXPECT_NE(e.out.find(Cp932ToUtf8(msgsolutioncount)), std::string::npos) << e.out;
    EXPECT_EQ(e.out.find("bad_alloc"), std::string::npos) << e.out;
}

// The count of "N個の解があります。" in the output, or -1.
long long CountKept(const std::string& out) {
    const std::size_t at = out.find(Cp932ToUtf8(msgsolutioncount));
    if (at == std::string::npos) return -1;
    std::size_t from = at;
    while (from > 0 && out[from - 1] >= '0' && out[from - 1] <= '9') --from;
    return from == at ? -1 : std::stoll(out.substr(from, at - from));
}

// Every digit hidden, nine by seven, three lines: far more solutions than
// 700 MB of address space holds. With the default threads the tool keeps
// nearly as many as with one (the threads' stacks, arenas and buffers come
// out of the list's share, or fewer threads run), ends in order, and exits
// as a finished solve. Both run at once, each under its own limit.
TEST(CommandLineMemory, ThreadsUnderAnAddressSpaceLimitKeepWhatOneThreadKeeps) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves terabytes of address space: no ulimit -v leaves it room";
#endif
    const fs::path dir = fs::temp_directory_path() / ("kelv-memorythreads-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "p.txt", std::ios::binary) << "*********\r\n*******\r\n****************\r\n";
    auto run = [&](const std::string& threads, const std::string& out) {
        return "(ulimit -v 700000 && '" KELV_SOLVE_BINARY "' --no-clock --result-only " + threads + " '" +
               (dir / "p.txt").string() + "' > '" + (dir / out).string() + "' 2>&1; echo $? >> '" +
               (dir / out).string() + "')";
    };
    RunShell("bash -c \"" + run("--threads 1", "one") + " & " + run("", "default") + " & wait\"");
    const std::string one = ReadBytes((dir / "one").string()), several = ReadBytes((dir / "default").string());
    fs::remove_all(dir);
    for (const std::string* out : {&one, &several}) {
        EXPECT_NE(out->find(Cp932ToUtf8(msglistcut)), std::string::npos) << *out;
        EXPECT_EQ(out->substr(out->size() - 2), "0\n") << *out;  // the exit status
        EXPECT_EQ(out->find("internal error"), std::string::npos) << *out;
    }
    const long long kept = CountKept(one), keptbydefault = CountKept(several);
    EXPECT_GT(kept, 10000000) << one;
    EXPECT_GE(keptbydefault * 10, kept * 9) << several;
    EXPECT_LE(keptbydefault, kept) << several;
}

}  // namespace
