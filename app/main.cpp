// kelvatro-solve: solves a problem file from the command line. It drives the
// same commands as the window (load, Solve, browse, result report,
// uniqueness analysis) through the in-memory window and prints what the
// window would show.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/condition.h"
#include "app/uniqueoption.h"
#include "files/problemfile.h"
#include "files/report.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/cp932.h"
#include "shell/headless.h"
#include "shell/platform.h"
#include "shell/solve.h"
#include "shell/texts.h"
#include "shell/view.h"
#include "solver/solutions.h"

namespace {

// Exit statuses.
constexpr int exitsolved = 0;
constexpr int exitunreadable = 1;  // the problem file (or the report file) could not be used
constexpr int exitlayout = 2;      // the puzzle was rejected before the search
constexpr int exitusage = 64;
constexpr int exitinterrupted = 130;

constexpr char usage[] =
    "usage: kelvatro-solve [options] PROBLEM-FILE\n"
    "\n"
    "Solves a covered-digit long multiplication stored as a problem file\n"
    "(CP932 text, as the window's problem save writes it; - reads standard input)\n"
    "and prints the result pane and the solutions as the window shows them.\n"
    "\n"
    "options:\n"
    "  --first N       print the first N solutions (default 1)\n"
    "  --all           print every solution\n"
    "  --result-only   print the result pane only\n"
    "  --no-clock      skip the one-second processor clock measurement\n"
    "  --report FILE   save the result report to FILE after the solve (appends)\n"
    "  --overwrite     with --report: replace FILE instead of appending\n"
    "  --analyse       run the uniqueness analysis and print the result pane again\n"
    "  --cp932         write CP932 bytes instead of UTF-8\n"
    "  --help          show this text\n"
    "  --unique        only decide whether the puzzle has exactly one solution: the\n"
    "                  search stops at the second; prints one line. Exit status:\n"
    "                  0 one solution, 2 refused before the search, 3 no solution,\n"
    "                  4 more than one, 130 stopped by Ctrl-C\n"
    "\n"
    "Ctrl-C asks a running search to stop (as the Abort button); a second Ctrl-C ends the program.\n"
    "exit status: 0 solved (also when there is no solution), 1 unreadable file,\n"
    "2 puzzle rejected before the search, 64 usage error, 130 search stopped by Ctrl-C.\n";

struct options {
    std::string problemfile;
    std::size_t first = 1;
    bool all = false;
    bool resultonly = false;
    bool noclock = false;
    std::string reportfile;
    bool overwrite = false;
    bool analyse = false;
    bool cp932 = false;
    bool unique = false;
};

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) { interrupted = 1; }

// The first Ctrl-C presses Abort; the handler then gives way to the default,
// so a second one ends a search that has no point to stop at.
void CatchInterrupt() {
    struct sigaction action{};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
}

bool ParseCount(const std::string& text, std::size_t& count) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    count = std::stoul(text);
    return true;
}

// Returns -1 when the options are good, else the exit status.
int ParseOptions(int argc, char** argv, options& o) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool filegiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return exitsolved;
        } else if (a == "--all") {
            o.all = true;
        } else if (a == "--first") {
            if (!value(text) || !ParseCount(text, o.first)) {
                std::fprintf(stderr, "kelvatro-solve: --first needs a number\n");
                return exitusage;
            }
        } else if (a == "--result-only") {
            o.resultonly = true;
        } else if (a == "--no-clock") {
            o.noclock = true;
        } else if (a == "--report") {
            if (!value(o.reportfile) || o.reportfile.empty()) {
                std::fprintf(stderr, "kelvatro-solve: --report needs a file name\n");
                return exitusage;
            }
        } else if (a == "--overwrite") {
            o.overwrite = true;
        } else if (a == "--analyse" || a == "--analyze") {
            o.analyse = true;
        } else if (a == "--unique") {
            o.unique = true;
        } else if (a == "--cp932") {
            o.cp932 = true;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            std::fprintf(stderr, "kelvatro-solve: unknown option %s\n", a.c_str());
            return exitusage;
        } else if (filegiven) {
            std::fprintf(stderr, "kelvatro-solve: only one problem file\n");
            return exitusage;
        } else {
            o.problemfile = a;
            filegiven = true;
        }
    }
    if (!filegiven) {
        std::fputs(usage, stderr);
        return exitusage;
    }
    if (o.overwrite && o.reportfile.empty()) {
        std::fprintf(stderr, "kelvatro-solve: --overwrite goes with --report\n");
        return exitusage;
    }
    return -1;
}

class printer {
public:
    explicit printer(bool cp932) : cp932_(cp932) {}
    void Line(const std::string& text) {
        std::string out = cp932_ ? text : Cp932ToUtf8(text);
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    void Pane(headlesswindow& window, memo m) {
        for (const std::string& line : window.Lines(m)) Line(line);
    }
    // The solution pane is right-aligned: pad every line to the widest. In
    // CP932 a character's bytes are its width in a fixed-pitch terminal.
    void RightAligned(const std::vector<std::string>& lines) {
        std::size_t width = 0;
        for (const std::string& line : lines) width = std::max(width, line.size());
        for (const std::string& line : lines) Line(std::string(width - line.size(), ' ') + line);
    }
    void Error(const std::string& text) {
        std::string out = "kelvatro-solve: " + (cp932_ ? text : Cp932ToUtf8(text)) + "\n";
        std::fwrite(out.data(), 1, out.size(), stderr);
    }

private:
    bool cp932_;
};

// A text progress bar on the terminal, drawn only when a search runs long
// enough to be worth watching and redrawn at most ten times a second.
class progressline {
public:
    explicit progressline(headlesswindow& window) : window_(window) {}
    void Update() {
        using namespace std::chrono;
        auto now = steady_clock::now();
        if (!window_.progressvisible) {
            Erase();
            shownsince_.reset();
            return;
        }
        if (!shownsince_) shownsince_ = now;
        if (now - *shownsince_ < milliseconds(500) || window_.progressposition == drawnposition_) return;
        if (drawn_ && now - lastdraw_ < milliseconds(100)) return;
        int span = std::max(window_.progressmax - window_.progressmin, 1);
        int percent = std::clamp((window_.progressposition - window_.progressmin) * 100 / span, 0, 100);
        std::string bar(static_cast<std::size_t>(percent / 5), '#');
        bar.resize(20, ' ');
        std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), percent);
        std::fflush(stderr);
        drawn_ = true;
        drawnposition_ = window_.progressposition;
        lastdraw_ = now;
    }
    void Erase() {
        if (!drawn_) return;
        std::fprintf(stderr, "\r%*s\r", 28, "");
        std::fflush(stderr);
        drawn_ = false;
        drawnposition_ = -1;
    }

private:
    headlesswindow& window_;
    std::optional<std::chrono::steady_clock::time_point> shownsince_;
    std::chrono::steady_clock::time_point lastdraw_;
    int drawnposition_ = -1;
    bool drawn_ = false;
};

// Standard input cannot go through the open dialog: it is copied to a
// temporary file first, which is removed again when the load is done. The
// copy stops just past the largest problem file the load accepts, so an
// endless input cannot fill the disk; the load then refuses it.
class stdincopy {
public:
    bool Make() {
        std::string name = (std::filesystem::temp_directory_path() / "kelvatro-stdin-XXXXXX").string();
        int fd = mkstemp(name.data());
        if (fd < 0) return false;
        path_ = name;
        constexpr std::size_t limit = (1u << 20) + 1;
        std::size_t copied = 0;
        char buffer[4096];
        while (copied < limit) {
            ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0 || write(fd, buffer, static_cast<std::size_t>(n)) != n) {
                close(fd);
                return false;
            }
            copied += static_cast<std::size_t>(n);
        }
        return close(fd) == 0;
    }
    const std::string& Path() const { return path_; }
    ~stdincopy() {
        if (!path_.empty()) std::remove(path_.c_str());
    }

private:
    std::string path_;
};

void PrintSolutions(headlesswindow& window, printer& out, std::size_t count) {
    std::size_t total = SolutionTotal();
    if (total == 0) return;
    Button4Click();
    for (std::size_t shown = 0; shown < count && shown < total; ++shown) {
        if (shown > 0) Button6Click();
        out.Line("");
        out.Line(window.Text(memo::Memo5) + captionnth + window.Text(memo::Memo8) + captionof);
        out.RightAligned(window.Lines(memo::Memo2));
    }
}

int Run(const options& o) {
    headlesswindow window;
    app.window = &window;
    app.platform = NativePlatform();
    if (o.noclock) app.platform.cpuidavailable = [] { return false; };
    ResetAppState();
    FormCreate();
    printer out(o.cp932);

    stdincopy input;
    std::string path = o.problemfile;
    if (path == "-") {
        if (!input.Make()) {
            std::fprintf(stderr, "kelvatro-solve: cannot read standard input\n");
            return exitunreadable;
        }
        path = input.Path();
    }
    window.openanswers.push_back(path);
    LoadProblemFile();
    if (!window.messages.empty()) {
        out.Error(window.messages.back() + (o.problemfile == "-" ? std::string() : ": " + o.problemfile));
        return exitunreadable;
    }

    if (o.unique) {
        CatchInterrupt();
        return RunUniqueCheck(window, interrupted);
    }

    progressline progress(window);
    if (isatty(STDERR_FILENO)) window.onprogress = [&progress] { progress.Update(); };
    window.onprocessevents = [&window] {
        if (interrupted && window.ButtonEnabled(abortbutton)) Button12Click();
    };
    CatchInterrupt();
    solveend end = SolveProblem();
    progress.Erase();
    window.onprogress = nullptr;

    out.Pane(window, memo::Memo3);
    if (!o.resultonly) PrintSolutions(window, out, o.all ? SolutionTotal() : o.first);

    if (o.analyse) {
        if (window.ButtonEnabled(analysebutton)) {
            Button11Click();
            out.Line("");
            out.Pane(window, memo::Memo3);
        } else {
            std::fprintf(stderr, "kelvatro-solve: --analyse needs a puzzle with several solutions\n");
        }
    }
    if (!o.reportfile.empty()) {
        window.SetRadioItem(radiogroup::RadioGroup2, o.overwrite ? 1 : 0);
        window.saveanswers.push_back(o.reportfile);
        std::size_t before = window.messages.size();
        SaveResultReport();
        if (window.messages.size() > before) {
            out.Error(window.messages.back() + ": " + o.reportfile);
            return exitunreadable;
        }
    }

    for (const std::string& line : window.Lines(memo::Memo3))
        if (line == msgaborted) return exitinterrupted;
    return end == solveend::searched ? exitsolved : exitlayout;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    int status = ParseOptions(argc, argv, o);
    if (status >= 0) return status;
    try {
        status = Run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvatro-solve: %s\n", e.what());
        status = 70;
    }
    std::fflush(stdout);
    app.window = nullptr;
    return status;
}
