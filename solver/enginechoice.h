// Which engine SearchDigits runs for the prepared puzzle.
#pragma once

#include <optional>

#include "solver/columnsearch.h"
#include "solver/searchengine.h"

// How many multiplicands the plain search's phase 1 walks, times the
// multipliers it tries for each when there are no partial rows to narrow
// them: a measure of its running time.
double PlainSearchWork();

// The plain search when its walk is short (it is the fastest there, also
// with very many solutions) or cheaper than the column search's estimated
// steps, otherwise the column search.
searchengine ChooseSearchEngine();

// The same with the column search's plan, when the choice made one: the
// search then runs on it instead of planning again.
struct searchchoice {
    searchengine engine;
    std::optional<columnplan> plan;
};
searchchoice ChooseSearch();
