// The puzzle model: the rows of the written-out long multiplication and the
// tables that tie mask letters to digits. One instance lives in the process
// state (core/appstate.h); every solve reuses it.
#pragma once

#include <cstdint>
#include <string>

#include "puzzle/digitbytes.h"

constexpr int maxcells = 18;       // cells of one row
constexpr int rowcount = 21;       // multiplicand, multiplier, 18 partial rows, product
constexpr int maxtypedbytes = 37;  // CP932 bytes kept of a row as typed
constexpr int maxmasks = 10;       // mask letters A..J

// Row indices in `puzzledata::rows`.
constexpr int multiplicandrow = 0;
constexpr int multiplierrow = 1;
constexpr int firstpartialrow = 2;  // partial row k is rows[firstpartialrow + k]
constexpr int productrow = 20;

struct puzzlerow {
    char cells[maxcells + 1] = {};         // working cells, zero-terminated
    char readcells[maxcells + 1] = {};     // cells exactly as read
    char typed[maxtypedbytes + 1] = {};    // the line as typed, trimmed
    int32_t length = 0;                    // cells in the row (may exceed 18 before the checks)
    int64_t value = 0;
    int64_t maxvalue = 0;
    int64_t minvalue = 0;
    int32_t cellbounds[maxcells][2] = {};  // per cell: [0] highest digit, [1] lowest digit
};

struct puzzledata {
    puzzlerow rows[rowcount];
    int32_t linecount = 0;
    bool haspartials = false;
    int32_t maskcount = 0;
    int32_t conditiondigit = -1;  // digit forbidden in `*` cells, -1 for none
    char conditionchar = 0;       // the same as a character, 0 for none
    int32_t letterdigit[maxmasks] = {};  // digit bound to letter A+i, -1 when free
    int32_t digitused[10] = {};          // 1 when a letter holds the digit, -1 when free
    int64_t productvalue = 0;
    std::string columnerrors;

    puzzlerow& partial(int k) { return rows[firstpartialrow + k]; }
    const puzzlerow& partial(int k) const { return rows[firstpartialrow + k]; }
};

inline bool IsDigitCell(char c) { return c >= '0' && c <= '9'; }
inline bool IsLetterCell(char c) { return c >= 'A' && c < 'A' + maxmasks; }

// The `count` low decimal digits of a value that is not negative, units
// first. Unsigned, dividing by 10 compiles to a multiplication; but a
// division per digit is a chain of them, each waiting for the last, so a
// value of four to eight digits (a multiplier, which the column search
// reads for every candidate) is read all at once as digit bytes.
inline void ReadLowDigits(int64_t value, int count, int* digits) {
    uint64_t v = static_cast<uint64_t>(value);
    if (count > 3 && count <= 8 && v < 100000000) {
        const uint64_t bytes = EightDigitBytes(v);
        for (int i = 0; i < count; ++i) digits[i] = static_cast<int>(bytes >> (8 * i) & 0xF);
        return;
    }
    for (int i = 0; i < count; ++i, v /= 10) digits[i] = static_cast<int>(v % 10);
}

// Copies text into a fixed zero-terminated field, cutting it to the field's
// capacity so that no row is ever written past its storage.
template <std::size_t N>
void StoreField(char (&field)[N], const std::string& text) {
    std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    text.copy(field, n);
    field[n] = 0;
}
