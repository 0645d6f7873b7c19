// kelvatro-compose: makes puzzles with exactly one solution from a
// multiplication or from digit counts and writes them as problem files.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "app/composetexts.h"
#include "app/interrupt.h"
#include "app/options.h"
#include "app/terminal.h"
#include "compose/compose.h"
#include "core/appstate.h"
#include "core/cp932.h"
#include "core/fillin.h"
#include "core/platform.h"
#include "core/safesave.h"
#include "files/problemfile.h"

namespace {

// Turns command-line arguments into a compose request and makes one puzzle or a series from it.
// main lets ParseOptions fill an options record, and a status of 0 or more from there ends the
// program before a puzzle is made. Run then copies the request for each puzzle, gives the copy its
// own seed, hands it to ComposePuzzle and writes the result before the next one starts. Progress
// and the summary line go to standard error, so they do not mix with a puzzle piped from standard
// output.
constexpr int exitdone = 0;
constexpr int exitunwritable = 1;
// 130 is 128 plus 2, the number of SIGINT: the status a shell reports for a program ended by
// Ctrl-C.
constexpr int exitinterrupted = 130;

constexpr char programname[] = "kelvatro-compose";

struct options {
    composerequest request;
    bool digitsgiven = false;
    int multiplicanddigits = 0, multiplierdigits = 0;
    // Kept apart from the seed itself, so that no typed value can be mistaken for a missing --seed
    // and replaced by a random one.
    bool seedgiven = false;
    int count = 1;
    std::string output;
    bool cp932 = false;
};

int Usage(const std::string& message) { return UsageError(programname, message); }

// An argument as CP932, the composer's text: a UTF-8 terminal's characters
// converted, anything else taken as CP932 already.
std::string ArgumentText(const std::string& argument) {
    if (!IsUtf8(argument)) return argument;
    return Utf8ToCp932(argument);
}

// The message for a fault in an input (CP932), in the user's language.
std::string FaultText(inputfault fault, const std::string& input) {
    if (ProcessLanguage() == textlanguage::japanese) return Program(InputFaultText(fault, input));
    std::string_view text;
    // ParseOptions answers a bad seed with composeseednumber and does not ask here when there is
    // no fault, so those two cases have no text.
    switch (fault) {
        case inputfault::notmultiplication: text = englishnotmultiplication; break;
        case inputfault::zerofactor: text = englishzerofactor; break;
        case inputfault::leadingzero: text = englishleadingzero; break;
        case inputfault::producttoolong: text = englishproducttoolong; break;
        case inputfault::notdigitcounts: text = englishnotdigitcounts; break;
        case inputfault::digitcountrange: text = englishdigitcountrange; break;
        case inputfault::none:
        case inputfault::notseed: break;
    }
    return FillIn(Ours(text), {Program(input)});
}

int PrintAndExit(const std::string& text) {
    if (WriteAndFlush(text)) return exitdone;
    // Taken at once, since building the message could change errno.
    const int error = errno;
    Complain(programname, FillIn(Say(composecannotwrite), {Say(composestandardoutput), Reason(error)}));
    return exitunwritable;
}

// Returns -1 when the options are good, else the exit status.
int ParseOptions(int argc, char** argv, options& o) {
    optionreader reader(argc, argv);
    bool multiplicationgiven = false;
    // A repeated option overwrites its earlier value. --help and --version act at once, so the
    // arguments after them are not looked at.
    while (!reader.Done()) {
        const std::string& a = reader.Take();
        std::string v;
        uint64_t n = 0;
        if (a == "--help" || a == "-h") {
            return PrintAndExit(Say(composeusage));
        } else if (a == "--version") {
            return PrintAndExit(FillIn(Say(composeversion), {KELV_VERSION}) + "\n");
        } else if (a == "--digits") {
            if (!reader.Value(v)) return Usage(Say(composedigitsneeded));
            const std::string text = ArgumentText(v);
            if (inputfault fault = ReadDigitCounts(text, o.multiplicanddigits, o.multiplierdigits); fault != inputfault::none)
                return Usage(FaultText(fault, text));
            o.digitsgiven = true;
        } else if (a == "--three-lines") {
            o.request.threelines = true;
        } else if (a == "--masks") {
            if (!reader.Value(v) || !ReadDecimal(v, 19, n) || n > 10) return Usage(Say(composemasksrange));
            o.request.masks = static_cast<int>(n);
        } else if (a == "--mask-style") {
            if (!reader.Value(v)) return Usage(Say(composestylenames));
            if (v == "ascii") o.request.style = maskstyle::ascii;
            else if (v == "fullwidth") o.request.style = maskstyle::fullwidth;
            else if (v == "kanji") o.request.style = maskstyle::kanji;
            else return Usage(Say(composestylenames));
        } else if (a == "--condition") {
            // The length test limits the value to 0 to 9: `12` is refused, as is an empty value.
            if (!reader.Value(v) || v.size() != 1 || !ReadDecimal(v, 19, n)) return Usage(Say(composeconditiondigit));
            o.request.condition = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!reader.Value(v) || ReadSeed(ArgumentText(v), o.request.seed) != inputfault::none)
                return Usage(Say(composeseednumber));
            o.seedgiven = true;
        } else if (a == "--logic-only") {
            // Shares its field with --max-depth, so the later of the two wins: `--logic-only
            // --max-depth 3` leaves 3.
            o.request.maxdepth = 0;
        } else if (a == "--max-depth") {
            if (!reader.Value(v) || !ReadDecimal(v, 19, n) || n > 64) return Usage(Say(composemaxdepthrange));
            o.request.maxdepth = static_cast<int>(n);
        } else if (a == "--count") {
            if (!reader.Value(v) || !ReadDecimal(v, 19, n) || n < 1 || n > 100000) return Usage(Say(composecountrange));
            o.count = static_cast<int>(n);
        } else if (a == "-o") {
            // An empty name is refused because Run takes an empty output to mean standard output.
            if (!reader.Value(v) || v.empty()) return Usage(Say(composeoutputname));
            o.output = v;
        } else if (a == "--cp932") {
            o.cp932 = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage(FillIn(Say(composeunknownoption), {a}));
        } else if (multiplicationgiven) {
            return Usage(Say(composeonemultiplication));
        } else {
            const std::string text = ArgumentText(a);
            if (inputfault fault = ReadMultiplication(text, o.request.multiplicand, o.request.multiplier);
                fault != inputfault::none)
                return Usage(FaultText(fault, text));
            multiplicationgiven = true;
        }
    }
    // Equal flags mean that both sources were given or neither; exactly one must supply the two
    // factors.
    if (multiplicationgiven == o.digitsgiven) {
        const std::string usage = Say(composeusage);
        std::fwrite(usage.data(), 1, usage.size(), stderr);
        return Usage(Say(multiplicationgiven ? composenotboth : composeneither));
    }
    // With 32-bit draws the first is moved up by 20 bits, so the two overlap in part and the seed
    // stays below 2^52.
    if (!o.seedgiven) o.request.seed = (static_cast<uint64_t>(std::random_device{}()) << 20) ^ std::random_device{}();
    return -1;
}

// The file of puzzle `index` (from 1) when there are several: FILE-index
// with the number before the extension.
std::string NumberedPath(const std::string& path, int index, int count) {
    if (count == 1) return path;
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    // A dot starts an extension only inside the last part of the path and not as its first
    // character. For index 3, `a.b/out` gives `a.b/out-3`, and `.puzzle` gives `.puzzle-3`: with
    // no slash, slash + 1 wraps from npos to 0, the place of that dot.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return path + "-" + std::to_string(index);
    // `out.txt` with index 3 becomes `out-3.txt`.
    return path.substr(0, dot) + "-" + std::to_string(index) + path.substr(dot);
}

// A line on the terminal redrawn at most ten times a second.
class progressline {
public:
    explicit progressline(bool shown) : shown_(shown) {}
    void Update(int puzzle, int count, int done, int total) {
        if (!shown_) return;
        auto now = std::chrono::steady_clock::now();
        // The first drawing and the last step, with done equal to total, pass whatever the time,
        // so the line ends on the full count.
        if (drawn_ && done < total && now - last_ < std::chrono::milliseconds(100)) return;
        const std::string text = FillIn(Say(composeprogress), {std::to_string(puzzle), std::to_string(count),
                                                               std::to_string(done), std::to_string(total)});
        // The return to the start of the line overwrites the old text, and the three blanks cover
        // characters left from a slightly longer one.
        std::fprintf(stderr, "\r%s   ", text.c_str());
        std::fflush(stderr);
        drawn_ = true;
        // The widest line so far is kept, in bytes and with the three blanks, so that Erase also
        // covers the remains of longer earlier lines.
        width_ = std::max(width_, text.size() + 3);
        last_ = now;
    }
    void Erase() {
        if (!drawn_) return;
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
        drawn_ = false;
    }

private:
    bool shown_;
    bool drawn_ = false;
    std::size_t width_ = 0;
    std::chrono::steady_clock::time_point last_;
};

// Standard output gets the problem file's lines for a terminal: UTF-8 with
// line feeds, or with --cp932 the file's own bytes.
bool WriteToTerminal(const composedpuzzle& puzzle) {
    std::string bytes = ProblemText(puzzle.notes, puzzle.problem, puzzle.condition);
    std::string out;
    if (TerminalCp932()) {
        out = std::move(bytes);
    } else {
        // Each CR LF becomes one line feed: `ab`, CR LF, `cd` gives two lines, the last closed
        // with a line feed though it had none. After the final line start lies at or past the
        // size, which ends the loop.
        for (std::size_t start = 0; start < bytes.size();) {
            std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos) end = bytes.size();
            out += Program(bytes.substr(start, end - start)) + "\n";
            start = end + 2;
        }
    }
    // The flush is part of the test, since buffered output may fail only when it is really
    // written, for instance on a full disk.
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
}

int Run(options& o) {
    // The uniqueness checks' engine choice times its engines' turns by it.
    app.platform.tickcount = NativePlatform().tickcount;
    progressline progress(isatty(STDERR_FILENO) != 0);
    const uint64_t firstseed = o.request.seed;
    for (int index = 1; index <= o.count; ++index) {
        composerequest request = o.request;
        // With seed 7 and a count of 3 the puzzles get 7, 8 and 9; being unsigned, the sum wraps
        // past the largest value.
        request.seed = firstseed + static_cast<uint64_t>(index - 1);
        if (o.digitsgiven) {
            // The factors are drawn anew for each puzzle from its own seed; a typed multiplication
            // stays the same throughout and only the seed differs.
            RandomMultiplication(o.multiplicanddigits, o.multiplierdigits, request.seed, request.multiplicand,
                                 request.multiplier);
            request.drawnmultiplicanddigits = o.multiplicanddigits;
            request.drawnmultiplierdigits = o.multiplierdigits;
        }
        composehooks hooks;
        hooks.stop = [] { return interrupted != 0; };
        hooks.progress = [&](int done, int total) { progress.Update(index, o.count, done, total); };
        auto start = std::chrono::steady_clock::now();
        composedpuzzle puzzle;
        composeend end = ComposePuzzle(request, puzzle, hooks);
        // Done before any message, so that none starts on the remains of the progress line.
        progress.Erase();
        // The puzzle in work is dropped; those of earlier rounds are already written.
        if (end == composeend::stopped) {
            Complain(programname, Say(composestopped));
            return exitinterrupted;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", seconds);
        const std::string made =
            FillIn(Say(composemade), {std::to_string(index), std::to_string(request.multiplicand),
                                      std::to_string(request.multiplier), std::to_string(request.seed),
                                      std::to_string(puzzle.shown), std::to_string(puzzle.cells),
                                      std::to_string(puzzle.checks), time});
        std::fprintf(stderr, "%s\n", made.c_str());

        const std::string path = o.output.empty() ? std::string() : NumberedPath(o.output, index, o.count);
        if (path.empty()) {
            if (!WriteToTerminal(puzzle)) {
                const int error = errno;
                Complain(programname, FillIn(Say(composecannotwrite), {Say(composestandardoutput), Reason(error)}));
                return exitunwritable;
            }
            continue;
        }
        // Written beside the old file and renamed over it when complete: a
        // full disk or a kill leaves the old file as it was.
        const std::string text = ProblemText(puzzle.notes, puzzle.problem, puzzle.condition);
        const saveoutcome outcome = SaveReplacing(path, [&text](saveoutput& out) { out.Write(text); });
        if (!outcome.Done()) {
            Complain(programname, FillIn(Say(composecannotwrite), {path, Reason(outcome.error)}));
            return exitunwritable;
        }
    }
    return exitdone;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before ParseOptions because that may already print help or errors; the parsed --cp932
    // is passed on below once parsing has succeeded.
    SetTerminalFromArguments(argc, argv);
    options o;
    int status = ParseOptions(argc, argv, o);
    if (status >= 0) return status;
    SetTerminalCp932(o.cp932);
    CatchInterrupt();
    try {
        return Run(o);
    } catch (const std::exception& e) {
        Complain(programname, FillIn(Say(composeinternalerror), {Ours(e.what())}));
        return 70;
    }
}
