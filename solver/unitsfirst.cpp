// solver/unitsfirst.cpp: the units-first search. Column j decides digit j of
// the multiplicand and digit j of the multiplier; the partial rows' digits
// and the product's digit in that column then follow from the digits below
// and the carries, and each is held against its cell at once.
#include "solver/unitsfirst.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "core/appstate.h"
#include "solver/checkpoint.h"
#include "solver/columns/findingorder.h"
#include "solver/columns/tables.h"
#include "solver/columnsearch.h"
#include "solver/maskstate.h"
#include "solver/match.h"
#include "solver/replay.h"
#include "solver/search.h"
#include "solver/solutions.h"

namespace {

using namespace searchtables;

// The columns a product of two 18-digit factors can reach.
constexpr int mostcolumns = 2 * maxcells + 1;

// A row as the columns read it: its cells from the right, 0 beyond them.
struct rowcells {
    int length = 0;
    int8_t at[mostcolumns + 1] = {};
};

void ReadRow(const puzzlerow& row, rowcells& r) {
    r.length = std::clamp(row.length, 0, maxcells);
    std::fill(std::begin(r.at), std::end(r.at), cellbeyond);
    for (int j = 0; j < r.length; ++j) r.at[r.length - 1 - j] = CellCode(row.cells[j]);
}

struct boxfull {};  // a box found more pairs than it may hold

struct search {
    factorcells t;
    bool partials = false;
    int columns = 0;
    rowcells product;
    rowcells partial[maxcells];
    int64_t orderweight[maxcells] = {};
    // The digits each factor's cells may take in the box in progress.
    uint16_t multiplicanddigits[maxcells] = {}, multiplierdigits[maxcells] = {};

    // The state of the path: the digits decided, the carries into the next
    // column and the letters bound.
    int a[mostcolumns + 1] = {};  // the multiplicand's digits, 0 above its cells
    int b[mostcolumns + 1] = {};  // the multiplier's
    int rowcarry[mostcolumns + 1][maxcells] = {};
    int productcarry[mostcolumns + 1] = {};
    letters bound[mostcolumns + 1] = {};

    std::vector<candidate> found;
    std::size_t mostfound = 0;
    uint32_t nodes = 0;
    rowverdicts verdicts;

    void Step() {
        PumpEvents();
        if (++nodes % app.columnlimits.stepsperprogress == 0) Checkpoint();
    }

    // Is digit x right for `cell` under the letters l? Binds a free letter.
    bool Holds(int8_t cell, int x, letters& l) const { return Take(cell, x, l, t.condition); }

    // Partial row k's digit in column j, carried on; a row of a non-zero
    // digit shows no 0 in its leading cell.
    bool RowAt(int j, int k, letters& l, int* carry) const {
        const int s = carry[k] + a[j - k] * b[k];
        const int digit = s % 10;
        carry[k] = s / 10;
        const int i = j - k;
        if (!Holds(partial[k].at[i], digit, l)) return false;
        return !(i == partial[k].length - 1 && digit == 0 && b[k] != 0);
    }

    // The partial rows 1 to j - 1 in column j: each reads a multiplicand
    // digit below j, decided already, times its multiplier digit.
    bool RowsAbove(int j, letters& l, int* carry) const {
        const int rows = std::min(j, t.multipliercells);
        for (int k = 1; k < rows; ++k) {
            if (!RowAt(j, k, l, carry)) return false;
        }
        return true;
    }

    bool ProductAt(int j, letters& l, int& carry) const {
        int s = productcarry[j];
        const int top = std::min(j, t.multipliercells - 1);
        for (int k = 0; k <= top; ++k) s += a[j - k] * b[k];
        const int digit = s % 10;
        carry = s / 10;
        if (!Holds(product.at[j], digit, l)) return false;
        return !(j == product.length - 1 && digit == 0 && product.length > 1);
    }

    void Column(int j) {
        Step();
        if (j == columns) {
            Complete();
            return;
        }
        const uint16_t xs = j < t.multiplicandcells ? multiplicanddigits[j] : 1u;
        const uint16_t ys = j < t.multipliercells ? multiplierdigits[j] : 1u;
        const int8_t xcell = j < t.multiplicandcells ? t.multiplicandcell[j] : int8_t{0};
        const int8_t ycell = j < t.multipliercells ? t.multipliercell[j] : int8_t{0};
        // The rows from 1 up to j - 1 read digits decided below this column.
        letters above = bound[j];
        // The rows begun below this column: those whose carries go on.
        const int rows = std::min(j, t.multipliercells);
        int carry[maxcells];
        carry[0] = 0;
        if (partials) {
            for (int k = 0; k < rows; ++k) carry[k] = rowcarry[j][k];
            if (!RowsAbove(j, above, carry)) return;
        }
        for (uint16_t restx = xs; restx != 0; restx &= static_cast<uint16_t>(restx - 1)) {
            const int x = std::countr_zero(restx);
            letters withx = above;
            if (!Holds(xcell, x, withx)) continue;
            a[j] = x;
            int carryx0 = 0;
            if (partials && j > 0) {
                // Row 0's digit in this column: x times the units digit.
                int c0[maxcells];
                c0[0] = carry[0];
                if (!RowAt(j, 0, withx, c0)) continue;
                carryx0 = c0[0];
            }
            for (uint16_t resty = ys; resty != 0; resty &= static_cast<uint16_t>(resty - 1)) {
                const int y = std::countr_zero(resty);
                letters l = withx;
                if (j < t.multipliercells && !Holds(ycell, y, l)) continue;
                b[j] = y;
                // The product's digit first: it cuts most, and it reads no
                // row's carry.
                int productnext;
                if (!ProductAt(j, l, productnext)) continue;
                if (partials) {
                    int* next = rowcarry[j + 1];
                    for (int k = 1; k < rows; ++k) next[k] = carry[k];
                    next[0] = carryx0;
                    if (j < t.multipliercells) {
                        // Row j starts here: its units digit is a0 times y.
                        next[j] = 0;
                        if (!RowAt(j, j, l, next)) continue;
                    }
                }
                productcarry[j + 1] = productnext;
                bound[j + 1] = l;
                Column(j + 1);
            }
        }
        a[j] = b[j] = 0;
    }

    // Every column holds: the pair goes to the box's list.
    void Complete() {
        int64_t multiplicand = 0, multiplier = 0, key = 0;
        for (int j = t.multiplicandcells - 1; j >= 0; --j) multiplicand = multiplicand * 10 + a[j];
        for (int k = t.multipliercells - 1; k >= 0; --k) {
            multiplier = multiplier * 10 + b[k];
            key += b[k] * orderweight[k];
        }
        if (found.size() >= mostfound) throw boxfull{};
        found.push_back({multiplicand, key, multiplier});
    }
};

// The key's digit p: the multiplicand's cells from the left, then the
// multiplier's digits in the plain order.
uint16_t& KeyDigits(search& s, int p) {
    const int n = s.t.multiplicandcells;
    return p < n ? s.multiplicanddigits[n - 1 - p] : s.multiplierdigits[app.multiplierorder[p - n]];
}
int8_t KeyCell(const search& s, int p) {
    const int n = s.t.multiplicandcells;
    return p < n ? s.t.multiplicandcell[n - 1 - p] : s.t.multipliercell[app.multiplierorder[p - n]];
}

void SetUp(search& s) {
    const puzzledata& pz = app.puzzle;
    s.t.multiplicandcells = std::clamp(pz.rows[multiplicandrow].length, 1, maxcells);
    s.t.multipliercells = std::clamp(pz.rows[multiplierrow].length, 1, maxcells);
    s.t.condition = pz.conditiondigit;
    ReadMultiplicand(s.t);
    ReadMultiplier(s.t);
    s.partials = pz.haspartials;
    ReadRow(pz.rows[productrow], s.product);
    for (int k = 0; k < s.t.multipliercells; ++k) ReadRow(pz.partial(k), s.partial[k]);
    s.columns = std::max(s.product.length, s.t.multiplicandcells + s.t.multipliercells);
    const int m = s.t.multipliercells;
    for (int depth = 0; depth < m; ++depth) s.orderweight[app.multiplierorder[depth]] = app.tenpowers[m - 1 - depth];
    std::copy(s.t.multiplicanddigits, s.t.multiplicanddigits + maxcells, s.multiplicanddigits);
    std::copy(s.t.multiplierdigits, s.t.multiplierdigits + maxcells, s.multiplierdigits);
    s.bound[0] = BoundLetters();
    s.mostfound = app.columnlimits.mostbuffered;
}

// Searches the box the key digits in s fix; false when it found too many
// pairs. Done, its pairs are in s.found in the plain finding order.
bool SearchBox(search& s) {
    s.found.clear();
    try {
        s.Column(0);
    } catch (const boxfull&) {
        s.found.clear();
        return false;
    }
    std::sort(s.found.begin(), s.found.end());
    return true;
}

// Replays the box's pairs through the plain search's rules and records
// those it accepts, in order.
void RecordBox(search& s) {
    for (const candidate& c : s.found) {
        const maskscope saved;
        int digits[maxcells];
        if (PlainAcceptsMultiplicand(c.multiplicand) &&
            PlainAcceptsMultiplier(c.multiplicand, c.multiplier, &s.verdicts, digits)) {
            RecordSolution(c.multiplicand, c.multiplier);
        }
    }
    s.found.clear();
}

// Could the key's first p digits, as the box fixes them, stand together:
// a letter one digit, different letters different digits, and no hidden
// cell holding the condition digit?
bool PrefixConsistent(const search& s, int p) {
    letters l = s.bound[0];
    for (int i = 0; i < p; ++i) {
        const uint16_t digits = KeyDigits(const_cast<search&>(s), i);
        if (!Take(KeyCell(s, i), LowestDigit(digits), l, s.t.condition)) return false;
    }
    return true;
}

// The box whose first p key digits are fixed: searched whole where it holds
// few enough pairs, else split at digit p, each digit in ascending order.
void SearchSplit(search& s, int p) {
    if (p > 0 && !PrefixConsistent(s, p)) return;
    if (SearchBox(s)) {
        RecordBox(s);
        return;
    }
    uint16_t& digits = KeyDigits(s, p);
    const uint16_t all = digits;
    for (uint16_t rest = all; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        digits = static_cast<uint16_t>(rest & -rest);
        SearchSplit(s, p + 1);
        PumpEvents();
    }
    digits = all;
}

}  // namespace

void SearchUnitsFirst() {
    auto s = std::make_unique<search>();
    SetUp(*s);
    SearchSplit(*s, 0);
}
