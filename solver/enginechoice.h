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
// Masks, a condition digit or a multiplier longer than the multiplicand:
// kinds the units-first search suits.
bool UnitsFirstSuits();

// Where the column search is chosen, it races the units-first search
// (solver/search.cpp): the first turns' lengths in milliseconds, and how
// much longer each engine's turns grow every round. The column search goes
// first with twice the time its estimate gives it, and the units-first
// search then has as long, both twice as long every round. Where masks, a
// condition digit or a multiplier longer than the multiplicand make the
// estimate unsure, the column search has 5 ms and twice that every round,
// the units-first search, the likely winner, 10 ms and four times that:
// each turn it loses costs it the turns before.
struct racestart {
    uint32_t columns, unitsfirst;
    uint32_t columnsgrowth, unitsfirstgrowth;
};
racestart RaceStart(const searchchoice& choice);
