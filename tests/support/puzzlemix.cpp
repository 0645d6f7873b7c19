// Random puzzles of every kind: a true multiplication written out, then cells
// hidden, digits masked, a condition set, as the kind asks.
#include "support/puzzlemix.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <set>

#include "compose/compose.h"
#include "core/appstate.h"
#include "shell/headless.h"
#include "support/puzzlegen.h"

namespace puzzlemix {

namespace {

using puzzlegen::generator;

const char* const kindnames[] = {"sparse",         "threelines", "zerodigits",     "somerows", "alphametic",
                                 "masks",          "maskscondition", "square",     "longmultiplier", "composed"};

double Between(generator& g, double low, double high) { return low + (high - low) * g.Below(1001) / 1000.0; }

// A number of `digits` digits, leading digit not 0; other digits 0 with the
// chance `zeros`.
int64_t RandomNumber(generator& g, int digits, double zeros) {
    int64_t v = 1 + g.Below(9);
    for (int i = 1; i < digits; ++i) v = v * 10 + (g.Chance(zeros) ? 0 : g.Below(10));
    return v;
}

// A multiplication of n x m digits whose product has at most 18 digits.
void RandomMultiplication(generator& g, int n, int m, double zeros, int64_t& a, int64_t& b) {
    for (;;) {
        a = RandomNumber(g, n, 0.1);
        b = RandomNumber(g, m, zeros);
        if (static_cast<__int128>(a) * b < static_cast<__int128>(1000000000000000000ll)) return;
    }
}

// The written multiplication, every cell shown; `typedmultiplier` is the
// multiplier as the problem pane shows it (hidden cells over missing rows
// stay hidden there, the reader forces them to 0).
struct written {
    puzzlecells cells;
    std::string typedmultiplier;
    std::vector<std::string> truth;  // every row's digits: multiplicand, multiplier, partials, product
};

written WriteOut(int64_t a, int64_t b, bool partials) {
    written w;
    w.cells.multiplicand = std::to_string(a);
    w.cells.multiplier = std::to_string(b);
    w.cells.product = std::to_string(a * b);
    if (partials) {
        int64_t rest = b;
        for (std::size_t k = 0; k < w.cells.multiplier.size(); ++k, rest /= 10) {
            const int64_t digit = rest % 10;
            w.cells.partials.push_back(digit == 0 ? "" : std::to_string(a * digit));
        }
    }
    w.typedmultiplier = w.cells.multiplier;
    return w;
}

// Every row of the puzzle in reading order (the multiplier's typed form is
// kept beside it).
std::vector<std::string*> Rows(puzzlecells& c) {
    std::vector<std::string*> rows{&c.multiplicand, &c.multiplier};
    for (auto& row : c.partials) rows.push_back(&row);
    rows.push_back(&c.product);
    return rows;
}

bool OverMissingRow(const puzzlecells& c, std::size_t position) {
    const std::size_t k = c.multiplier.size() - 1 - position;
    return k < c.partials.size() && c.partials[k].empty();
}

// Hides each cell of the rows with the chance `hide`; `shownrows` (by the
// index of Rows) lists the rows that may keep digits, all when empty.
void Hide(generator& g, puzzlecells& c, double hide, const std::set<int>& shownrows = {}) {
    auto rows = Rows(c);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const bool allhidden = !shownrows.empty() && !shownrows.count(r);
        for (char& ch : *rows[r]) {
            if (allhidden || g.Chance(hide)) ch = '*';
        }
    }
}

// Shows again every hidden cell that holds the condition digit, so that the
// true multiplication keeps to the condition.
void KeepCondition(puzzlecells& c, const puzzlecells& truth, int digit) {
    puzzlecells t = truth;
    auto rows = Rows(c), truthrows = Rows(t);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t i = 0; i < rows[r]->size(); ++i) {
            if ((*rows[r])[i] == '*' && (*truthrows[r])[i] - '0' == digit) (*rows[r])[i] = static_cast<char>('0' + digit);
        }
    }
    c.condition = digit;
}

// Replaces shown digits of the chosen set by a mask of their own (lower-case
// names until Reletter), each with the chance `chance`; the multiplier's 0
// over a missing row stays a digit.
void Mask(generator& g, puzzlecells& c, const std::set<int>& digits, double chance) {
    auto rows = Rows(c);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string& row = *rows[r];
        for (std::size_t i = 0; i < row.size(); ++i) {
            const char ch = row[i];
            if (ch < '0' || ch > '9' || !digits.count(ch - '0')) continue;
            if (r == 1 && OverMissingRow(c, i)) continue;
            if (g.Chance(chance)) row[i] = static_cast<char>('a' + (ch - '0'));
        }
    }
}

// Names the masks A, B, ... in the order the reader meets them.
void Reletter(puzzlecells& c) {
    std::map<char, char> names;
    for (std::string* row : Rows(c)) {
        for (char& ch : *row) {
            if (ch < 'a' || ch > 'j') continue;
            if (!names.count(ch)) names[ch] = static_cast<char>('A' + names.size());
            ch = names[ch];
        }
    }
}

// The lines of the problem pane and the typed multiplier: a hidden cell over
// a missing row is "0" in the cells and may be "*" as typed.
void Finish(puzzle& p, const std::string& typedmultiplier) {
    puzzlecells& c = p.cells;
    std::string typed = typedmultiplier;
    for (std::size_t i = 0; i < c.multiplier.size(); ++i) {
        if (OverMissingRow(c, i)) {
            if (c.multiplier[i] == '*') typed[i] = '*';
            c.multiplier[i] = '0';
        } else {
            typed[i] = c.multiplier[i];
        }
    }
    p.lines = {c.multiplicand, typed};
    for (std::size_t k = 0; k < c.partials.size(); ++k) {
        if (!c.partials[k].empty()) p.lines.push_back(c.partials[k] + std::string(k, ' '));
    }
    p.lines.push_back(c.product);
    p.condition = c.condition < 0 ? "" : std::string(1, static_cast<char>('0' + c.condition));
}

struct shapechoice {
    int n, m;
};

// n x m with n + m at most mostcells + 1 (so that the product can fit).
shapechoice RandomShape(generator& g, int mostcells) {
    const int n = 1 + g.Below(mostcells);
    const int m = 1 + g.Below(std::min(mostcells, mostcells + 1 - n));
    return {n, m};
}

// The cells of a composed problem's lines (ASCII masks): partial rows by
// their right blanks.
puzzlecells CellsOfLines(const std::vector<std::string>& lines, int condition) {
    puzzlecells c;
    c.multiplicand = lines.front();
    c.multiplier = lines[1];
    c.product = lines.back();
    c.condition = condition;
    if (lines.size() > 3) {
        c.partials.assign(c.multiplier.size(), "");
        for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
            const std::string& line = lines[i];
            const std::size_t end = line.find_last_not_of(' ');
            const std::size_t k = line.size() - 1 - end;
            if (k < c.partials.size()) c.partials[k] = line.substr(0, end + 1);
        }
        for (std::size_t i = 0; i < c.multiplier.size(); ++i) {
            if (OverMissingRow(c, i)) c.multiplier[i] = '0';
        }
    }
    return c;
}

// Runs the composer with a budget of processor time; false when it ran out.
bool ComposeWithin(const composerequest& request, composedpuzzle& result, double seconds) {
    headlesswindow quiet;
    windowlayer* before = app.window;
    if (!app.window) app.window = &quiet;
    const std::clock_t start = std::clock();
    composehooks hooks;
    hooks.stop = [&] { return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC > seconds; };
    const composeend end = ComposePuzzle(request, result, hooks);
    app.window = before;
    return end == composeend::done;
}

}  // namespace

const char* KindName(kind k) { return kindnames[static_cast<int>(k)]; }

bool KindFromName(const std::string& name, kind& k) {
    for (kind each : allkinds) {
        if (name == KindName(each)) {
            k = each;
            return true;
        }
    }
    return false;
}

puzzle GenerateKind(kind k, uint64_t seed, const limits& l) {
    generator g{seed * 0x2545F4914F6CDD1Dull + static_cast<uint64_t>(k) * 7777 + 1};
    const int most = std::clamp(l.mostcells, 3, 18);
    puzzle p;
    p.k = k;
    p.seed = seed;

    if (k == kind::composed) {
        if (l.compose) {
            composerequest request;
            const int n = 2 + g.Below(std::min(6, most - 1));
            const int m = 1 + g.Below(std::min(4, most + 1 - n));
            RandomMultiplication(g, n, m, 0.15, request.multiplicand, request.multiplier);
            request.threelines = m == 1 || g.Chance(0.25);
            request.masks = g.Below(4);
            request.condition = g.Chance(0.2) ? g.Below(10) : -1;
            request.seed = seed;
            composedpuzzle result;
            bool done = ComposeWithin(request, result, 5.0);
            if (!done && request.masks > 0) {
                request.masks = 0;
                done = ComposeWithin(request, result, 5.0);
            }
            if (done) {
                p.multiplicand = request.multiplicand;
                p.multiplier = request.multiplier;
                p.lines = result.problem;
                p.condition = result.condition;
                p.cells = CellsOfLines(p.lines, result.condition.empty() ? -1 : result.condition[0] - '0');
                return p;
            }
        }
        k = p.k = kind::sparse;  // no composer, or it ran out of time
    }

    shapechoice s = RandomShape(g, most);
    double zeros = 0.1;
    bool partials = g.Below(5) != 0;
    double hide = Between(g, 0.3, 1.0);
    switch (k) {
        case kind::threelines: partials = false; break;
        case kind::zerodigits:
            s.m = std::max(s.m, 3);
            s.n = std::min(s.n, most + 1 - s.m);
            zeros = 0.4;
            partials = true;
            break;
        case kind::alphametic: hide = Between(g, 0.3, 0.75); break;
        case kind::longmultiplier:
            s.n = 1 + g.Below(std::min(3, most / 2));
            s.m = s.n + 1 + g.Below(std::min(most, most + 1 - s.n) - s.n);
            hide = Between(g, 0.5, 1.0);
            partials = g.Chance(0.5);
            break;
        case kind::square:
            s.n = s.m = 1 + g.Below(std::min(9, (most + 1) / 2));
            hide = Between(g, 0.6, 1.0);
            break;
        default: break;
    }
    if (s.m == 1) partials = false;  // a one-digit multiplier has no partial rows

    if (k == kind::square) {
        // n different digits, the first not 0; with partial rows no 0 at
        // all, whose missing row would leave a multiplier cell no mask.
        std::vector<int> digits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        for (int i = 9; i > 0; --i) std::swap(digits[i], digits[g.Below(i + 1)]);
        if (partials) digits.erase(std::find(digits.begin(), digits.end(), 0));
        if (digits[0] == 0) std::swap(digits[0], digits[1 + g.Below(9)]);
        p.multiplicand = 0;
        for (int i = 0; i < s.n; ++i) p.multiplicand = p.multiplicand * 10 + digits[i];
        p.multiplier = p.multiplicand;
    } else {
        RandomMultiplication(g, s.n, s.m, zeros, p.multiplicand, p.multiplier);
    }

    const written w = WriteOut(p.multiplicand, p.multiplier, partials);
    puzzlecells& c = p.cells;
    c = w.cells;

    if (k == kind::somerows) {
        // A few rows keep most of their digits, the others show none.
        std::set<int> shown;
        const int rows = static_cast<int>(Rows(c).size());
        for (int r = 0; r < rows; ++r) {
            if (g.Chance(0.35)) shown.insert(r);
        }
        if (shown.empty()) shown.insert(g.Below(rows));
        Hide(g, c, std::min(hide, 0.6), shown);
    } else {
        Hide(g, c, hide);
    }

    std::set<int> masked;
    switch (k) {
        case kind::alphametic: masked = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; break;
        case kind::masks:
        case kind::maskscondition: {
            const int count = 1 + g.Below(4);
            while (static_cast<int>(masked.size()) < count) masked.insert(g.Below(10));
            break;
        }
        default: break;
    }
    if (k == kind::maskscondition) KeepCondition(c, w.cells, g.Below(10));
    if (k == kind::square) {
        // The factors are all masks; the other rows' shown digits of the
        // same digits are masks too, half of the time.
        for (std::string* row : {&c.multiplicand, &c.multiplier}) {
            for (std::size_t i = 0; i < row->size(); ++i) row->at(i) = static_cast<char>('a' + (w.cells.multiplicand[i] - '0'));
        }
        for (char d : w.cells.multiplicand) masked.insert(d - '0');
        Mask(g, c, masked, 0.5);
    } else if (!masked.empty()) {
        Mask(g, c, masked, k == kind::alphametic ? 1.0 : 0.8);
    }
    Reletter(c);
    Finish(p, w.typedmultiplier);
    return p;
}

puzzle Generate(uint64_t seed, const limits& l) {
    generator g{seed * 0x9E3779B97F4A7C15ull + 12345};
    const int kinds = static_cast<int>(std::size(allkinds)) - (l.compose ? 0 : 1);
    return GenerateKind(allkinds[g.Below(kinds)], seed, l);
}

std::string Describe(const puzzle& p) {
    const puzzlecells& c = p.cells;
    std::string text = std::string(KindName(p.k)) + " " + std::to_string(c.multiplicand.size()) + "x" +
                       std::to_string(c.multiplier.size()) + ": " + c.multiplicand + " x " + c.multiplier;
    for (const auto& row : c.partials) text += " " + (row.empty() ? std::string("-") : row);
    text += " = " + c.product;
    if (c.condition >= 0) text += " (* != " + std::to_string(c.condition) + ")";
    return text;
}

int FreeFactorCells(const puzzlecells& c) {
    std::set<char> letters;
    int free = 0;
    for (char ch : c.multiplicand + c.multiplier) {
        if (ch == '*') ++free;
        else if (ch >= 'A' && ch <= 'J') letters.insert(ch);
    }
    return free + static_cast<int>(letters.size());
}

}  // namespace puzzlemix
