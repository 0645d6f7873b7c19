// Which engine SearchDigits runs, as the process state holds it.
#pragma once

// Chosen per puzzle before the search, or forced (the plain search is the
// reference the column search is tested against). `columnsbranching` is the
// column search with its columns choosing the multiplier's digits also where
// partial rows are shown, which its plan takes only for puzzles too big for
// the tests to compare. `unitsfirst` is the search that decides both factors'
// digits column by column from the units up (solver/unitsfirst.h); `propagation`
// narrows every digit's values by the multiplication's equations and splits
// the factor digit with the fewest (solver/propagation.h).
enum class searchengine { chosen, plain, columns, columnsbranching, unitsfirst, propagation };
