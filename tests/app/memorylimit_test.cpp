// The command-line tool under a real address-space limit (ulimit -v): a solve
// with millions of solutions stops recording before memory runs out, reports
// the cut and the count, and exits as a finished solve.
#include <gtest/gtest.h>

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

}  // namespace
