// The command-line tools run as separate processes: standard output through
// a pipe, standard error through a file, and the exit status. Shared by the
// tests of kelvatro-solve and kelvatro-compose.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/filebytes.h"
#include "support/scratchdir.h"

using lines = std::vector<std::string>;

struct toolrun {
    int status = -1;  // the exit status; -1 when the process did not end by exiting
    std::string out, err;

    lines Lines() const {
        lines result;
        std::istringstream s(out);
        for (std::string line; std::getline(s, line);) result.push_back(line);
        return result;
    }
};

// Runs a shell command line; captures its standard output and exit status.
inline toolrun RunShell(const std::string& command) {
    toolrun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs a program with the arguments (each quoted for the shell), standard
// input from the file `input` when one is named, and standard error written
// to `errpath` and read back. `environment` ("NAME=value ...") comes before
// the program on the command line.
inline toolrun RunTool(const std::string& program, const lines& args, const std::filesystem::path& errpath,
                       const std::string& input = "", const std::string& environment = "") {
    std::string command = environment + (environment.empty() ? "" : " ") + "'" + program + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    if (!input.empty()) command += " < '" + input + "'";
    command += " 2> '" + errpath.string() + "'";
    toolrun r = RunShell(command);
    r.err = ReadBytes(errpath.string());
    return r;
}

// A test of a tool, with a scratch folder of its own that is removed after it.
// The tools speak the language of the caller's locale: the tests run them in
// the C locale unless they name another.
class ToolTest : public ::testing::Test {
protected:
    ToolTest() {
        setenv("LC_ALL", "C", 1);
        unsetenv("LC_MESSAGES");
        unsetenv("LANG");
    }
    toolrun Run(const std::string& program, const lines& args, const std::string& input = "") {
        return RunTool(program, args, dir / "stderr", input);
    }
    // The same with the environment settings before the program ("LC_ALL=ja_JP.UTF-8").
    toolrun RunWith(const std::string& environment, const std::string& program, const lines& args) {
        return RunTool(program, args, dir / "stderr", "", environment);
    }

    scratchdir scratch{::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()};
    const std::filesystem::path dir = scratch.path;
};
