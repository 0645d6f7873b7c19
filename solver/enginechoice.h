// Which engine SearchDigits runs for the prepared puzzle.
#pragma once

// Which engine SearchDigits runs: chosen per puzzle before the search, or
// forced (the plain search is the reference the column search is tested against).
enum class searchengine { chosen, plain, columns };


// How many multiplicands the plain search's phase 1 walks, times the
// multipliers it tries for each when there are no partial rows to narrow
// them: a measure of its running time.
double PlainSearchWork();

// The plain search when its walk is short (it is the fastest there, also
// with very many solutions), otherwise the column search.
searchengine ChooseSearchEngine();
