// The cells and rows as the engines beside the plain search read them (the
// column search, the units-first search and the engine choice): a cell's
// code counted from the right, sets of digits, a row's pattern with the
// values that fit it, the letters bound, and the factors' cells with the
// digits each may take. The column search's own tables build on them
// (solver/columns/tables.h); the functions declared here without a body
// are in solver/columns/tables.cpp.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>

#include "puzzle/digitbytes.h"
#include "puzzle/puzzledata.h"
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

// The least span holding every span added: how the searches join the
// multiplicands that each digit of a multiplier cell leaves into the ones
// the cell leaves. Empty until a span is added.
struct rangehull {
    int64_t low = INT64_MAX, high = INT64_MIN;
    void Add(int64_t from, int64_t to) {
        low = std::min(low, from);
        high = std::max(high, to);
    }
    bool Empty() const { return low > high; }
};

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

// The factors' cells, for the cell counts and condition already in `t`.
void ReadMultiplicand(factorcells& t);
void ReadMultiplier(factorcells& t);

}  // namespace searchtables
