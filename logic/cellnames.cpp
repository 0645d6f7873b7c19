// logic/cellnames.cpp: the names of cells and digit sets in the sentences.
#include "logic/cellnames.h"

#include "logic/logictexts.h"

// Builds the wording for cells, carries, digit sets and ranges that the solving steps put into
// their sentences. Cell and carry names are assembled from a row name and a place name, so a
// change to either shows up in both. Nothing here alters the board. Places count from 0 at the
// units; past the 18 named ones a plain 1-based number stands in, so place 18 reads "19".
std::string PlaceName(int place) {
    static const char* const names[] = {txtplace0,  txtplace1,  txtplace2,  txtplace3,  txtplace4,  txtplace5,
                                        txtplace6,  txtplace7,  txtplace8,  txtplace9,  txtplace10, txtplace11,
                                        txtplace12, txtplace13, txtplace14, txtplace15, txtplace16, txtplace17};
    if (place >= 0 && place < 18) return names[place];
    return std::to_string(place + 1);
}

std::string RowName(int row) {
    if (row == multiplicandrow) return txtmultiplicand;
    if (row == multiplierrow) return txtmultiplier;
    if (row == productrow) return txtproduct;
    // The three fixed rows are ruled out above, so firstpartialrow itself gives 1 and the next row
    // 2.
    return std::to_string(row - firstpartialrow + 1) + txtpartialrow;
}

std::string CellName(int row, int place) { return RowName(row) + txtof + PlaceName(place); }

std::string VarName(const logicboard& b, int var) {
    const logicvar& v = b.vars[static_cast<std::size_t>(var)];
    if (v.kind == varkind::letter) return std::string(txtletter) + v.letter;
    return CellName(v.cell.row, v.cell.place);
}

std::string CarryName(int k, int column) {
    // A negative k means the product row, the same convention the column rules use for carries.
    return (k < 0 ? RowName(productrow) : RowName(firstpartialrow + k)) + txtof + PlaceName(column) + txtcarryinto;
}

std::string DigitsText(digitset set) {
    std::string text;
    const int count = DigitCount(set);
    // A full set of ten is kept out because its list of missing digits would be empty. With 0 and
    // 5 gone, count is 8 and just those two are named.
    if (count >= 7 && count < 10) {
        // Most digits left: name the few that are out.
        for (int v = 0; v <= 9; ++v) {
            if (HasDigit(set, v)) continue;
            if (!text.empty()) text += txtlist;
            text += static_cast<char>('0' + v);
        }
        return text + txtexcept;
    }
    int written = 0;
    for (int v = 0; v <= 9; ++v) {
        if (!HasDigit(set, v)) continue;
        if (written > 0) text += count == 2 ? txtor : txtlist;
        text += static_cast<char>('0' + v);
        ++written;
    }
    if (count > 2) text += txtoneof;
    return text;
}

// Unlike DigitsText, this lists the digits present however many there are.
std::string DigitList(digitset set) {
    std::string text;
    for (int v = 0; v <= 9; ++v) {
        if (!HasDigit(set, v)) continue;
        if (!text.empty()) text += txtlist;
        text += static_cast<char>('0' + v);
    }
    return text;
}

std::string RangeText(int64_t lo, int64_t hi) {
    if (lo == hi) return std::to_string(lo);
    return std::to_string(lo) + txtrange + std::to_string(hi);
}
