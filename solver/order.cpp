// solver/order.cpp: ranks the multiplier digits so that the digits that show
// the most are placed first. The ranking runs through a binary heap of
// `datapair` over app.orderqueue. Its exact sift rules decide the order among
// equal scores, and with it the numbering of the solutions, so the heap is
// written out here rather than taken from a library whose tie order is not
// ours to fix.
#include "solver/order.h"

#include <utility>

#include "shell/appstate.h"

namespace {

std::vector<datapair>& Heap() { return app.orderqueue; }

// Moves x up from `hole` while its parent scores lower; an equal score stops it.
void SiftUp(std::size_t hole, datapair x) {
    auto& heap = Heap();
    const dataComparison lower;
    while (hole > 0) {
        std::size_t parent = (hole - 1) / 2;
        if (!lower(heap[parent], x)) break;
        heap[hole] = heap[parent];
        hole = parent;
    }
    heap[hole] = x;
}

}  // namespace

void PushQueue(datapair entry) {
    Heap().push_back(entry);
    SiftUp(Heap().size() - 1, entry);
}

datapair TopQueue() { return Heap().front(); }

bool QueueEmpty() { return Heap().empty(); }

// Takes the last entry out, walks the hole from the top down to a leaf along
// the higher child (the right one on equal scores), then lets the last entry
// climb back from there.
void PopQueue() {
    auto& heap = Heap();
    if (heap.size() <= 1) {
        heap.clear();
        return;
    }
    datapair x = heap.back();
    heap.pop_back();
    const std::size_t len = heap.size();
    const dataComparison lower;
    std::size_t hole = 0;
    while (2 * hole + 2 < len) {
        std::size_t child = 2 * hole + 2;
        if (lower(heap[child], heap[child - 1])) --child;
        heap[hole] = heap[child];
        hole = child;
    }
    if (2 * hole + 2 == len) {
        heap[hole] = heap[2 * hole + 1];
        hole = 2 * hole + 1;
    }
    SiftUp(hole, x);
}

namespace {

// A shown multiplier digit counts most; then what its partial row shows.
int32_t DigitScore(int k) {
    const puzzledata& p = app.puzzle;
    const puzzlerow& partial = p.partial(k);
    if (!p.haspartials || partial.length <= 0) return 0;
    const puzzlerow& multiplier = p.rows[multiplierrow];
    int32_t score = 0;
    char c = multiplier.cells[multiplier.length - 1 - k];
    if (c >= '1' && c <= '9') score += 1000;
    else if (IsLetterCell(c)) score += 10;
    for (int j = 0; j < partial.length && j < maxcells; ++j) {
        if (IsDigitCell(partial.cells[j])) score += 10;
        else if (IsLetterCell(partial.cells[j])) score += 1;
    }
    return score;
}

}  // namespace

void OrderMultiplierDigits() {
    app.orderqueue.clear();
    const int m = app.puzzle.rows[multiplierrow].length;
    for (int k = 0; k < m && k < maxcells; ++k) PushQueue(datapair{k, DigitScore(k)});
    for (int j = 0; !QueueEmpty(); ++j) {
        app.multiplierorder[j] = TopQueue().index;
        PopQueue();
    }
}
