// kelvatro-compose: makes puzzles with exactly one solution from a
// multiplication or from digit counts and writes them as problem files.
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "app/interrupt.h"
#include "app/options.h"
#include "compose/compose.h"
#include "core/appstate.h"
#include "core/platform.h"
#include "core/safesave.h"
#include "files/problemfile.h"

namespace {

constexpr int exitdone = 0;
constexpr int exitunwritable = 1;
constexpr int exitinterrupted = 130;

constexpr char usage[] =
    "usage: kelvatro-compose [options] MULTIPLICATION   (for example 123x45)\n"
    "       kelvatro-compose [options] --digits AxB      (a random multiplication)\n"
    "\n"
    "Writes a covered-digit long multiplication with exactly one solution, the\n"
    "given multiplication, as a problem file (CP932, CR LF). Digits are hidden in\n"
    "an order drawn from the seed, each only if the puzzle stays unique, until no\n"
    "shown digit can be hidden. The notes say how it was made.\n"
    "\n"
    "options:\n"
    "  --digits AxB        a random multiplicand of A digits times a multiplier of B\n"
    "                      digits (A, B >= 1, A + B <= 18), drawn from the seed\n"
    "  --three-lines       multiplicand, multiplier and product only (no partials)\n"
    "  --masks N           replace up to N distinct digits (0..10) by mask characters\n"
    "  --mask-style STYLE  ascii (A, B, ...), fullwidth or kanji; default ascii\n"
    "  --condition D       the condition *!=D: no hidden cell holds the digit D\n"
    "  --seed S            the seed (default: a random one, written in the notes)\n"
    "  --logic-only        keep a digit hidden only where the explanation's rules\n"
    "                      still solve the puzzle without a case split\n"
    "  --max-depth N       the same, allowing case splits nested N deep\n"
    "  --count K           make K puzzles, with the seeds S, S+1, ... (default 1)\n"
    "  -o FILE             write to FILE instead of standard output; with --count,\n"
    "                      FILE-1, FILE-2, ... (the number before the extension)\n"
    "  --help              show this text\n"
    "\n"
    "Progress goes to standard error. Ctrl-C stops (puzzles already made are kept).\n"
    "exit status: 0 done, 1 output not written, 64 usage error, 130 stopped by\n"
    "Ctrl-C.\n";

struct options {
    composerequest request;
    bool digitsgiven = false;
    int multiplicanddigits = 0, multiplierdigits = 0;
    bool seedgiven = false;
    int count = 1;
    std::string output;
};

int Usage(const std::string& message) { return UsageError("kelvatro-compose", message); }

// Returns -1 when the options are good, else the exit status.
int ParseOptions(int argc, char** argv, options& o) {
    optionreader reader(argc, argv);
    bool multiplicationgiven = false;
    while (!reader.Done()) {
        const std::string& a = reader.Take();
        std::string v;
        uint64_t n = 0;
        std::string error;
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return exitdone;
        } else if (a == "--digits") {
            if (!reader.Value(v)) return Usage("--digits needs digit counts such as 5x3");
            if (!ParseDigitCounts(v, o.multiplicanddigits, o.multiplierdigits, error)) return Usage(error);
            o.digitsgiven = true;
        } else if (a == "--three-lines") {
            o.request.threelines = true;
        } else if (a == "--masks") {
            if (!reader.Value(v) || !ReadDecimal(v, 19, n) || n > 10) return Usage("--masks takes a number from 0 to 10");
            o.request.masks = static_cast<int>(n);
        } else if (a == "--mask-style") {
            if (!reader.Value(v)) return Usage("--mask-style takes ascii, fullwidth or kanji");
            if (v == "ascii") o.request.style = maskstyle::ascii;
            else if (v == "fullwidth") o.request.style = maskstyle::fullwidth;
            else if (v == "kanji") o.request.style = maskstyle::kanji;
            else return Usage("--mask-style takes ascii, fullwidth or kanji");
        } else if (a == "--condition") {
            if (!reader.Value(v) || v.size() != 1 || !ReadDecimal(v, 19, n)) return Usage("--condition takes one digit");
            o.request.condition = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!reader.Value(v) || !ReadDecimal(v, 19, n)) return Usage("--seed takes a number");
            o.request.seed = n;
            o.seedgiven = true;
        } else if (a == "--logic-only") {
            o.request.maxdepth = 0;
        } else if (a == "--max-depth") {
            if (!reader.Value(v) || !ReadDecimal(v, 19, n) || n > 64) return Usage("--max-depth takes a number from 0 to 64");
            o.request.maxdepth = static_cast<int>(n);
        } else if (a == "--count") {
            if (!reader.Value(v) || !ReadDecimal(v, 19, n) || n < 1 || n > 100000) return Usage("--count takes a number from 1 to 100000");
            o.count = static_cast<int>(n);
        } else if (a == "-o") {
            if (!reader.Value(v) || v.empty()) return Usage("-o needs a file name");
            o.output = v;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage("unknown option " + a);
        } else if (multiplicationgiven) {
            return Usage("only one multiplication");
        } else {
            if (!ParseMultiplication(a, o.request.multiplicand, o.request.multiplier, error)) return Usage(error);
            multiplicationgiven = true;
        }
    }
    if (multiplicationgiven == o.digitsgiven) {
        std::fputs(usage, stderr);
        return Usage(multiplicationgiven ? "give a multiplication or --digits, not both" : "give a multiplication or --digits");
    }
    if (!o.seedgiven) o.request.seed = (static_cast<uint64_t>(std::random_device{}()) << 20) ^ std::random_device{}();
    return -1;
}

// The file of puzzle `index` (from 1) when there are several: FILE-index
// with the number before the extension.
std::string NumberedPath(const std::string& path, int index, int count) {
    if (count == 1) return path;
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return path + "-" + std::to_string(index);
    return path.substr(0, dot) + "-" + std::to_string(index) + path.substr(dot);
}

// A line on the terminal redrawn at most ten times a second.
class progressline {
public:
    explicit progressline(bool shown) : shown_(shown) {}
    void Update(int puzzle, int count, int done, int total) {
        if (!shown_) return;
        auto now = std::chrono::steady_clock::now();
        if (drawn_ && done < total && now - last_ < std::chrono::milliseconds(100)) return;
        std::fprintf(stderr, "\rpuzzle %d/%d: cell %d/%d   ", puzzle, count, done, total);
        std::fflush(stderr);
        drawn_ = true;
        last_ = now;
    }
    void Erase() {
        if (!drawn_) return;
        std::fprintf(stderr, "\r%40s\r", "");
        drawn_ = false;
    }

private:
    bool shown_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_;
};

int Run(options& o) {
    // The uniqueness checks' engine choice times its engines' turns by it.
    app.platform.tickcount = NativePlatform().tickcount;
    progressline progress(isatty(STDERR_FILENO) != 0);
    const uint64_t firstseed = o.request.seed;
    for (int index = 1; index <= o.count; ++index) {
        composerequest request = o.request;
        request.seed = firstseed + static_cast<uint64_t>(index - 1);
        if (o.digitsgiven) {
            RandomMultiplication(o.multiplicanddigits, o.multiplierdigits, request.seed, request.multiplicand,
                                 request.multiplier);
            request.origin = "digits " + std::to_string(o.multiplicanddigits) + "x" + std::to_string(o.multiplierdigits);
        }
        composehooks hooks;
        hooks.stop = [] { return interrupted != 0; };
        hooks.progress = [&](int done, int total) { progress.Update(index, o.count, done, total); };
        auto start = std::chrono::steady_clock::now();
        composedpuzzle puzzle;
        composeend end = ComposePuzzle(request, puzzle, hooks);
        progress.Erase();
        if (end == composeend::stopped) {
            std::fprintf(stderr, "kelvatro-compose: stopped\n");
            return exitinterrupted;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "puzzle %d: %lld x %lld, seed %llu: %d of %d cells shown, %d checks, %.3f s\n", index,
                     static_cast<long long>(request.multiplicand), static_cast<long long>(request.multiplier),
                     static_cast<unsigned long long>(request.seed), puzzle.shown, puzzle.cells, puzzle.checks, seconds);

        std::string path = o.output.empty() ? std::string() : NumberedPath(o.output, index, o.count);
        if (path.empty()) {
            const bool written = WriteProblem(stdout, puzzle.notes, puzzle.problem, puzzle.condition) &&
                                 std::fflush(stdout) == 0;
            if (!written) {
                std::fprintf(stderr, "kelvatro-compose: cannot write standard output: %s\n", std::strerror(errno));
                return exitunwritable;
            }
            continue;
        }
        // Written beside the old file and renamed over it when complete: a
        // full disk or a kill leaves the old file as it was.
        const std::string text = ProblemText(puzzle.notes, puzzle.problem, puzzle.condition);
        const saveoutcome outcome = SaveReplacing(path, [&text](saveoutput& out) { out.Write(text); });
        if (!outcome.Done()) {
            std::fprintf(stderr, "kelvatro-compose: cannot write %s: %s\n", path.c_str(), std::strerror(outcome.error));
            return exitunwritable;
        }
    }
    return exitdone;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    int status = ParseOptions(argc, argv, o);
    if (status >= 0) return status;
    CatchInterrupt();
    try {
        return Run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvatro-compose: %s\n", e.what());
        return 70;
    }
}
