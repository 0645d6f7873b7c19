// The problem pane to rows: which line is which row, flush-right checks of the
// fixed rows, and the placing of every partial product by the blanks at its
// right end. Every layout error becomes one line of the result pane; the read
// goes on after all but the mask-count and line-count errors, so the user sees
// every problem at once.
#include "puzzle/reader.h"

#include <string>
#include <vector>

#include "core/appstate.h"
#include "core/texts.h"
#include "puzzle/normalise.h"
#include "puzzle/sjistext.h"

namespace {

// Space, tab and every other control byte.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

int RightBlanks(const std::string& line) {
    std::size_t end = line.size();
    while (end > 0 && IsBlank(line[end - 1])) --end;
    if (end == 0) return 0;  // a line of blanks has no cells and no right blanks
    return static_cast<int>(line.size() - end);
}

std::string TrimBlanks(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    std::size_t end = text.size();
    while (end > first && IsBlank(text[end - 1])) --end;
    return text.substr(first, end - first);
}

// Cuts the text to the room of `typed` without leaving half of a double-byte
// character at the end.
std::string FitTyped(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos + (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1);
        if (next > static_cast<std::size_t>(maxtypedbytes)) break;
        pos = next;
    }
    return text.substr(0, pos);
}

enum class typedtrim { widespaces, blanksonly };

void FillRow(puzzlerow& row, const std::string& cells, const std::string& typed, typedtrim trim) {
    StoreField(row.cells, cells);
    StoreField(row.readcells, cells);
    row.length = CharCount(cells);
    std::string shown = typed;
    if (trim == typedtrim::widespaces) TrimWideSpaces(shown);
    else shown = TrimBlanks(shown);
    StoreField(row.typed, FitTyped(shown));
}

void MarkMissing(puzzlerow& row) {
    row.cells[0] = 0;
    row.length = 0;
}

// A cell that is neither a digit, "*" nor a mask letter: a byte that
// normalisation leaves alone (7E, 7F, half-width katakana, ...), a lead byte
// cut off at the end of the line, or a blank between cells.
bool HasBadCell(const std::string& cells) {
    for (char c : cells)
        if (!IsDigitCell(c) && c != '*' && !IsLetterCell(c)) return true;
    return false;
}

struct readstate {
    bool failed = false;
    void Report(const std::string& message) {
        AppendResult(message);
        failed = true;
    }
};

// Places the partial lines (lines 2 .. n-2) into the partial rows and returns
// how many partial rows were counted, placed or not.
int PlacePartials(const std::vector<std::string>& typed, const std::vector<std::string>& normalised,
                  const std::string& multiplier, readstate& state) {
    puzzledata& p = app.puzzle;
    const int n = static_cast<int>(typed.size());
    const int b = static_cast<int>(multiplier.size());

    bool shiftmode = false;
    for (int i = 2; i <= n - 2; ++i) shiftmode = shiftmode || RightBlanks(normalised[i]) > 0;

    int count = 0;
    int previous = -1;
    for (int i = 2; i <= n - 2; ++i) {
        const std::string linenumber = std::to_string(i - 1);
        const int r = RightBlanks(normalised[i]);
        if (shiftmode) {
            if (r <= previous) state.Report(msgpartialprefix + linenumber + msgblanksnotgrowing);
            for (; count < r; ++count) {
                if (r >= b) state.Report(msgblankcountprefix + linenumber + msgblankcountmismatch);
                if (count < maxcells) MarkMissing(p.partial(count));
                const int position = b - 1 - count;
                if (position >= 0 && IsDigitCell(multiplier[position]) && multiplier[position] != '0')
                    state.Report(msgzerodigitnotzero);
            }
        }
        if (count < maxcells) FillRow(p.partial(count), TrimBlanks(normalised[i]), typed[i], typedtrim::widespaces);
        previous = r;
        ++count;
    }
    return count;
}

}  // namespace

int ReadProblem() {
    puzzledata& p = app.puzzle;
    windowlayer& window = *app.window;

    int n = window.LineCount(memo::Memo1);
    while (n > 0 && window.Line(memo::Memo1, n - 1).empty()) --n;

    std::vector<std::string> typed, normalised;
    typed.reserve(n);
    normalised.reserve(n);
    bool firstline = true;
    for (int i = 0; i < n; ++i) {
        typed.push_back(window.Line(memo::Memo1, i));
        std::string line;
        if (NormaliseLine(typed.back(), firstline, line) != 0) {
            AppendResult(msgtoomanymasks);
            return 1;
        }
        normalised.push_back(std::move(line));
    }

    p.linecount = n;
    if (n < 3) {
        AppendResult(msgtoofewlines);
        return 1;
    }

    readstate state;
    if (RightBlanks(normalised[0]) > 0) state.Report(msgmultiplicandrightblank);
    if (RightBlanks(normalised[1]) > 0) state.Report(msgmultiplierrightblank);
    if (RightBlanks(normalised[n - 1]) > 0) state.Report(msgproductrightblank);

    const std::string multiplier = TrimBlanks(normalised[1]);
    FillRow(p.rows[multiplicandrow], TrimBlanks(normalised[0]), typed[0], typedtrim::widespaces);
    FillRow(p.rows[multiplierrow], multiplier, typed[1], typedtrim::blanksonly);
    FillRow(p.rows[productrow], TrimBlanks(normalised[n - 1]), typed[n - 1], typedtrim::blanksonly);

    p.haspartials = n > 3;
    if (p.haspartials) {
        const int count = PlacePartials(typed, normalised, multiplier, state);
        const int b = p.rows[multiplierrow].length;
        if (b == 1) state.Report(msgonedigitwithpartials);
        else if (count != b) state.Report(msgpartialcountmismatch);
    }

    // Cells the later stages cannot read stop the solve here, before the
    // column checks would treat them as anything at all.
    for (const std::string& line : normalised) {
        if (HasBadCell(TrimBlanks(line))) {
            state.Report(msgbadcell);
            break;
        }
    }
    return state.failed ? 1 : 0;
}
