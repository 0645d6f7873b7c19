// Which engine SearchDigits runs for the prepared puzzle.
#pragma once

#include <cstdint>
#include <optional>

#include "solver/columnsearch.h"
#include "solver/searchengine.h"

// The plain search's walk ends within a millisecond or so: it runs without
// weighing any other engine.
bool PlainWalkIsShort();

// The steps the units-first search is given to finish a puzzle before the
// other engines are weighed: a few milliseconds.
constexpr uint64_t unitsfirsttrial = uint64_t{1} << 16;

// Masks, a condition digit or a multiplier longer than the multiplicand:
// the kinds whose column search the estimates misjudge, and which the
// units-first search takes in its stride (solver/unitsfirst.h).
bool UnitsFirstSuits();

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
