// The candidate model the explanation reasons over: every cell of the written
// multiplication is a variable with a set of possible digits (a shown digit
// has one, cells of one mask letter share one variable), and every column of
// every row's addition has a range of carries into it.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/puzzledata.h"

// Bit v set: the digit v is still possible.
using digitset = uint16_t;
constexpr digitset alldigits = 0x3FF;

inline digitset DigitBit(int v) { return static_cast<digitset>(1u << v); }
// No digit (-1, e.g. no condition digit) is in no set.
inline bool HasDigit(digitset s, int v) { return v >= 0 && ((s >> v) & 1u); }
inline int DigitCount(digitset s) { return __builtin_popcount(s); }
inline bool IsSingle(digitset s) { return s != 0 && (s & (s - 1)) == 0; }
inline int LowestDigit(digitset s) { return s ? __builtin_ctz(s) : -1; }
inline int HighestDigit(digitset s) { return s ? 31 - __builtin_clz(s) : -1; }

enum class varkind : uint8_t { shown, hidden, letter, zero };

// A cell by its row (0 multiplicand, 1 multiplier, 2 + k partial row k, 20
// product) and its place counted from the right (0 = units).
struct cellplace {
    int8_t row = 0;
    int8_t place = 0;
    bool operator==(const cellplace&) const = default;
};

struct logicvar {
    varkind kind = varkind::hidden;
    char letter = 0;      // 'A'.. for a mask letter
    cellplace cell;       // the cell itself; a letter's first cell
    bool conditioned = false;  // the condition digit keeps out of it
};

// The carries that may go into one column.
struct carryrange {
    int16_t lo = 0;
    int16_t hi = 0;
    bool operator==(const carryrange&) const = default;
};

constexpr int maxcolumns = 2 * maxcells + 2;

struct logicboard {
    int n = 0, m = 0, c = 0;       // cells of multiplicand, multiplier, product
    bool partials = false;
    int partiallength[maxcells] = {};  // 0: the row of a zero digit, not written
    int columns = 0;                // columns of the product's addition (at least c)
    int conditiondigit = -1;
    std::vector<logicvar> vars;
    std::vector<digitset> sets;
    int16_t cellvar[rowcount][maxcolumns];  // variable per cell by place, -1 where no cell
    carryrange rowcarry[maxcells][maxcells + 2];  // partial row k: the carry into its column j
    carryrange productcarry[maxcolumns + 1];      // the carry into product column j
    bool broken = false;            // some set or range is empty

    // When each set and carry range last changed, and when each column last
    // ran without narrowing anything: a column none of whose sets or ranges
    // changed since then would narrow nothing again, and is skipped.
    uint32_t clock = 1;
    std::vector<uint32_t> varstamp;
    uint32_t rowcarrystamp[maxcells][maxcells + 2] = {};
    uint32_t productcarrystamp[maxcolumns + 1] = {};
    uint32_t rowcolumnclean[maxcells][maxcells + 1] = {};
    uint32_t productcolumnclean[maxcolumns] = {};
    uint32_t rowchainclean[maxcells] = {};
    uint32_t rowpairclean[maxcells][maxcells] = {};  // rows k < l followed together

    int RowLength(int row) const {
        if (row == multiplicandrow) return n;
        if (row == multiplierrow) return m;
        if (row == productrow) return c;
        return partiallength[row - firstpartialrow];
    }
    int Var(int row, int place) const { return cellvar[row][place]; }
    digitset Set(int row, int place) const { return sets[static_cast<std::size_t>(cellvar[row][place])]; }
    // The multiplier digit of partial row k.
    int DigitVar(int k) const { return cellvar[multiplierrow][k]; }
    bool RowPresent(int k) const { return partials && partiallength[k] > 0; }
    // Sets a variable's digits outside the rules (a case split), keeping the stamps.
    void SetDigits(int var, digitset set) {
        sets[static_cast<std::size_t>(var)] = set;
        varstamp[static_cast<std::size_t>(var)] = ++clock;
        if (set == 0) broken = true;
    }
};

// Reads the puzzle as the layout reader left it (the cells as read, before
// the column checks wrote any digit) into a board: leading and condition
// facts are not applied yet, they are the first rules. The hidden cells the
// column checks left hidden (in the working cells) keep clear of the
// condition digit. False when the model
// holds no puzzle the board can take (a row empty or too long).
bool BuildBoard(const puzzledata& puzzle, logicboard& board);

// True when every variable has one digit left.
bool AllDecided(const logicboard& board);

// The value of a row whose cells are all decided.
int64_t RowValue(const logicboard& board, int row);

// Whether a board with every digit decided is a true multiplication in
// every row (lengths, letters all different included).
bool CheckDecided(const logicboard& board);
