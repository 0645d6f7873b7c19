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
// kinds whose column search the estimates misjudge by thousands of times,
// and which the propagation search takes in its stride.
bool EstimateUnsure();

// Where the column search is chosen, it races the propagation search
// (solver/search.cpp): the first turns' lengths in milliseconds, and how
// much longer each engine's turns grow every round. Where the estimate is
// sure, the column search goes first with twice the time its estimate gives
// it (at least 10 ms) and twice that every round, and the propagation
// search then has as long and four times that every round. Where it is
// unsure, the propagation search has had a turn of its own before the
// estimate (unsurefirstturn) and the estimate is not made: the column search
// plans in its own turns, which end a plan that runs long. It has 5 ms and
// twice that every round, the propagation search, the likely winner, 40 ms
// and four times that: its turns go on where they stopped, so that only the
// column search's lost turns cost it the turns before.
struct racestart {
    uint32_t columns, propagation;
    uint32_t columnsgrowth, propagationgrowth;
};
racestart RaceStart(const searchchoice& choice);
// The propagation search's turn before any estimate, where it is unsure.
constexpr uint32_t unsurefirstturn = 10;
