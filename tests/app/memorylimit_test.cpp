// The command-line tool under a real address-space limit (ulimit -v): a solve
// with millions of solutions stops recording before memory runs out, reports
// the cut and the count, and exits as a finished solve.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/cp932.h"
#include "shell/texts.h"

namespace {

namespace fs = std::filesystem;

struct ended {
    int status = -1;
    std::string out;
};

ended RunUnderLimit(int kilobytes, const fs::path& problem) {
    const std::string command = "bash -c 'ulimit -v " + std::to_string(kilobytes) + " && exec \"$0\" \"$@\"' '" +
                                KELV_SOLVE_BINARY "' --no-clock --result-only '" + problem.string() + "' 2>&1";
    ended e;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return e;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) e.out.append(buffer, n);
    const int status = pclose(pipe);
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return e;
}

TEST(CommandLineMemory, AnAddressSpaceLimitCutsTheListInOrder) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no ulimit -v leaves it room";
#endif
    const fs::path problem = fs::temp_directory_path() / "kelv-memorylimit.txt";
    std::ofstream(problem, std::ios::binary) << "*****\r\n**\r\n*******\r\n";  // 6,651,546 solutions
    const ended e = RunUnderLimit(100000, problem);
    fs::remove(problem);
    EXPECT_EQ(e.status, 0) << e.out;
    EXPECT_NE(e.out.find(Cp932ToUtf8(msglistcut)), std::string::npos) << e.out;
    EXPECT_NE(e.out.find(Cp932ToUtf8(msgsolutioncount)), std::string::npos) << e.out;
    EXPECT_EQ(e.out.find("bad_alloc"), std::string::npos) << e.out;
}

}  // namespace
