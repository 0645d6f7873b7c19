// solver/propagation.cpp: the propagation search. Every digit of the
// factors, the partial rows and the product, every carry and every letter
// is a variable holding a set of values; the equations narrow those sets to
// what some choice of the other variables in them can meet, over and over
// until none narrows; a factor digit with the fewest values left is then
// split, value by value upwards. A hidden row (a puzzle of three lines) is
// the same row with every cell hidden.
#include "solver/propagation.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "core/appstate.h"
#include "solver/boxsplit.h"
#include "solver/checkpoint.h"
#include "solver/columns/candidates.h"
#include "solver/columns/cells.h"
#include "solver/columns/tables.h"
#include "solver/replay.h"
#include "solver/solutions.h"

namespace {

using namespace searchtables;

constexpr int mostcolumns = 2 * maxcells + 1;
// Row k's places: its digits 0 to n (the multiplicand's length), and the
// cells a longer row shows above them, each of which must hold 0.
constexpr int mostplaces = maxcells + 2;
// The digit constants, the letters, the factors, the rows' digits and
// carries, the product's digits and carries.
constexpr int mostvariables = 10 + maxmasks + 2 * maxcells + maxcells * (2 * mostplaces) + 2 * (mostcolumns + 1);
constexpr int mostequations = maxcells * maxcells + mostcolumns + maxcells + 1;

using values = uint32_t;  // bit v: the variable may still hold v
constexpr values alldigits = 0x3FF;
constexpr values rowcarries = 0x1FF;              // a·b + c is at most 89
constexpr values columncarries = (1u << 20) - 1;  // 18 rows of 9 and a carry

inline int Least(values v) { return std::countr_zero(v); }
inline int Greatest(values v) { return 31 - std::countl_zero(v); }
inline bool Single(values v) { return (v & (v - 1)) == 0; }
// The values from low to high, none where high is below low.
inline values Between(int low, int high) {
    low = std::max(low, 0);
    high = std::min(high, 31);
    if (high < low) return 0;
    const values upto = high == 31 ? ~values{0} : (values{1} << (high + 1)) - 1;
    return upto & ~((values{1} << low) - 1);
}

enum class kind : uint8_t {
    rowdigit,   // a·b + carry in = digit + 10·carry out: at = a, b, in, digit, out
    columnsum,  // the terms + carry in = digit + 10·carry out: at = terms, in, digit, out
    different,  // the letters hold different digits
    leading,    // a row of a non-zero multiplier digit has no 0 in its leading cell: at = b, cell
};

struct equation {
    kind k;
    uint8_t count;
    int16_t at[maxcells + 3];
};

struct boxfull {};  // a box found more pairs than it may hold

struct search {
    factorcells t;
    bool partials = false;
    int columns = 0;
    pattern product;
    pattern partial[maxcells];
    int64_t orderweight[maxcells] = {};
    uint16_t multiplicanddigits[maxcells] = {}, multiplierdigits[maxcells] = {};
    letters bound[1] = {};

    // The model of the box in progress.
    int variables = 0;
    values start[mostvariables] = {};
    int digitconstant[10] = {};
    int lettervariable[maxmasks] = {};
    int multiplicand[maxcells] = {}, multiplier[maxcells] = {};
    equation equations[mostequations];
    int equationcount = 0;
    // Which equations read each variable.
    std::vector<int16_t> readers[mostvariables];
    // The factor variables the search splits, each once, units first with
    // the multiplier's digit before the multiplicand's.
    int splits[2 * maxcells] = {};
    int splitcount = 0;

    // The values at each depth of the search, and the equations waiting to
    // narrow them again.
    values level[2 * maxcells + 2][mostvariables];
    values* v = nullptr;
    int16_t waiting[mostequations] = {};
    bool queued[mostequations] = {};
    int head = 0, tail = 0, waitingcount = 0;
    // The equation narrowing now: it leaves what it narrows at its own
    // fixpoint, so it is not woken by itself.
    int running = -1;

    std::vector<candidate> found;
    std::size_t mostfound = 0;
    uint32_t nodes = 0, nodesperlook = 1;
    rowverdicts verdicts;

    // The boxes the search has left behind, in the order of the walk (true:
    // found full and split), the next to reach, and the solutions of the
    // finding order passed by the boxes before the one in progress: a
    // search taken up again walks the boxes behind it without searching
    // them and passes over what the other engine recorded since.
    std::vector<bool> boxlog;
    std::size_t boxat = 0;
    std::size_t passed = 0;
    // The pairs the box in progress had found when the last turn ended,
    // held aside while the walk passes the boxes before it.
    std::vector<candidate> held;

    bool SearchBox();
    bool finished = false;

    int NewVariable(values allowed) {
        start[variables] = allowed;
        readers[variables].clear();
        return variables++;
    }
    int LetterVariable(int letter) {
        if (lettervariable[letter] < 0) {
            const int held = bound[0].digit[letter];
            values free = alldigits;
            for (int d = 0; d <= 9; ++d) {
                if (bound[0].used[d]) free &= ~(values{1} << d);
            }
            lettervariable[letter] = NewVariable(held >= 0 ? values{1} << held : free);
        }
        return lettervariable[letter];
    }
    // The variable a cell's digit is: a shown digit's constant, 0 beyond the
    // row, a letter's own variable, or a new one for a hidden cell.
    int CellVariable(int8_t cell) {
        if (IsShownDigit(cell)) return digitconstant[cell];
        if (cell == cellbeyond) return digitconstant[0];
        if (cell == cellstar) return NewVariable(t.condition >= 0 ? alldigits & ~(values{1} << t.condition) : alldigits);
        return LetterVariable(cell - firstletter);
    }
    void Add(kind k, std::initializer_list<int> at) {
        equation& e = equations[equationcount++];
        e.k = k;
        e.count = 0;
        for (const int x : at) e.at[e.count++] = static_cast<int16_t>(x);
    }

    void Build();

    // Narrows variable x to `allowed`; false when nothing is left. Wakes
    // the equations that read it.
    bool Narrow(int x, values allowed) {
        const values now = v[x] & allowed;
        if (now == v[x]) return true;
        if (now == 0) return false;
        v[x] = now;
        for (const int16_t e : readers[x]) {
            if (!queued[e] && e != running) {
                queued[e] = true;
                waiting[tail] = e;
                tail = tail + 1 == equationcount ? 0 : tail + 1;
                ++waitingcount;
            }
        }
        return true;
    }
    bool Propagate() {
        while (waitingcount > 0) {
            const int e = waiting[head];
            head = head + 1 == equationcount ? 0 : head + 1;
            --waitingcount;
            queued[e] = false;
            running = e;
            const bool held = Run(equations[e]);
            running = -1;
            if (!held) {
                while (waitingcount > 0) {
                    queued[waiting[head]] = false;
                    head = head + 1 == equationcount ? 0 : head + 1;
                    --waitingcount;
                }
                return false;
            }
        }
        return true;
    }
    void QueueAll() {
        head = tail = 0;
        waitingcount = 0;
        for (int e = 0; e < equationcount; ++e) {
            queued[e] = true;
            waiting[tail] = static_cast<int16_t>(e);
            tail = tail + 1 == equationcount ? 0 : tail + 1;
            ++waitingcount;
        }
    }

    bool Run(const equation& e) {
        switch (e.k) {
            case kind::rowdigit: return RowDigit(e);
            case kind::columnsum: return ColumnSum(e);
            case kind::different: return Different(e);
            case kind::leading: return Leading(e);
        }
        return true;
    }

    // a·b + in = digit + 10·out, each choice of a and b tried: the values
    // each variable keeps are those some choice meets.
    bool RowDigit(const equation& e) {
        const int a = e.at[0], b = e.at[1], in = e.at[2], digit = e.at[3], out = e.at[4];
        const values as = v[a] & alldigits, bs = v[b] & alldigits, ins = v[in] & rowcarries;
        const values digits = v[digit] & alldigits, outs = v[out] & rowcarries;
        // The sums a·b + in can take: a digit allowed, and a carry allowed.
        unsigned __int128 allowed = 0;
        for (values rest = outs; rest != 0; rest &= rest - 1) {
            allowed |= static_cast<unsigned __int128>(digits) << (10 * Least(rest));
        }
        values keepa = 0, keepb = 0, keepin = 0;
        unsigned __int128 met = 0;
        const auto attempt = [&](int x, int y) {
            const int p = x * y;
            const unsigned __int128 sums = (static_cast<unsigned __int128>(ins) << p) & allowed;
            if (sums == 0) return;
            keepa |= values{1} << x;
            keepb |= values{1} << y;
            keepin |= static_cast<values>(sums >> p);
            met |= sums;
        };
        if (a == b) {
            for (values rest = as; rest != 0; rest &= rest - 1) attempt(Least(rest), Least(rest));
        } else {
            for (values ra = as; ra != 0; ra &= ra - 1) {
                for (values rb = bs; rb != 0; rb &= rb - 1) attempt(Least(ra), Least(rb));
            }
        }
        if (met == 0) return false;
        values keepdigit = 0, keepout = 0;
        for (int c = 0; c <= 8; ++c) {
            const values chunk = static_cast<values>(met >> (10 * c)) & alldigits;
            if (chunk != 0) keepdigit |= chunk, keepout |= values{1} << c;
        }
        return Narrow(a, keepa) && Narrow(b, keepb) && Narrow(in, keepin & rowcarries) && Narrow(digit, keepdigit) &&
               Narrow(out, keepout);
    }

    // terms + in = digit + 10·out, by the sums' bounds: each term keeps the
    // values the others' bounds leave room for; a narrow span of sums is
    // read value by value.
    bool ColumnSum(const equation& e) {
        for (;;) {
            bool narrowed = false;
            if (!ColumnSumOnce(e, narrowed)) return false;
            if (!narrowed) return true;
        }
    }
    bool ColumnSumOnce(const equation& e, bool& narrowed) {
        const int terms = e.count - 2;  // the terms and the carry in
        int low = 0, high = 0;
        for (int i = 0; i < terms; ++i) {
            low += Least(v[e.at[i]]);
            high += Greatest(v[e.at[i]]);
        }
        const int digit = e.at[terms], out = e.at[terms + 1];
        const values digits = v[digit] & alldigits, outs = v[out];
        int sumlow = std::max(low, Least(digits) + 10 * Least(outs));
        int sumhigh = std::min(high, Greatest(digits) + 10 * Greatest(outs));
        if (sumlow > sumhigh) return false;
        if (sumhigh - sumlow <= 40) {
            values keepdigit = 0, keepout = 0;
            int first = -1, last = -1;
            for (int s = sumlow; s <= sumhigh; ++s) {
                if ((digits >> (s % 10) & 1u) && (outs >> (s / 10) & 1u)) {
                    keepdigit |= values{1} << (s % 10);
                    keepout |= values{1} << (s / 10);
                    if (first < 0) first = s;
                    last = s;
                }
            }
            if (first < 0) return false;
            sumlow = first, sumhigh = last;
            const values d0 = v[digit], o0 = v[out];
            if (!Narrow(digit, keepdigit) || !Narrow(out, keepout)) return false;
            narrowed = narrowed || v[digit] != d0 || v[out] != o0;
        } else {
            const values o0 = v[out];
            if (!Narrow(out, Between((sumlow - Greatest(digits) + 9) / 10, (sumhigh - Least(digits)) / 10))) return false;
            narrowed = narrowed || v[out] != o0;
        }
        for (int i = 0; i < terms; ++i) {
            const int x = e.at[i];
            const values now = v[x];
            if (!Narrow(x, Between(sumlow - (high - Greatest(now)), sumhigh - (low - Least(now))))) return false;
            narrowed = narrowed || v[x] != now;
        }
        return true;
    }

    bool Different(const equation& e) {
        values held = 0, anyof = 0;
        for (int i = 0; i < e.count; ++i) {
            const values x = v[e.at[i]];
            anyof |= x;
            if (!Single(x)) continue;
            if (held & x) return false;
            held |= x;
        }
        if (std::popcount(anyof) < e.count) return false;
        for (int i = 0; i < e.count; ++i) {
            const values x = v[e.at[i]];
            if (!Single(x) && !Narrow(e.at[i], ~held)) return false;
        }
        return true;
    }

    bool Leading(const equation& e) {
        const int b = e.at[0], cell = e.at[1];
        if (!(v[b] & 1u) && !Narrow(cell, ~values{1})) return false;
        if (v[cell] == 1u && !Narrow(b, 1u)) return false;
        return true;
    }

    // A node costs far more than a step of the other engines: Abort is
    // looked at more often, and a race's clock at every node, since a turn
    // of a few milliseconds may hold only a few hundred nodes.
    void Step() {
        PumpEvents();
        if (app.race.on) PassRaceBudget();
        if (++nodes % nodesperlook == 0) Checkpoint();
    }

    // The search of the box in progress, as frames: depth d splits the
    // factor digit `chosen` of level[d] into its least value (going down
    // to depth d + 1) and the others (staying at d once the least is done).
    // Held here, not on the call stack, so that a turn of the race that
    // ends between two nodes leaves the search to go on from there.
    struct frame {
        int chosen = -1;
        values least = 0;
        bool returned = false;
    };
    frame frames[2 * maxcells + 2];
    int depth = -1;

    // The digit to split: the open factor digit with the fewest values
    // left per equation reading it (a letter read all over the puzzle
    // narrows the most once decided); -1 where every one is decided.
    int ChooseSplit() const {
        int chosen = -1;
        int fewest = 11, most = 1;
        for (int i = 0; i < splitcount; ++i) {
            const values x = v[splits[i]];
            if (Single(x)) continue;
            const int count = std::popcount(x);
            const int degree = static_cast<int>(readers[splits[i]].size());
            if (count * most < fewest * degree) fewest = count, most = degree, chosen = splits[i];
        }
        return chosen;
    }

    // Runs the box's search on from its frames until it is done, recording
    // each pair where every factor digit is decided.
    void Walk() {
        while (depth >= 0) {
            frame& f = frames[depth];
            v = level[depth];
            head = tail = waitingcount = 0;
            if (f.returned) {
                // The others: what the least value left out narrows them
                // before the next split is chosen.
                if (Narrow(f.chosen, ~f.least) && Propagate()) {
                    f.returned = false;
                } else {
                    --depth;
                }
                continue;
            }
            Step();
            const int chosen = ChooseSplit();
            if (chosen < 0) {
                Complete();
                --depth;
                continue;
            }
            f.chosen = chosen;
            f.least = v[chosen] & -v[chosen];
            f.returned = true;
            std::copy(v, v + variables, level[depth + 1]);
            v = level[depth + 1];
            if (Narrow(chosen, f.least) && Propagate()) {
                ++depth;
                frames[depth].returned = false;
            }
        }
    }

    void Complete() {
        int64_t m = 0, r = 0, key = 0;
        for (int j = t.multiplicandcells - 1; j >= 0; --j) m = m * 10 + Least(v[multiplicand[j]]);
        for (int k = t.multipliercells - 1; k >= 0; --k) {
            const int digit = Least(v[multiplier[k]]);
            r = r * 10 + digit;
            key += digit * orderweight[k];
        }
        if (found.size() >= mostfound) throw boxfull{};
        found.push_back({m, key, r});
    }
};

void search::Build() {
    variables = 0;
    equationcount = 0;
    for (int d = 0; d <= 9; ++d) digitconstant[d] = NewVariable(values{1} << d);
    std::fill(std::begin(lettervariable), std::end(lettervariable), -1);
    const int n = t.multiplicandcells, m = t.multipliercells;
    // The factors: a letter's variable narrowed to what the cell allows.
    const auto factor = [&](int8_t cell, uint16_t allowed) {
        if (cell >= firstletter) {
            const int x = LetterVariable(cell - firstletter);
            start[x] &= allowed;
            return x;
        }
        return NewVariable(allowed);
    };
    for (int i = 0; i < n; ++i) multiplicand[i] = factor(t.multiplicandcell[i], multiplicanddigits[i]);
    for (int k = 0; k < m; ++k) multiplier[k] = factor(t.multipliercell[k], multiplierdigits[k]);

    // The rows: place i of row k stands in product column i + k.
    int place[maxcells][mostplaces];
    for (int k = 0; k < m; ++k) {
        const pattern& row = partial[k];
        const int top = partials ? std::max(n, row.length - 1) : n;
        for (int i = 0; i <= top; ++i) {
            int x;
            if (!partials || i + k >= columns) x = NewVariable(alldigits);
            else x = CellVariable(row.at[i]);
            if (i > n) start[x] &= 1u;  // above the multiplicand's length a row holds 0
            place[k][i] = x;
        }
        if (partials && row.length >= 1 && row.length - 1 + k < columns) Add(kind::leading, {multiplier[k], place[k][row.length - 1]});
        int in = digitconstant[0];
        for (int i = 0; i < n; ++i) {
            const int out = i == n - 1 ? place[k][n] : NewVariable(rowcarries);
            Add(kind::rowdigit, {multiplicand[i], multiplier[k], in, place[k][i], out});
            in = out;
        }
    }
    // The product's columns.
    int in = digitconstant[0];
    for (int c = 0; c < columns; ++c) {
        const int digit = c < product.length ? CellVariable(product.at[c]) : digitconstant[0];
        if (c == product.length - 1 && product.length > 1) start[digit] &= ~values{1};
        const int out = c == columns - 1 ? digitconstant[0] : NewVariable(columncarries);
        equation& e = equations[equationcount++];
        e.k = kind::columnsum;
        e.count = 0;
        for (int k = std::max(0, c - n); k <= std::min(c, m - 1); ++k) e.at[e.count++] = static_cast<int16_t>(place[k][c - k]);
        e.at[e.count++] = static_cast<int16_t>(in);
        e.at[e.count++] = static_cast<int16_t>(digit);
        e.at[e.count++] = static_cast<int16_t>(out);
        in = out;
    }
    equation& e = equations[equationcount];
    e.k = kind::different;
    e.count = 0;
    for (int letter = 0; letter < maxmasks; ++letter) {
        if (lettervariable[letter] >= 0) e.at[e.count++] = static_cast<int16_t>(lettervariable[letter]);
    }
    if (e.count > 1) ++equationcount;

    for (int i = 0; i < equationcount; ++i) {
        const equation& q = equations[i];
        for (int j = 0; j < q.count; ++j) {
            std::vector<int16_t>& r = readers[q.at[j]];
            if (std::find(r.begin(), r.end(), i) == r.end()) r.push_back(static_cast<int16_t>(i));
        }
    }
    splitcount = 0;
    const auto addsplit = [&](int x) {
        if (std::find(splits, splits + splitcount, x) == splits + splitcount) splits[splitcount++] = x;
    };
    for (int j = 0; j < std::max(n, m); ++j) {
        if (j < m) addsplit(multiplier[j]);
        if (j < n) addsplit(multiplicand[j]);
    }
}

bool search::SearchBox() {
    // A box an earlier turn finished: split again where it was full, else
    // passed over, its pairs recorded then.
    if (boxat < boxlog.size()) {
        found.clear();
        return !boxlog[boxat++];
    }
    // The box in progress: its pairs found so far come back.
    if (depth >= 0) found.swap(held);
    held.clear();
    if (depth < 0) {
        found.clear();
        passed = SolutionTotal() - app.solutions.refound;
        Build();
        v = level[0];
        std::copy(start, start + variables, v);
        std::fill(queued, queued + mostequations, false);
        bool holds = std::find(start, start + variables, values{0}) == start + variables;
        if (holds) {
            QueueAll();
            holds = Propagate();
        }
        if (holds) {
            depth = 0;
            frames[0].returned = false;
        }
    }
    try {
        Walk();
    } catch (const boxfull&) {
        found.clear();
        depth = -1;
        boxlog.push_back(true);
        ++boxat;
        return false;
    }
    boxlog.push_back(false);
    ++boxat;
    std::sort(found.begin(), found.end());
    return true;
}

void SetUp(search& s) {
    const puzzledata& pz = app.puzzle;
    boxsplit::ReadFactors(s);
    ReadPattern(pz.rows[productrow], s.product);
    for (int k = 0; k < s.t.multipliercells; ++k) ReadPattern(pz.partial(k), s.partial[k]);
    s.columns = std::max(s.product.length, s.t.multiplicandcells + s.t.multipliercells);
    s.nodesperlook = std::max<uint32_t>(1, app.columnlimits.stepsperprogress >> 6);
}

}  // namespace

struct propagationstate : search {};

propagationrun::propagationrun() : state(std::make_unique<propagationstate>()) { SetUp(*state); }
propagationrun::~propagationrun() = default;

bool ResumePropagation(propagationrun& run) {
    search& s = *run.state;
    if (s.finished) return true;
    // A turn that ended inside the walk left the key's digits as the box
    // it was in had them: the walk starts from the whole range again.
    std::copy(s.t.multiplicanddigits, s.t.multiplicanddigits + maxcells, s.multiplicanddigits);
    std::copy(s.t.multiplierdigits, s.t.multiplierdigits + maxcells, s.multiplierdigits);
    s.boxat = 0;
    s.held.swap(s.found);
    s.found.clear();
    app.solutions.refound = SolutionTotal() - s.passed;
    boxsplit::SearchSplit(s, 0);
    s.finished = true;
    return true;
}

void SearchByPropagation() {
    propagationrun run;
    ResumePropagation(run);
}
