// Saves that fail at every point of the way: each file-system call made to
// fail in turn, the process killed before and after each call, and another
// program appending to the same report meanwhile. The old file must come
// out byte for byte as it was, or (past the point where the save is
// complete) hold exactly the new content.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "core/safesave.h"
#include "core/systemreason.h"
#include "core/texts.h"
#include "files/problemfile.h"
#include "files/report.h"
#include "shell/solve.h"
#include "solver/solutions.h"
#include "support/fixture.h"
#include "support/savemessage.h"
#include "support/scratchdir.h"
#include "support/smalldisk.h"

namespace {

namespace fs = std::filesystem;

enum class savekind { problem, replacedreport, appendedreport };

// What happens at the chosen call.
enum class fault {
    fail,        // the call fails (a write first writes half: a disk that fills up)
    killbefore,  // the process is killed just before the call
    killafter,   // the process is killed just after it
};

// The platform's file-system calls, counted; the one numbered `at` fails or
// ends the process. Records the kind of every call, and which descriptor
// belongs to which path.
struct faultyfiles {
    int at = -1;
    fault how = fault::fail;
    int openerror = ENOSPC;                   // what a failing open reports
    int calls = 0;
    bool diskfull = false;                    // after a failed write, every write fails
    std::vector<std::string> log;             // "open", "write", ... in call order
    std::map<int, std::string> paths;         // descriptor -> path opened
    std::function<void(int fd)> beforewrite;  // another program's doings, before a write

    bool Fault(const char* call) {
        log.push_back(call);
        const bool chosen = calls++ == at;
        if (chosen && how == fault::killbefore) raise(SIGKILL);
        return chosen && how == fault::fail;
    }
    void After(bool chosen) {
        if (chosen && how == fault::killafter) raise(SIGKILL);
    }
    bool Chosen() const { return calls - 1 == at; }

    void Install() {
        fileservices native = NativeFileServices();
        fileservices& f = app.platform.files;
        f.open = [this, native](const std::string& path, int flags, unsigned mode) {
            if (Fault("open")) return errno = openerror, -1;
            const bool chosen = Chosen();
            const int fd = native.open(path, flags, mode);
            if (fd >= 0) paths[fd] = path;
            After(chosen);
            return fd;
        };
        f.write = [this, native](int fd, const char* data, std::size_t size) -> long {
            if (beforewrite) beforewrite(fd);
            if (diskfull) return errno = ENOSPC, -1;
            if (Fault("write")) {
                diskfull = true;
                return size / 2 > 0 ? native.write(fd, data, size / 2) : (errno = ENOSPC, -1);
            }
            const bool chosen = Chosen();
            const long n = native.write(fd, data, size);
            After(chosen);
            return n;
        };
        f.sync = [this, native](int fd) {
            if (Fault("sync")) return errno = EIO, -1;
            const bool chosen = Chosen();
            const int r = native.sync(fd);
            After(chosen);
            return r;
        };
        f.close = [this, native](int fd) {
            const bool failing = Fault("close");
            const bool chosen = Chosen();
            const int r = native.close(fd);  // closed even when it reports a failure, as Linux does
            After(chosen);
            return failing ? (errno = EIO, -1) : r;
        };
        f.truncate = [this, native](int fd, uint64_t length) {
            if (Fault("truncate")) return errno = EIO, -1;
            const bool chosen = Chosen();
            const int r = native.truncate(fd, length);
            After(chosen);
            return r;
        };
        f.rename = [this, native](const std::string& from, const std::string& to) {
            if (Fault("rename")) return errno = EXDEV, -1;
            const bool chosen = Chosen();
            const int r = native.rename(from, to);
            After(chosen);
            return r;
        };
        // Removing a temporary file is the clean-up after a failure: not a point to fail at.
        f.remove = native.remove;
    }
};

class FailedSave : public KelvatroTest, public ::testing::WithParamInterface<savekind> {
protected:
    void SetUp() override {
        KelvatroTest::SetUp();
        // "***" x "**" = "****" in three lines: thousands of solutions, a
        // report of many output buffers.
        TypeProblem({"***", "**", "****"});
        window.SetLines(memo::Memo6, {"note"});
        ASSERT_EQ(SolveProblem(), solveend::searched);
        ASSERT_GT(SolutionTotal(), 10000u);
        WriteBytes(target, old);
        newcontent = SaveOnce(target);
        ASSERT_TRUE(window.messages.empty());
        if (GetParam() != savekind::problem) {
            ASSERT_GT(newcontent.size(), 4 * saveoutput::buffersize);
        }
        WriteBytes(target, old);
    }

    // Saves to `path` the way the kind says; returns what the file then holds.
    std::string SaveOnce(const std::string& path) {
        window.saveanswers.push_back(path);
        if (GetParam() == savekind::problem) {
            SaveProblemFile();
        } else {
            window.SetRadioItem(radiogroup::RadioGroup2, GetParam() == savekind::appendedreport ? 0 : 1);
            SaveResultReport();
        }
        return ReadBytes(path);
    }

    // The calls of a save that goes through, and the numbers of the calls
    // that complete it: for a failure, the rename of a replacing save or the
    // sync after an append; for a kill, the rename or the append's write.
    struct calls {
        std::vector<std::string> log;
        int failcompleting = -1, killcompleting = -1;
    };
    calls Calls() {
        faultyfiles dry;
        dry.Install();
        WriteBytes(target, old);
        EXPECT_EQ(SaveOnce(target), newcontent);
        app.platform.files = NativeFileServices();
        WriteBytes(target, old);
        calls c;
        c.log = dry.log;
        const bool append = GetParam() == savekind::appendedreport;
        for (int i = 0; i < static_cast<int>(c.log.size()); ++i) {
            if (c.log[i] == (append ? "sync" : "rename")) c.failcompleting = i;
            if (c.log[i] == (append ? "write" : "rename")) c.killcompleting = i;
        }
        return c;
    }

    std::vector<std::string> FilesBesideTarget() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path() != target) names.push_back(entry.path().filename().string());
        return names;
    }

    scratchdir scratch{"failedsave"};
    const fs::path dir = scratch.path;
    const std::string target = (dir / "saved.txt").string();
    const std::string old = "the old file\r\n\x83P\x83\x8B\r\n";  // ends without a report's signature
    std::string newcontent;
};

TEST_P(FailedSave, EveryFailingCallKeepsTheOldFile) {
    const calls c = Calls();
    const std::vector<std::string>& log = c.log;
    ASSERT_GE(log.size(), 5u);
    for (int at = 0; at < static_cast<int>(log.size()); ++at) {
        SCOPED_TRACE("call " + std::to_string(at) + " (" + log[at] + ") fails");
        faultyfiles files;
        files.at = at;
        files.Install();
        window.messages.clear();
        const std::string after = SaveOnce(target);
        app.platform.files = NativeFileServices();
        if (at <= c.failcompleting) {
            EXPECT_EQ(after, old);
            ASSERT_EQ(window.messages.size(), 1u);
            const std::string& m = window.messages[0];
            EXPECT_TRUE(NamesFileAndReason(m, msgcannotopenoutput, target) ||
                        NamesFileAndReason(m, msgcannotwriteoutput, target))
                << m;
            // The reason is the failing call's own.
            const std::map<std::string, int> reasons = {{"open", ENOSPC}, {"write", ENOSPC}, {"sync", EIO},
                                                        {"close", EIO}, {"rename", EXDEV}};
            EXPECT_NE(m.find(std::string("(") + SystemReason(reasons.at(log[at])) + ")"), std::string::npos) << m;
        } else {
            // Past the completing call the new content is in place: closing
            // a synced file cannot take it back.
            EXPECT_EQ(after, newcontent);
            EXPECT_TRUE(window.messages.empty());
        }
        EXPECT_EQ(FilesBesideTarget(), std::vector<std::string>{}) << "no temporary file is left";
        WriteBytes(target, old);
    }
}

// The saving process is killed before and after each call: the file holds
// either the old bytes or the whole new content, the old ones until the
// completing call is done.
TEST_P(FailedSave, KilledAtAnyCallLeavesOldOrNew) {
    const calls c = Calls();
    const std::vector<std::string>& log = c.log;
    for (fault how : {fault::killbefore, fault::killafter}) {
        for (int at = 0; at < static_cast<int>(log.size()); ++at) {
            SCOPED_TRACE(std::string(how == fault::killbefore ? "killed before" : "killed after") + " call " +
                         std::to_string(at) + " (" + log[at] + ")");
            WriteBytes(target, old);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                faultyfiles files;
                files.at = at;
                files.how = how;
                files.Install();
                SaveOnce(target);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            const std::string after = ReadBytes(target);
            const bool done = at > c.killcompleting || (at == c.killcompleting && how == fault::killafter);
            EXPECT_EQ(after, done ? newcontent : old);
            // A killed replacing save may leave its temporary file; it never
            // takes the target's name.
            for (const std::string& name : FilesBesideTarget()) EXPECT_TRUE(name.starts_with(".saved.txt.kelvatro-")) << name;
            for (const std::string& name : FilesBesideTarget()) fs::remove(dir / name);
        }
    }
}

// A real full disk: a tmpfs of 64 KB, filled up completely or to less than
// the new content needs.
TEST_P(FailedSave, FullDiskKeepsTheOldFile) {
    smalldisk disk(dir / "disk", 64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
    const std::string path = (dir / "disk" / "saved.txt").string();
    // A problem file far larger than the space left: 100 KB of notes.
    if (GetParam() == savekind::problem) window.SetLines(memo::Memo6, std::vector<std::string>(2000, std::string(50, 'n')));
    for (std::size_t leave : {std::size_t{0}, std::size_t{16} << 10}) {
        SCOPED_TRACE("free bytes left " + std::to_string(leave));
        WriteBytes(path, old);
        disk.Fill(leave);
        window.messages.clear();
        EXPECT_EQ(SaveOnce(path), old);
        ASSERT_EQ(window.messages.size(), 1u);
        const std::string& m = window.messages[0];
        EXPECT_TRUE(NamesFileAndReason(m, msgcannotwriteoutput, path) || NamesFileAndReason(m, msgcannotopenoutput, path));
        EXPECT_NE(m.find(SystemReason(ENOSPC)), std::string::npos) << m;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir / "disk")) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"filler", "saved.txt"})) << "no temporary file is left";
        fs::remove(dir / "disk" / "filler");
    }
}

// Abort (or Ctrl-C in the command-line tool) between the pieces of a long
// save: the old file stays, the message says so, the buttons come back.
TEST_P(FailedSave, AbortDuringTheSaveKeepsTheOldFile) {
    if (GetParam() == savekind::problem) GTEST_SKIP() << "a problem file is written in one piece";
    window.SetButtonEnabled(button::Button10, true);
    window.SetButtonEnabled(button::Button11, false);
    int events = 0;
    bool onlyabort = true;
    window.onprocessevents = [&] {
        for (int b = 1; b < buttoncount; ++b) onlyabort = onlyabort && !window.ButtonEnabled(ButtonNumber(b));
        onlyabort = onlyabort && window.ButtonEnabled(abortbutton);
        if (++events == 2) Button12Click();
    };
    window.messages.clear();
    window.saveanswers.push_back(target);
    window.SetRadioItem(radiogroup::RadioGroup2, GetParam() == savekind::appendedreport ? 0 : 1);
    EXPECT_EQ(SaveResultReport(), reportsave::aborted);
    window.onprocessevents = nullptr;
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(onlyabort) << "only Abort is offered while the report is written";
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(window.messages, std::vector<std::string>{msgsaveaborted + (": " + target)});
    EXPECT_TRUE(window.ButtonEnabled(button::Button10));
    EXPECT_FALSE(window.ButtonEnabled(button::Button11));
    EXPECT_FALSE(window.ButtonEnabled(abortbutton));
    EXPECT_EQ(FilesBesideTarget(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailedSave,
                         ::testing::Values(savekind::problem, savekind::replacedreport, savekind::appendedreport),
                         [](const ::testing::TestParamInfo<savekind>& info) {
                             switch (info.param) {
                                 case savekind::problem: return std::string("ProblemFile");
                                 case savekind::replacedreport: return std::string("ReplacedReport");
                                 case savekind::appendedreport: return std::string("AppendedReport");
                             }
                             return std::string();
                         });

// Another program appends to the report while this one appends a report
// that does not fit: its bytes must stay, whether they came before or in
// the middle of this program's part.
class AppendRace : public KelvatroTest {
protected:
    scratchdir scratch{"appendrace"};
    const std::string target = (scratch.path / "shared.txt").string();
};

TEST_F(AppendRace, AnotherProgramsBytesAreNeverCutAway) {
    TypeProblem({"***", "**", "****"});
    ASSERT_EQ(SolveProblem(), solveend::searched);
    const std::string old = "report of program A\r\n", other = "report of program B\r\n";
    struct racecase {
        const char* name;
        bool ourhalffirst;  // this program's first half is in the file before the other's bytes
    } cases[] = {{"B appends, then the disk is full", false}, {"half written, B appends, disk full", true}};
    for (const racecase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(target, old);
        faultyfiles files;
        files.Install();
        bool appended = false;
        auto otherappends = [&] {
            appended = true;
            const int b = open(target.c_str(), O_WRONLY | O_APPEND);
            EXPECT_EQ(write(b, other.data(), other.size()), static_cast<ssize_t>(other.size()));
            close(b);
        };
        int targetwrites = 0;
        files.beforewrite = [&](int fd) {
            if (files.paths[fd] != target) return;
            ++targetwrites;
            if (c.ourhalffirst) {
                // The first write to the report goes half through; B
                // appends before the second half fails.
                if (targetwrites == 1) files.at = files.calls;
                if (targetwrites == 2) otherappends();
            } else if (targetwrites == 1) {
                otherappends();
                files.diskfull = true;
            }
        };
        window.messages.clear();
        window.saveanswers.push_back(target);
        window.SetRadioItem(radiogroup::RadioGroup2, 0);
        EXPECT_EQ(SaveResultReport(), reportsave::failed);
        app.platform.files = NativeFileServices();
        ASSERT_TRUE(appended);
        const std::string after = ReadBytes(target);
        EXPECT_TRUE(after.starts_with(old));
        EXPECT_TRUE(after.ends_with(other)) << "B's report is the end of the file";
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_TRUE(NamesFileAndReason(window.messages[0], msgcannotwriteoutput, target));
        if (c.ourhalffirst) {
            EXPECT_GT(after.size(), old.size() + other.size()) << "A's half stays: cutting it would take B's bytes";
            EXPECT_TRUE(window.messages[0].ends_with(msgsaveleftinplace));
        } else {
            EXPECT_EQ(after, old + other) << "nothing of A's report reached the file";
            EXPECT_EQ(window.messages[0].find(msgsavecutback), std::string::npos);
        }
    }
}

// Alone with the file, a failed append is cut back and says so.
TEST_F(AppendRace, AloneTheHalfAppendIsCutBack) {
    TypeProblem({"***", "**", "****"});
    ASSERT_EQ(SolveProblem(), solveend::searched);
    const std::string old = "report of program A\r\n";
    WriteBytes(target, old);
    faultyfiles files;
    files.Install();
    files.beforewrite = [&](int fd) {
        if (files.paths[fd] == target && files.at < 0) files.at = files.calls;
    };
    window.saveanswers.push_back(target);
    window.SetRadioItem(radiogroup::RadioGroup2, 0);
    EXPECT_EQ(SaveResultReport(), reportsave::failed);
    app.platform.files = NativeFileServices();
    EXPECT_EQ(ReadBytes(target), old);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_TRUE(window.messages[0].ends_with(msgsavecutback)) << window.messages[0];
}

// A folder that takes no new file while its report may be written (the
// buffer cannot be made beside it): the buffer goes to the temporary folder.
TEST_F(AppendRace, FolderWithoutRoomForABufferStillAppends) {
    TypeProblem({"12", "13", "36", "12 ", "156"});
    ASSERT_EQ(SolveProblem(), solveend::searched);
    const std::string old = "report of program A\r\n";
    WriteBytes(target, old);
    faultyfiles files;
    files.at = 1;  // the second open: the buffer in the report's folder
    files.openerror = EACCES;
    files.Install();
    window.saveanswers.push_back(target);
    window.SetRadioItem(radiogroup::RadioGroup2, 0);
    EXPECT_EQ(SaveResultReport(), reportsave::saved);
    app.platform.files = NativeFileServices();
    ASSERT_GE(files.log.size(), 3u);
    EXPECT_EQ(files.log[2], "open") << "a second try, elsewhere";
    const std::string after = ReadBytes(target);
    EXPECT_TRUE(after.starts_with(old + reporttitle));
    EXPECT_TRUE(window.messages.empty());
}

// Memory runs out while the content is made (the exception of a failed
// allocation leaves the save): the old file stays, no temporary file, and
// the exception goes on to the command's caller.
TEST_F(AppendRace, MemoryRunningOutMidwayKeepsTheOldFile) {
    const std::string old = "report of program A\r\n";
    const savecontent failing = [](saveoutput& out) {
        for (int i = 0; i < 100; ++i) out.Write(std::string(4096, 'r'));
        throw std::bad_alloc();
    };
    for (bool append : {false, true}) {
        SCOPED_TRACE(append ? "append" : "replace");
        WriteBytes(target, old);
        EXPECT_THROW(append ? SaveAppending(target, failing) : SaveReplacing(target, failing), std::bad_alloc);
        EXPECT_EQ(ReadBytes(target), old);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch.path)) names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"shared.txt"});
    }
}

// A report saved to a pipe (a device, a FIFO: nothing to rename over) is
// written in place, waiting while the reader is behind.
TEST_F(AppendRace, PipeTakesTheWholeReport) {
    TypeProblem({"***", "**", "****"});
    ASSERT_EQ(SolveProblem(), solveend::searched);
    window.saveanswers.push_back(target);
    window.SetRadioItem(radiogroup::RadioGroup2, 1);
    ASSERT_EQ(SaveResultReport(), reportsave::saved);
    const std::string report = ReadBytes(target);
    ASSERT_GT(report.size(), 4u * 65536) << "more than a pipe holds";
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "append" : "replace");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        std::string read;
        std::thread reader([&] {
            char buffer[4096];
            for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) read.append(buffer, static_cast<std::size_t>(n));
        });
        window.saveanswers.push_back("/dev/fd/" + std::to_string(ends[1]));
        window.SetRadioItem(radiogroup::RadioGroup2, mode);
        window.messages.clear();
        EXPECT_EQ(SaveResultReport(), reportsave::saved);
        close(ends[1]);
        reader.join();
        close(ends[0]);
        EXPECT_TRUE(window.messages.empty());
        // The timing line is the same: the same solve, the same pane.
        EXPECT_EQ(read.size(), report.size());
        EXPECT_TRUE(read == report);
    }
}

}  // namespace
