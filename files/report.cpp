// The result report: the notes, the puzzle as typed, the condition, the
// result pane and every stored solution as a worked long multiplication,
// appended to or replacing a CP932 text file with CR LF line ends.
//
// Widths count CP932 bytes, which equal display columns in a fixed-pitch
// font (a full-width character is two bytes and two columns wide).
#include "files/report.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/appstate.h"
#include "core/texts.h"
#include "solver/maskkey.h"
#include "solver/solutions.h"

namespace {

constexpr char lineend[] = "\r\n";

struct reportwriter {
    std::string text;

    void Line(const std::string& line = {}) {
        text += line;
        text += lineend;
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

    for (std::size_t position = 0; position < SolutionTotal(); ++position) {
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

std::string ComposeReport() {
    const puzzlerow& product = app.puzzle.rows[productrow];
    const std::size_t problemwidth = std::strlen(product.typed) + 4;
    const std::size_t solutionwidth = static_cast<std::size_t>(std::max(product.length, 0)) + 4;
    windowlayer& w = *app.window;

    reportwriter out;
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
    return out.text;
}

// The size of a file before appending, so that a failed append can be cut
// back to it; 0 for a file that does not exist yet.
std::uintmax_t SizeBeforeAppend(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return 0;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// Takes a half-written report off the end of an appended file, so that what
// was there before stays exactly as it was. Devices and pipes are left alone.
void CutBackAppend(const std::string& path, std::uintmax_t oldsize) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::resize_file(path, oldsize, ec);
}

}  // namespace

void SaveResultReport() {
    windowlayer& w = *app.window;
    const bool append = w.RadioItem(radiogroup::RadioGroup2) == 0;  // 0 "追加", otherwise "上書"

    std::string path;
    if (!w.AskSaveFile(path)) return;

    const std::uintmax_t oldsize = append ? SizeBeforeAppend(path) : 0;

    std::ofstream file(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!file.is_open()) {
        w.ShowMessage(msgcannotopenoutput);
        return;
    }

    const std::string report = ComposeReport();
    file.write(report.data(), static_cast<std::streamsize>(report.size()));
    file.close();
    if (file.fail()) {
        // A full disk or a failing device: say so instead of passing for a
        // saved report.
        if (append) CutBackAppend(path, oldsize);
        w.ShowMessage(msgcannotwriteoutput);
    }
}
