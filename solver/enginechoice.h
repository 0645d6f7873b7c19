// Which engine SearchDigits runs for the prepared puzzle.
#pragma once

#include <cstdint>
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

// Where the column search is chosen, it races the units-first search
// (solver/search.cpp): the first turns' lengths in milliseconds. The column
// search goes first with twice the time its estimate gives it, or 10 ms
// where masks, a condition digit or a multiplier longer than the
// multiplicand make its estimate unsure; the units-first search then has as
// long, or 40 ms on those kinds. The turns grow twice as long every round,
// four times on those kinds, where the units-first search is the likely
// winner and each turn it loses costs it the turns before.
struct racestart {
    uint32_t columns, unitsfirst;
    uint32_t growth;
};
racestart RaceStart(const searchchoice& choice);
