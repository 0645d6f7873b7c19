// kelvatro-solve: solves a problem file from the command line. It drives the
// same commands as the window (load, Solve, browse, result report,
// uniqueness analysis) through the in-memory window and prints what the
// window would show.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "analysis/condition.h"
#include "app/explainoption.h"
#include "app/filereason.h"
#include "app/interrupt.h"
#include "app/options.h"
#include "app/progress.h"
#include "app/rejection.h"
#include "app/solvetexts.h"
#include "app/terminal.h"
#include "app/uniqueoption.h"
#include "core/appstate.h"
#include "core/fillin.h"
#include "core/platform.h"
#include "core/texts.h"
#include "files/problemfile.h"
#include "files/report.h"
#include "shell/commands.h"
#include "core/cp932.h"
#include "shell/headless.h"
#include "shell/solve.h"
#include "shell/view.h"
#include "solver/columnsearch.h"
#include "solver/solutions.h"

namespace {

// Exit statuses.
constexpr int exitsolved = 0;
constexpr int exitunreadable = 1;  // the problem file, standard input or the report file could not be used
constexpr int exitlayout = 2;      // the puzzle was rejected before the search
constexpr int exitoutput = 3;      // standard output could not be written (or converted)
constexpr int exitfailed = 4;      // the program itself failed: memory exhausted, or an internal error
constexpr int exitinterrupted = 130;

struct options {
    std::string problemfile;
    std::size_t first = 1;
    bool all = false;
    bool resultonly = false;
    bool noclock = false;
    int threads = 0;  // 0: one per processor core
    std::string reportfile;
    bool overwrite = false;
    bool analyse = false;
    bool cp932 = false;
    inputencoding encoding = inputencoding::automatic;
    bool unique = false;
    bool explain = false;
    bool hint = false;
};

constexpr char programname[] = "kelvatro-solve";

bool ParseEncoding(const std::string& text, inputencoding& encoding) {
    if (text == "auto") encoding = inputencoding::automatic;
    else if (text == "cp932" || text == "CP932" || text == "shift-jis" || text == "sjis") encoding = inputencoding::cp932;
    else if (text == "utf-8" || text == "UTF-8" || text == "utf8") encoding = inputencoding::utf8;
    else return false;
    return true;
}

// Writes a text that ends the program (help, version) to standard output.
int PrintAndExit(const std::string& text) {
    if (WriteAndFlush(text)) return exitsolved;
    const int error = errno;
    Complain(programname, FillIn(Say(solvecannotwritestdout), {Reason(error)}));
    return exitoutput;
}

// Returns -1 when the options are good, else the exit status.
int ParseOptions(int argc, char** argv, options& o) {
    optionreader reader(argc, argv);
    bool filegiven = false;
    while (!reader.Done()) {
        const std::string& a = reader.Take();
        std::string text;
        uint64_t number = 0;
        if (a == "--help" || a == "-h") {
            return PrintAndExit(Say(solveusage));
        } else if (a == "--version") {
            return PrintAndExit(FillIn(Say(solveversion), {KELV_VERSION}) + "\n");
        } else if (a == "--all") {
            o.all = true;
        } else if (a == "--first") {
            if (!reader.Value(text) || !ReadDecimal(text, 9, number)) return UsageError(programname, Say(solvefirstnumber));
            o.first = number;
        } else if (a == "--result-only") {
            o.resultonly = true;
        } else if (a == "--no-clock") {
            o.noclock = true;
        } else if (a == "--threads") {
            if (!reader.Value(text) || !ReadDecimal(text, 2, number) || number == 0 || number > 64)
                return UsageError(programname, Say(solvethreadsrange));
            o.threads = static_cast<int>(number);
        } else if (a == "--report") {
            if (!reader.Value(o.reportfile) || o.reportfile.empty()) return UsageError(programname, Say(solvereportname));
        } else if (a == "--overwrite") {
            o.overwrite = true;
        } else if (a == "--analyse" || a == "--analyze") {
            o.analyse = true;
        } else if (a == "--input-encoding") {
            if (!reader.Value(text) || !ParseEncoding(text, o.encoding))
                return UsageError(programname, Say(solveencodingnames));
        } else if (a == "--unique") {
            o.unique = true;
        } else if (a == "--explain") {
            o.explain = true;
        } else if (a == "--hint") {
            o.hint = true;
        } else if (a == "--cp932") {
            o.cp932 = true;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return UsageError(programname, FillIn(Say(solveunknownoption), {a}));
        } else if (filegiven) {
            return UsageError(programname, Say(solveonefile));
        } else {
            o.problemfile = a;
            filegiven = true;
        }
    }
    if (!filegiven) {
        const std::string usage = Say(solveusage);
        std::fwrite(usage.data(), 1, usage.size(), stderr);
        return exitusage;
    }
    if (o.overwrite && o.reportfile.empty()) return UsageError(programname, Say(solveoverwritealone));
    return -1;
}

// Writes to standard output. The first failed write is remembered and ends
// the output; the caller turns it into a message and a status.
class printer {
public:
    void Line(const std::string& text) {
        if (failed_) return;
        std::string out = Program(text);
        out += '\n';
        if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) Fail();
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
    // Pushes out what the buffer holds: a full disk shows only here.
    bool Finish() {
        if (!failed_ && (std::fflush(stdout) != 0 || std::ferror(stdout))) Fail();
        return !failed_;
    }
    bool Failed() const { return failed_; }
    int Errno() const { return errno_; }

private:
    void Fail() {
        failed_ = true;
        errno_ = errno;
    }
    bool failed_ = false;
    int errno_ = 0;
};

// Standard input is read into memory and loaded from there: no temporary
// file that an ending signal could leave behind, none that a full TMPDIR
// could refuse. The reading stops just past the largest problem file the
// load accepts, so an endless input cannot fill the memory; the load then
// refuses it. False with errno set when the reading fails.
bool ReadStandardInput(std::string& bytes) {
    char buffer[1 << 16];
    while (bytes.size() <= maxproblemfilebytes) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

void PrintSolutions(headlesswindow& window, printer& out, std::size_t count) {
    std::size_t total = SolutionTotal();
    if (total == 0) return;
    Button4Click();
    for (std::size_t shown = 0; shown < count && shown < total && !out.Failed(); ++shown) {
        if (shown > 0) Button6Click();
        out.Line("");
        out.Line(window.Text(memo::Memo5) + captionnth + window.Text(memo::Memo8) + captionof);
        out.RightAligned(window.Lines(memo::Memo2));
    }
}

// Standard input closed by the caller (`<&-`): remembered before any file is
// opened, since the first file opened would otherwise take its number.
bool stdinclosed = false;

// Gives every closed standard descriptor a stand-in, so that no file the
// program opens takes its number. Standard output gets a read-only one:
// every write to it fails and is reported, instead of vanishing.
void GuardStandardDescriptors() {
    const int modes[] = {O_RDONLY, O_RDONLY, O_WRONLY};
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == STDIN_FILENO) stdinclosed = true;
        int opened = open("/dev/null", modes[fd]);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

int Run(const options& o) {
    headlesswindow window;
    app.window = &window;
    app.platform = NativePlatform();
    app.platform.skipclock = o.noclock;
    ResetAppState();
    app.savereason = ReasonInProgramText;  // a failed report save's reason in the user's language
    app.columnlimits.threads = o.threads;
    FormCreate();
    printer out;

    // Opened now, while memory is plentiful: a long search may leave too
    // little address space to open them afterwards.
    if (!o.cp932 && !Cp932ConvertersReady()) {
        Complain(programname, Say(solvenoconverter));
        return exitoutput;
    }

    if (o.problemfile == "-") {
        std::string bytes;
        if (stdinclosed) {
            Complain(programname, Program(msgcannotreadinput) + ": " + Say(solvestdinclosed));
            return exitunreadable;
        }
        if (!ReadStandardInput(bytes)) {
            const int error = errno;
            Complain(programname, FileErrorText(msgcannotreadinput, Say(solvestandardinput), error));
            return exitunreadable;
        }
        LoadProblemBytes(bytes, false, o.encoding);
    } else {
        window.openanswers.push_back(o.problemfile);
        LoadProblemFile(o.encoding);
    }
    if (!window.messages.empty()) {
        const std::string& message = window.messages.back();
        const int error = o.problemfile == "-" || MessageNamesItsReason(message) ? 0 : ProblemFileError(o.problemfile);
        Complain(programname,
                 FileErrorText(message, o.problemfile == "-" ? Say(solvestandardinput) : o.problemfile, error));
        return exitunreadable;
    }

    if (o.explain || o.hint) {
        std::vector<std::string> lines;
        const int explained = ExplainLoadedProblem(o.hint, lines);
        if (explained != 0) {
            for (const std::string& line : lines) Complain(programname, Program(line));
            return explained;
        }
        for (const std::string& line : lines) out.Line(line);
        if (!out.Finish()) {
            Complain(programname, FillIn(Say(solvecannotwritestdout), {Reason(out.Errno())}));
            return exitoutput;
        }
        return exitsolved;
    }

    if (o.unique) {
        CatchInterrupt();
        return RunUniqueCheck(window, interrupted);
    }

    progressline progress(window);
    const bool terminal = isatty(STDERR_FILENO);
    if (terminal) window.onprogress = [&progress] { progress.Update(); };
    window.onprocessevents = [&window, &progress, terminal] {
        if (interrupted && window.ButtonEnabled(abortbutton)) Button12Click();
        if (terminal) progress.Update();
    };
    CatchInterrupt();
    solveend end = SolveProblem();
    progress.Erase();
    window.onprogress = nullptr;
    window.onprocessevents = nullptr;
    if (end == solveend::layout || end == solveend::columns || end == solveend::letters)
        ComplainRejected(RejectionReasons(window));

    // The analysis appends its lines to the result pane, which is then
    // printed once, as the window shows it.
    if (o.analyse) {
        if (window.ButtonEnabled(analysebutton)) Button11Click();
        else Complain(programname, Say(solveanalyseneedsseveral));
    }
    out.Pane(window, memo::Memo3);
    if (!o.resultonly) PrintSolutions(window, out, o.all ? SolutionTotal() : o.first);
    if (!out.Finish()) {
        Complain(programname, FillIn(Say(solvecannotwritestdout), {Reason(out.Errno())}));
        return exitoutput;
    }

    if (!o.reportfile.empty()) {
        window.SetRadioItem(radiogroup::RadioGroup2, o.overwrite ? 1 : 0);
        window.saveanswers.push_back(o.reportfile);
        // A Ctrl-C from here on stops the save (Abort), leaving the old file
        // as it was; one that stopped the search has done its work.
        interrupted = 0;
        window.onprocessevents = [&window] {
            if (interrupted && window.ButtonEnabled(abortbutton)) Button12Click();
        };
        const reportsave saved = SaveResultReport();
        window.onprocessevents = nullptr;
        if (saved != reportsave::saved) {
            Complain(programname, Program(window.messages.back()));  // the message names the file and the reason
            return saved == reportsave::aborted ? exitinterrupted : exitunreadable;
        }
    }

    if (end == solveend::aborted) return exitinterrupted;
    return end == solveend::searched ? exitsolved : exitlayout;
}

}  // namespace

int main(int argc, char** argv) {
    GuardStandardDescriptors();
    SetTerminalFromArguments(argc, argv);
    options o;
    int status = ParseOptions(argc, argv, o);
    if (status >= 0) return status;
    SetTerminalCp932(o.cp932);
    try {
        status = Run(o);
    } catch (const std::bad_alloc&) {
        Complain(programname, Say(solveoutofmemory));
        status = exitfailed;
    } catch (const std::exception& e) {
        Complain(programname, FillIn(Say(solveinternalerror), {Ours(e.what())}));
        status = exitfailed;
    } catch (...) {
        Complain(programname, Say(solveinternalerrorplain));
        status = exitfailed;
    }
    // Anything still buffered (after a failure) must not pass unnoticed.
    if (std::fflush(stdout) != 0 && status == exitsolved) {
        const int error = errno;
        Complain(programname, FillIn(Say(solvecannotwritestdout), {Reason(error)}));
        status = exitoutput;
    }
    app.window = nullptr;
    return status;
}
