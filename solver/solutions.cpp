// solver/solutions.cpp: the solution list. The rows' texts, lengths and
// bounds are the same for every solution of a solve, so the list keeps them
// once (taken with the first solution) and each record only its number and
// the value of every row.
#include "solver/solutions.h"

#include <new>

void RecordSolution() {
    solutionstore& list = app.solutions;
    const puzzledata& p = app.puzzle;
    if (list.records.size() >= list.limit) throw solutionlistfull{};
    try {
        list.records.emplace_back();
    } catch (const std::bad_alloc&) {
        throw solutionlistfull{};
    }
    if (list.records.size() == 1) {
        for (int r = 0; r < rowcount; ++r) list.rows[r] = p.rows[r];
    }
    solutionvec& record = list.records.back();
    record.number = ++app.solutioncount;
    for (int r = 0; r < rowcount; ++r) record.values[r] = p.rows[r].value;
}

void ClearSolutions() {
    // Swapping with an empty list hands the memory of a large solve back.
    std::deque<solutionvec>().swap(app.solutions.records);
}

std::size_t SolutionTotal() { return app.solutions.records.size(); }

const solutionvec& SolutionAt(std::size_t position) { return app.solutions.records[position]; }

const puzzlerow& SolutionRow(int row) { return app.solutions.rows[row]; }
