// The command-line tools' saves and reads under faults: a composed puzzle on
// a full disk, a report save ended by Ctrl-C or a signal, standard input
// without a temporary file, and a FIFO that no one writes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/texts.h"
#include "runtool.h"
#include "core/cp932.h"
#include "support/filebytes.h"
#include "support/smalldisk.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// Starts a tool as a child process: standard output to /dev/null, standard
// error to `errpath`, standard input from `input` (a descriptor) or /dev/null.
pid_t Spawn(const std::string& program, const lines& args, const std::string& errpath, int input = -1) {
    const pid_t child = fork();
    if (child != 0) return child;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);  // as a shell starts a program
    const int null = open("/dev/null", O_RDWR);
    const int err = open(errpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(input >= 0 ? input : null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

// The names in a folder.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class SaveCommand : public ToolTest {};

TEST_F(SaveCommand, ComposedPuzzleOnAFullDiskKeepsTheOldFile) {
    smalldisk disk(dir / "disk", 64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
    const std::string path = (dir / "disk" / "puzzle.txt").string();
    const std::string old = "12\r\n3\r\n36\r\n";
    WriteBytes(path, old);
    disk.Fill(0);
    toolrun r = Run(KELV_COMPOSE_BINARY, {"--digits", "6x4", "--seed", "5", "-o", path});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("cannot write " + path + ": " + std::strerror(ENOSPC)), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(path), old);
    fs::remove(dir / "disk" / "filler");
    EXPECT_EQ(Names(dir / "disk"), lines{"puzzle.txt"}) << "no temporary file is left";
    // With room again the same command replaces it.
    ASSERT_EQ(Run(KELV_COMPOSE_BINARY, {"--digits", "6x4", "--seed", "5", "-o", path}).status, 0);
    EXPECT_NE(ReadBytes(path), old);
}

// A report of 670,000 solutions (44 MB) is being written over an old one
// when the signal comes: the old report stays, and no temporary file.
TEST_F(SaveCommand, ReportSaveEndedByASignalKeepsTheOldFile) {
    const std::string problem = (dir / "problem.txt").string(), report = (dir / "report.txt").string();
    WriteBytes(problem, "***\r\n***\r\n******\r\n");
    const std::string old = "the old report\r\n";
    struct signalcase {
        int signal;
        int status;  // the exit status, or -1: ended by the signal itself
    } cases[] = {{SIGINT, 130}, {SIGTERM, -1}, {SIGHUP, -1}};
    for (const signalcase& c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        WriteBytes(report, old);
        const pid_t child = Spawn(KELV_SOLVE_BINARY, {"--no-clock", "--result-only", "--report", report, "--overwrite", problem},
                                  (dir / "stderr").string());
        ASSERT_GT(child, 0);
        // Waits for the temporary file beside the report to take bytes: the
        // save is under way.
        bool saving = false, ended = false;
        int status = 0;
        while (!saving && !ended) {
            for (const std::string& name : Names(dir)) {
                std::error_code ec;
                if (name.starts_with(".report.txt.kelvatro-") && fs::file_size(dir / name, ec) > 0 && !ec) saving = true;
            }
            ended = waitpid(child, &status, WNOHANG) == child;
        }
        ASSERT_FALSE(ended) << "the tool ended before its save was seen";
        kill(child, c.signal);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.status >= 0) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), c.status);
            EXPECT_NE(ReadBytes((dir / "stderr").string()).find(Utf8(msgsaveaborted)), std::string::npos);
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        }
        EXPECT_EQ(ReadBytes(report), old);
        for (const std::string& name : Names(dir)) EXPECT_FALSE(name.starts_with(".report.txt")) << name;
    }
}

// Standard input is read without a temporary file: none is left when the
// tool is ended while reading, and a TMPDIR that cannot take one is no
// matter.
TEST_F(SaveCommand, StandardInputNeedsNoTemporaryFile) {
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const std::string problem = (dir / "problem.txt").string();
    WriteBytes(problem, "12\r\n13\r\n36\r\n12 \r\n156\r\n");
    for (const std::string& tmpdir : {tmp.string(), (dir / "missing").string()}) {
        const std::string command = "TMPDIR='" + tmpdir + "' '" KELV_SOLVE_BINARY "' --no-clock --result-only - < '" +
                                    problem + "'";
        const toolrun r = RunShell(command);
        EXPECT_EQ(r.status, 0) << tmpdir;
        EXPECT_NE(r.out.find(Utf8(msgunique)), std::string::npos) << tmpdir;
    }
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    setenv("TMPDIR", tmp.c_str(), 1);
    const pid_t child = Spawn(KELV_SOLVE_BINARY, {"--no-clock", "-"}, (dir / "stderr").string(), pipefd[0]);
    unsetenv("TMPDIR");
    close(pipefd[0]);
    ASSERT_EQ(write(pipefd[1], "12\r\n", 4), 4);  // a part of the input; the rest never comes
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipefd[1]);
    EXPECT_EQ(Names(tmp), lines{});
}

// A FIFO that no program writes: refused at once, instead of waiting for ever.
TEST_F(SaveCommand, FifoIsRefused) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const toolrun r = Run(KELV_SOLVE_BINARY, {"--no-clock", fifo});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(Utf8(msginputnotregular) + ": " + fifo), std::string::npos) << r.err;
}

}  // namespace
