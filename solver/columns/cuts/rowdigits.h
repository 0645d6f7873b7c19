// solver/columns/cuts/rowdigits.h: the rule of the rows' inner shown digits
// (app.columnlimits.parts: partrowdigits). It keeps this invariant: it cuts
// only multiplicands whose product or partial product M·d could not show the
// row's shown digits below its hidden ones, that is only children that the
// plain rules would reject; it narrows the multiplicands' range and drops a
// multiplier digit d only where no multiplicand left shows them.
// Inline: it runs in the column step's hot path.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/appstate.h"
#include "solver/columns/engine.h"

namespace columnengine {

// The multiplicands low + base·H, H in [hmin, hmax], whose multiple by
// `factor` shows the row's shown digits: false when there are none, else
// [hmin, hmax] narrowed to the span between the first and the last whose
// multiple could. Tested only once the multiples are spread narrowly enough
// for the digits inside the row to cut them.
inline bool FitsRowDigits(const pattern& row, int64_t factor, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax) {
    const bool digit = factor <= 9;
    const int64_t mmin = std::max(low + base * hmin, digit ? row.lowover[factor] : CeilDiv(row.low, factor));
    const int64_t mmax = std::min(low + base * hmax, digit ? row.highover[factor] : row.high / factor);
    if (mmin > mmax) return false;
    if (factor * (mmax - mmin) >= row.innerspan) return true;
    const int64_t least = LeastFitFrom(row, factor * mmin);
    if (least < 0 || least > factor * mmax) return false;
    const int64_t most = GreatestFitTo(row, factor * mmax);
    hmin = std::max(hmin, CeilDiv(CeilDiv(least, factor) - low, base));
    hmax = std::min(hmax, FloorDiv(most / factor - low, base));
    return hmin <= hmax;
}

// For each digit d in `digits`, the multiplicands whose multiple by
// settled + d·step shows the row's digits (a multiple of 0 says nothing).
// Digits with none are dropped, and [hmin, hmax] becomes the span of what
// the others left; false when no digit is left.
inline bool FitEachDigit(const pattern& row, uint16_t& digits, int64_t settled, int64_t step, int64_t low, int64_t base,
                  int64_t& hmin, int64_t& hmax) {
    rangehull hull;
    for (uint16_t rest = digits; rest != 0; rest &= static_cast<uint16_t>(rest - 1)) {
        const int d = std::countr_zero(rest);
        const int64_t factor = settled + d * step;
        int64_t from = hmin, to = hmax;
        if (factor > 0 && !FitsRowDigits(row, factor, low, base, from, to)) {
            digits &= static_cast<uint16_t>(~(1u << d));
            continue;
        }
        hull.Add(from, to);
    }
    if (digits == 0) return false;
    hmin = hull.low;
    hmax = hull.high;
    return true;
}

// The multiplier's settled digits as a number (0 at the digits still open),
// and how many are open; `open` is the last one found open.
inline int OpenMultiplierDigits(const tables& t, const level& s, int64_t& settled, int& open) {
    int count = 0;
    settled = 0;
    for (int k = t.multipliercells - 1; k >= 0; --k) {
        settled *= 10;
        if (IsSingleDigit(s.digitsleft[k])) {
            settled += std::countr_zero(s.digitsleft[k]);
        } else {
            open = k;
            ++count;
        }
    }
    return count;
}

// The product's inner digits can be tested once at most one multiplier
// digit is open.
inline bool ProductDigitsTestable(const tables& t, const level& s) {
    int64_t settled;
    int open;
    return OpenMultiplierDigits(t, s, settled, open) <= 1;
}

// The product's shown digits against the multiplicands left, once at most
// one multiplier digit is open: for each digit it may take, the multiplier
// is known; digits whose product cannot show them are dropped.
inline bool ProductDigitsMeet(const tables& t, level& s, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax) {
    int64_t settled;
    int open = -1;
    const int count = OpenMultiplierDigits(t, s, settled, open);
    if (count == 0) return settled == 0 || FitsRowDigits(t.product, settled, low, base, hmin, hmax);
    if (count > 1) return true;
    return FitEachDigit(t.product, s.digitsleft[open], settled, app.tenpowers[open], low, base, hmin, hmax);
}

// The rows' shown digits below their hidden ones, against the multiplicands
// left: the product's once at most one multiplier digit is open, and each
// partial row's for each digit d it may still take (digits that miss are
// dropped). With `everyrow` false only the rows whose digits narrowed since
// their last test are tested: the others would cut nothing new.
inline bool RowDigitsMeet(const tables& t, level& s, int64_t low, int64_t base, int64_t& hmin, int64_t& hmax,
                   bool everyrow = true) {
    // A row whose inner digits all lie in the columns decided so far has had
    // them checked there: what is left of it is its range.
    const bool productchecked = s.productknown && t.product.innerspan <= base;
    if (t.product.innerspan > 0 && !productchecked && !ProductDigitsMeet(t, s, low, base, hmin, hmax)) return false;
    if (!t.partials) return true;
    for (int k = 0; k < t.multipliercells; ++k) {
        const pattern& row = t.partial[k];
        const uint16_t mask = s.digitsleft[k];
        if (row.innerspan <= base || (mask & 1u)) continue;
        if (!everyrow && mask == s.digitstestedfor[k]) continue;
        if (HighestDigit(mask) * base * (hmax - hmin) >= row.innerspan) continue;
        if (!FitEachDigit(row, s.digitsleft[k], 0, 1, low, base, hmin, hmax)) return false;
        s.digitstestedfor[k] = s.digitsleft[k];
    }
    return true;
}

// Has some partial row lost digits since its inner digits were last tested?
inline bool RowsNarrowed(const tables& t, const level& s) {
    if (!t.partials) return false;
    for (int k = 0; k < t.multipliercells; ++k) {
        if (s.digitsleft[k] != s.digitstestedfor[k] && t.partial[k].innerspan > 0) return true;
    }
    return false;
}

// The rows' digits are all tested again only when they may cut more than
// last time: the multiplicands left spread over a quarter of the width they
// spread over then, or the product's test became possible since. In
// between, the range they left is kept in the level, and only a row whose
// digits narrowed is tested again (RowsNarrowed).
inline bool RowDigitsDue(const tables& t, const level& s, int64_t width) {
    if (s.digitstestedover == 0 || width * 4 <= s.digitstestedover) return true;
    return !s.productdigitstested && t.product.innerspan > 0 && ProductDigitsTestable(t, s);
}

}  // namespace columnengine
