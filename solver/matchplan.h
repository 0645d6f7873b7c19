// The match plan: how one search matches the rows without mask letters.
#pragma once

#include <cstdint>

#include "puzzle/digitbytes.h"
#include "puzzle/puzzledata.h"

// How the rows without mask letters are matched during one search, when no
// condition is set: only their shown digits can reject a value, so only those
// are looked at. Built at the start of a search and dropped at its end.
struct matchplan {
    bool ready = false;
    bool quick[rowcount] = {};                 // the row has only shown digits and `*`
    // Its shown digits. Up to `fewdigits` digits of a value are read by a
    // division each, so a row that shows that few keeps them by place value
    // and digit, units end first; more are read at once as digit bytes.
    static constexpr int fewdigits = 3;
    int8_t shown[rowcount] = {};
    int64_t place[rowcount][fewdigits] = {};
    int8_t digit[rowcount][fewdigits] = {};
    shownbytes bytes[rowcount];
    // The digits each of the multiplicand's cells (from the left) takes, so
    // that a candidate is tested without the cell rules; a letter's cell
    // takes every digit here and binds by the cell rules, in `lettercell`
    // order (from the left, as the plain search binds them).
    bool multiplicandfixed = false;
    uint16_t multiplicanddigits[maxcells] = {};
    int8_t lettercells = 0;
    int8_t lettercell[maxcells] = {};
    // Of those cells, the ones that do not take every digit (counted from
    // the units), and the bounds that the leading cell's digits make.
    int8_t restrictedcells = 0;
    int8_t restrictedcell[maxcells] = {};
    int64_t multiplicandleast = 0, multiplicandmost = -1;
    // No letter outside the multiplicand and no condition: none of the
    // multiplier's tests binds anything, so each multiplier digit is tested
    // against the digits its cell takes and its partial product against
    // fixed bounds (its row's length, and its range where the cell is
    // hidden) and shown digits.
    bool multiplierletterless = false;
    // And none in the multiplicand either: no replay binds anything.
    bool letterless = false;
    uint16_t multiplierdigits[maxcells] = {};   // digit k, from the right
    int64_t partialleast[maxcells] = {}, partialmost[maxcells] = {};
    int64_t productleast = 0, productmost = -1;
};
