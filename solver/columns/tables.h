// The tables the faster engines behind SearchDigits read the puzzle from:
// every row as cells counted from the right, the digits each multiplicand and
// multiplier cell may take as the plain search would give them, and for each
// multiplier digit d the range of multiplicands whose product with d fits
// its partial row. Also the walk over multiplicand prefixes in the plain
// search's order, cut where no multiplicand can meet those ranges.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>

#include "puzzle/digitbytes.h"
#include "puzzle/puzzledata.h"
#include "solver/searchlimits.h"
#include "solver/searchrules.h"

namespace searchtables {

// A cell as the engine reads it, by position from the right.
constexpr int8_t cellstar = -1;
constexpr int8_t cellbeyond = -2;   // left of the row's first cell: the digit there is 0
constexpr int8_t firstletter = 10;  // 10 + letter index

inline int8_t CellCode(char c) {
    if (IsDigitCell(c)) return static_cast<int8_t>(c - '0');
    if (IsLetterCell(c)) return static_cast<int8_t>(firstletter + (c - 'A'));
    return cellstar;
}

// One digit left. Written out: std::has_single_bit becomes a library call
// for popcount on processors the build does not assume.
inline bool IsSingleDigit(uint16_t bits) { return bits != 0 && (bits & (bits - 1)) == 0; }

// How many digits a set of digits holds, by a table: std::popcount, too,
// becomes a library call.
struct digitcounttable {
    uint8_t of[1024] = {};
    constexpr digitcounttable() {
        for (int bits = 1; bits < 1024; ++bits) of[bits] = static_cast<uint8_t>(of[bits >> 1] + (bits & 1));
    }
};
inline constexpr digitcounttable digitcount;
inline int DigitCount(uint16_t bits) { return digitcount.of[bits & 1023u]; }

inline int LowestDigit(uint16_t bits) { return std::countr_zero(bits); }
inline int HighestDigit(uint16_t bits) { return 15 - std::countl_zero(bits); }

// One more digit below the least and the greatest numbers spelled so far:
// the lowest and the highest that `digits` allows.
inline void AppendDigitSpan(uint16_t digits, int64_t& low, int64_t& high) {
    low = low * 10 + LowestDigit(digits);
    high = high * 10 + HighestDigit(digits);
}

// The least and greatest multipliers whose digit k takes one of digits[k].
inline void MultiplierSpan(const uint16_t* digits, int count, int64_t& low, int64_t& high) {
    low = high = 0;
    for (int k = count - 1; k >= 0; --k) AppendDigitSpan(digits[k], low, high);
}

inline int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

inline bool IsShownDigit(int8_t cell) { return cell >= 0 && cell <= 9; }

// A row's cells from the right, and the values its length and shown leading
// digits allow.
struct pattern {
    int length = 0;
    int8_t at[maxcells + 2] = {};
    int64_t low = 0;
    int64_t high = 0;
    // 10^(q+1) for the highest shown digit q below the first hidden cell:
    // values spread over this much meet every digit there, so only a
    // narrower span can miss the shown digits inside the row. 0 when no
    // digit is shown below a hidden one.
    int64_t innerspan = 0;
    // Bit i set: the cell i places from the right shows a digit; holds a
    // letter; shows a digit below a hidden cell.
    uint32_t shown = 0;
    uint32_t lettered = 0;
    uint32_t innershown = 0;
    // The multiples by d = 1..9 that stay within [low, high]: from
    // lowover[d] to highover[d].
    int64_t lowover[10] = {};
    int64_t highover[10] = {};
    // The cells below place i as the least and the greatest value that fits
    // there: the shown digits with 0, or with 9, in the hidden cells. Set
    // up to the row's length only, so left out of the clearing of tables.
    int64_t lowbelow[maxcells + 1];
    int64_t highbelow[maxcells + 1];
    // The cells as digit bytes (puzzle/digitbytes.h): the shown digits, and
    // part by part 0x80 at each hidden place.
    shownbytes bytes;
    uint64_t hiddenflag[3] = {};
    // The last answers of LeastFitFrom and GreatestFitTo: the least fitting
    // value at or above `from` is also the answer for every value up to it
    // (and none above `from` stays none higher up); the same downwards. The
    // column search asks about neighbouring values over and over.
    struct fitmemo {
        int64_t query = 0;
        int64_t answer = -2;  // -2: empty
    };
    static constexpr int memoslots = 8;
    mutable fitmemo leastmemo[memoslots], greatestmemo[memoslots];
    mutable uint8_t nextleast = 0, nextgreatest = 0;
};

// The values a row's cells allow: low, high and innerspan from `at`.
inline void MeasurePattern(pattern& p) {
    for (int i = 0; i < pattern::memoslots; ++i) p.leastmemo[i] = p.greatestmemo[i] = pattern::fitmemo{};
    p.low = p.high = 0;
    p.innerspan = 0;
    p.shown = p.lettered = p.innershown = 0;
    bool hiddenabove = false;
    int64_t span = 1;
    for (int i = 0; i < p.length; ++i) span *= 10;
    for (int i = p.length - 1; i >= 0; --i) {
        const int8_t c = p.at[i];
        const bool shown = IsShownDigit(c);
        p.low = p.low * 10 + (shown ? c : (i == p.length - 1 ? 1 : 0));
        p.high = p.high * 10 + (shown ? c : 9);
        if (shown && hiddenabove && p.innerspan == 0) p.innerspan = span;
        hiddenabove = hiddenabove || !shown;
        if (shown) p.shown |= 1u << i;
        if (shown && hiddenabove) p.innershown |= 1u << i;
        if (c >= firstletter) p.lettered |= 1u << i;
        span /= 10;
    }
    for (int d = 1; d <= 9; ++d) {
        p.lowover[d] = CeilDiv(p.low, d);
        p.highover[d] = p.high / d;
    }
    int64_t place = 1;
    p.lowbelow[0] = p.highbelow[0] = 0;
    p.bytes = shownbytes{};
    for (uint64_t& flags : p.hiddenflag) flags = 0;
    for (int i = 0; i < p.length; ++i, place *= 10) {
        const bool shown = IsShownDigit(p.at[i]);
        p.lowbelow[i + 1] = p.lowbelow[i] + (shown ? p.at[i] : 0) * place;
        p.highbelow[i + 1] = p.highbelow[i] + (shown ? p.at[i] : 9) * place;
        if (shown) {
            p.bytes.Show(i, p.at[i]);
        } else {
            p.hiddenflag[i / 8] |= uint64_t{0x80} << (8 * (i % 8));
        }
    }
}

inline void ReadPattern(const puzzlerow& row, pattern& p) {
    p.length = std::clamp(row.length, 0, maxcells);
    std::fill(std::begin(p.at), std::end(p.at), cellbeyond);
    for (int j = 0; j < p.length; ++j) p.at[p.length - 1 - j] = CellCode(row.cells[j]);
    MeasurePattern(p);
}

inline bool SameCells(const pattern& a, const pattern& b) {
    return a.length == b.length && std::equal(std::begin(a.at), std::end(a.at), std::begin(b.at));
}

inline bool HasLetter(const pattern& p) {
    for (int i = 0; i < p.length; ++i) {
        if (p.at[i] >= firstletter) return true;
    }
    return false;
}

// The least value at or above `from` (the greatest at or below `to`) whose
// digits are the row's shown digits where it shows them, within the row's
// length; -1 when there is none. Hidden cells and letters take any digit.
int64_t LeastFitFrom(const pattern& p, int64_t from);
int64_t GreatestFitTo(const pattern& p, int64_t to);
// The same without the memo of last answers, for callers whose queries only
// climb past every answer they had: upward, LeastFitFrom.
int64_t NearestFit(const pattern& p, int64_t value, bool upward);

// Does `value` show the row's shown digits, within the row's length? The
// range holds the digits above the first hidden cell; the others are read
// all at once as digit bytes, wherever in the row they lie.
inline bool ShowsDigits(const pattern& p, int64_t value) {
    if (value < p.low || value > p.high) return false;
    return p.innershown == 0 || p.bytes.ShownBy(static_cast<uint64_t>(value));
}

// The least value at or above `from` whose digit i places from the right
// lies in digits[i], for i below `count`, and that has at most `count`
// digits; -1 when there is none.
int64_t LeastWithDigits(const uint16_t* digits, int count, int64_t from);

// The letters the engine has bound; used[d] when a letter holds d.
struct letters {
    int8_t digit[maxmasks];
    bool used[10];
};

// Could digit x stand in this cell, given the letters bound so far? Binds
// nothing: used for partial rows whose multiplier digit is still open.
inline bool Admits(int8_t cell, int x, const letters& l, int condition) {
    if (IsShownDigit(cell)) return cell == x;
    if (cell == cellstar) return x != condition;
    if (cell == cellbeyond) return x == 0;
    const int letter = cell - firstletter;
    return l.digit[letter] >= 0 ? l.digit[letter] == x : !l.used[x];
}

// Digit x stands in this cell for sure: a free letter is bound to it.
inline bool Take(int8_t cell, int x, letters& l, int condition) {
    if (cell >= firstletter && l.digit[cell - firstletter] < 0) {
        if (l.used[x]) return false;
        l.digit[cell - firstletter] = static_cast<int8_t>(x);
        l.used[x] = true;
        return true;
    }
    return Admits(cell, x, l, condition);
}

// The row with the letters bound so far written as the digits they hold.
inline void FillBoundLetters(pattern& p, const letters& bound) {
    for (int i = 0; i < p.length; ++i) {
        if (p.at[i] >= firstletter && bound.digit[p.at[i] - firstletter] >= 0) p.at[i] = bound.digit[p.at[i] - firstletter];
    }
    MeasurePattern(p);
}

// The factors' cells and the digits each may take.
struct factorcells {
    int multiplicandcells = 0, multipliercells = 0;
    int condition = -1;
    int8_t multiplicandcell[maxcells] = {};     // by position from the right
    uint16_t multiplicanddigits[maxcells] = {}; // digits the cell may take
    int8_t multipliercell[maxcells] = {};       // multiplier digit k
    uint16_t multiplierdigits[maxcells] = {};   // digits multiplier digit k may take
};

// Everything fixed for one search, and the parts fixed for one block.
struct tables : factorcells {
    int columns = 0;  // columns the search decides: the multiplicand's, or the product's low ones too
    bool partials = false;
    // Column j < multipliercells also chooses multiplier digit j: always
    // without partial rows, and with them where the plan says it cuts more.
    bool branchmultiplier = false;
    // A complete multiplicand tries its open multiplier digits from the
    // highest down: the block's product shows more digits at its top.
    bool multipliersfromtop = false;
    uint32_t parts = allparts;  // the column search's paths and rules on (app.columnlimits.parts)
    pattern product;
    pattern partial[maxcells];

    // M·d fits partial row k only for M in [fitlow, fithigh].
    int64_t fitlow[maxcells][10] = {};
    int64_t fithigh[maxcells][10] = {};
    int64_t multiplicandlow = 1, multiplicandhigh = 0;  // the multiplicand's own range
    // Bit j set: the block's multiplicand cell j holds a letter it leaves open.
    uint32_t multiplicandletters = 0;
    // For the block: does the own range cut into it, does the product's, and
    // the digits d whose range cuts into it (not holding all of it) per row.
    bool ownrangecuts = true;
    bool productrangecuts = true;
    uint16_t cuttingdigits[maxcells] = {};

    // After column j, M = (its low digits) + base[j]·H, where H, the open
    // high part, lies in [highpartlow[j], highparthigh[j]].
    int64_t base[maxcells] = {};
    int64_t highpartlow[maxcells] = {};
    int64_t highparthigh[maxcells] = {};
    // fitlow and fithigh split by base[j]: quotient and remainder, so that
    // the columns test the high part against them without dividing.
    int64_t fitlowquotient[maxcells][maxcells][10] = {};
    int64_t fitlowremainder[maxcells][maxcells][10] = {};
    int64_t fithighquotient[maxcells][maxcells][10] = {};
    int64_t fithighremainder[maxcells][maxcells][10] = {};
};

// The multiplicands low + base·H, H in [hmin, hmax], narrowed to those
// whose product with a multiplier in [rmin, rmax] can lie in the product
// row's range. False when none can.
inline bool MeetProductRange(const pattern& product, int64_t rmin, int64_t rmax, int64_t low, int64_t base,
                             int64_t& hmin, int64_t& hmax) {
    if (rmax <= 0 || product.length == 0) return true;
    hmin = std::max(hmin, CeilDiv(CeilDiv(product.low, rmax) - low, base));
    if (rmin > 0) hmax = std::min(hmax, FloorDiv(product.high / rmin - low, base));
    return hmin <= hmax;
}

// The letters bound in the puzzle model when the search starts.
letters BoundLetters();

// The factors' cells, for the cell counts and condition already in `t`.
void ReadMultiplicand(factorcells& t);
void ReadMultiplier(factorcells& t);
void BuildTables(tables& t);
// The multiplicands whose product with each digit d fits partial row k, and
// the same split by every column's base. Returns the digits d that fit no
// multiplicand.
uint16_t ReadRowFits(tables& t, int k);
// The block's bounds on the multiplicand's open high part after each column.
void BoundHighParts(tables& t);

// Multiplicands whose leading p cells hold `cells` (letters as bound): can
// one of them meet its own range, the product's and every partial row's?
bool PrefixFeasible(const tables& whole, const int8_t* cells, const letters& bound, int p);
// The span of those multiplicands, [low, high] within the whole range (low
// above high where none is left); false, with [1, 0], where a cell takes no
// digit at all. With p = multiplicandcells, a block's multiplicands.
bool PrefixSpan(const tables& whole, const int8_t* cells, const letters& bound, int p, int64_t& low, int64_t& high);

// Walks the values of the leading `depth` cells in the plain search's order
// (ascending, letters bound as it binds them), skipping prefixes that no
// multiplicand can complete. `visit` returns false to stop the walk.
template <typename Visit>
bool WalkPrefixes(const tables& whole, int8_t* cells, letters& bound, int p, int depth, Visit& visit) {
    if (p > 0 && !PrefixFeasible(whole, cells, bound, p)) return true;
    if (p == depth) return visit.Leaf();
    visit.Enter(p);
    const int j = whole.multiplicandcells - 1 - p;
    const int8_t c = whole.multiplicandcell[j];
    if (IsShownDigit(c) || (c >= firstletter && bound.digit[c - firstletter] >= 0)) {
        return WalkPrefixes(whole, cells, bound, p + 1, depth, visit);
    }
    for (int x = 0; x <= 9; ++x) {
        if (!(whole.multiplicanddigits[j] >> x & 1u)) continue;
        const letters saved = bound;
        if (!Take(c, x, bound, whole.condition)) continue;
        cells[j] = static_cast<int8_t>(x);
        const bool go = WalkPrefixes(whole, cells, bound, p + 1, depth, visit);
        cells[j] = c;
        bound = saved;
        if (!go) return false;
    }
    return true;
}

}  // namespace searchtables
