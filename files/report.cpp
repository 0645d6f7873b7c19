// The result report: the notes, the puzzle as typed, the condition, the
// result pane and every stored solution as a worked long multiplication,
// appended to or replacing a CP932 text file with CR LF line ends.
//
// Widths count CP932 bytes, which equal display columns in a fixed-pitch
// font (a full-width character is two bytes and two columns wide).
#include "files/report.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/appstate.h"
#include "core/safesave.h"
#include "core/texts.h"
#include "files/savemessage.h"
#include "solver/maskkey.h"
#include "solver/solutions.h"

namespace {

constexpr char lineend[] = "\r\n";

// Writes the report line by line into the file, so that a report of
// millions of solutions takes no more memory than its output buffer.
struct reportwriter {
    saveoutput& out;

    void Line(const std::string& line = {}) {
        out.Write(line);
        out.Write(lineend, sizeof lineend - 1);
    }
    // The text preceded by spaces up to `width` bytes; a longer text stays whole.
    void RightAligned(const std::string& line, std::size_t width) { Line(PadLeft(line, width)); }

    static std::string PadLeft(const std::string& s, std::size_t width) {
        return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
    }
    static std::string PadRight(const std::string& s, std::size_t width) {
        return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
    }
};

std::string Hyphens(std::size_t n) { return std::string(n, '-'); }

void WriteProblemBlock(reportwriter& out, std::size_t problemwidth) {
    const int linecount = app.puzzle.linecount;
    int rowline = 0;
    const int lines = app.window->LineCount(memo::Memo1);
    for (int i = 0; i < lines; ++i) {
        const std::string line = app.window->Line(memo::Memo1, i);
        if (line.empty() || line[0] == '#') {
            out.Line(line);
            continue;
        }
        if (linecount > 3 && rowline == linecount - 1) out.Line(Hyphens(problemwidth));
        if (rowline == 1) {
            out.Line("X " + reportwriter::PadLeft(line, problemwidth >= 2 ? problemwidth - 2 : 0));
            out.Line(Hyphens(problemwidth));
        } else {
            out.RightAligned(line, problemwidth);
        }
        ++rowline;
    }
}

void WriteSolutionBlocks(reportwriter& out, std::size_t solutionwidth) {
    const puzzlerow* rows = app.solutions.rows;
    const int multiplicandlength = rows[multiplicandrow].length;
    const int multiplierlength = std::min(rows[multiplierrow].length, maxcells);
    const int productlength = rows[productrow].length;
    const bool haspartials = app.puzzle.haspartials;

    const std::size_t total = SolutionTotal();
    for (std::size_t position = 0; position < total && !out.out.Stopped(); ++position) {
        app.reportsolutionswritten = position;
        const solutionvec s = SolutionAt(position);
        out.Line();
        out.Line(reportwriter::PadRight(reportsolution + std::to_string(SolutionNumber(position)) + ">", solutionwidth));
        out.Line();
        out.RightAligned(std::to_string(SolutionValue(s, multiplicandrow)), solutionwidth);
        out.Line("X" + reportwriter::PadLeft(std::to_string(SolutionValue(s, multiplierrow)), solutionwidth - 1));
        out.RightAligned(Hyphens(std::max(multiplicandlength, multiplierlength) + 5), solutionwidth);
        if (haspartials) {
            for (int k = 0; k < multiplierlength; ++k) {
                const int64_t value = SolutionValue(s, firstpartialrow + k);
                if (value == 0) continue;  // a zero multiplier digit has no partial product
                out.RightAligned(std::to_string(value) + std::string(k, ' '), solutionwidth);
            }
            out.RightAligned(Hyphens(productlength + 5), solutionwidth);
        }
        out.RightAligned(std::to_string(SolutionValue(s, productrow)), solutionwidth);
    }
}

// After the report proper, for a puzzle with masks: the digit of every mask
// in each solution, one line per solution.
void WriteMaskKeys(reportwriter& out) {
    if (app.masktable[0].empty() || SolutionTotal() == 0) return;
    out.Line();
    out.Line(reportmaskkeys);
    for (std::size_t position = 0; position < SolutionTotal(); ++position)
        out.Line(reportsolution + std::to_string(SolutionNumber(position)) + "> " + MaskKey(SolutionAt(position)));
}

void ComposeReport(saveoutput& file) {
    const puzzlerow& product = app.puzzle.rows[productrow];
    const std::size_t problemwidth = std::strlen(product.typed) + 4;
    const std::size_t solutionwidth = static_cast<std::size_t>(std::max(product.length, 0)) + 4;
    windowlayer& w = *app.window;

    reportwriter out{file};
    out.Line(reporttitle);
    out.Line();

    const int notes = w.LineCount(memo::Memo6);
    if (notes > 0) {
        out.Line(reportnotes);
        for (int i = 0; i < notes; ++i) out.Line(w.Line(memo::Memo6, i));
    }

    out.Line(reportwriter::PadRight(reportproblem, problemwidth + 3));
    out.Line();
    WriteProblemBlock(out, problemwidth);
    out.Line();

    const int condition = app.puzzle.conditiondigit;
    if (condition >= 0 && condition <= 9) out.Line(reportcondition + std::string(1, static_cast<char>('0' + condition)));

    const int results = w.LineCount(memo::Memo3);
    for (int i = 0; i < results; ++i) out.Line(w.Line(memo::Memo3, i));
    out.Line();

    WriteSolutionBlocks(out, solutionwidth);

    out.Line();
    out.Line(reportsignature);
    out.Line(std::string(10, ' ') + reportcredit);
    WriteMaskKeys(out);
}

// Between pieces of a long report: the window handles its events, so that
// it can show how far the save has come and Abort (or closing the window)
// stops it; false stops the save.
bool ReportGoesOn() {
    app.window->ProcessEvents();
    if (app.onreportprogress) app.onreportprogress(app.reportsolutionswritten, SolutionTotal());
    return !app.abortrequested && !app.closerequested;
}

// While a report is written only Abort is offered: a solve or a load run
// from the events would change what the report is reading.
struct saveguard {
    bool enabled[buttoncount + 1] = {};
    saveguard() {
        windowlayer& w = *app.window;
        for (int number = 1; number <= buttoncount; ++number) {
            enabled[number] = w.ButtonEnabled(ButtonNumber(number));
            w.SetButtonEnabled(ButtonNumber(number), ButtonNumber(number) == abortbutton);
        }
        app.abortrequested = false;
        app.reportsolutionswritten = 0;
    }
    ~saveguard() {
        for (int number = 1; number <= buttoncount; ++number)
            app.window->SetButtonEnabled(ButtonNumber(number), enabled[number]);
    }
};

}  // namespace

reportsave SaveResultReport() {
    windowlayer& w = *app.window;
    const bool append = w.RadioItem(radiogroup::RadioGroup2) == 0;  // 0 "追加", otherwise "上書"

    std::string path;
    if (!w.AskSaveFile(path)) return reportsave::cancelled;

    saveoutcome outcome;
    {
        const saveguard guard;
        const savecontent content = [](saveoutput& out) { ComposeReport(out); };
        outcome = append ? SaveAppending(path, content, ReportGoesOn) : SaveReplacing(path, content, ReportGoesOn);
    }
    if (outcome.Done()) return reportsave::saved;
    if (outcome.step == savestep::aborted && app.closerequested) return reportsave::aborted;  // the window is going
    // A full disk, a failing device or a stop: the old file is as it was,
    // and the message says which file and why.
    w.ShowMessage(SaveFailureMessage(outcome, path));
    return outcome.step == savestep::aborted ? reportsave::aborted : reportsave::failed;
}
