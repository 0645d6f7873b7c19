// The multiplier order: the heap's tie rules decide which of several equally
// scored digits is placed first, and with it the numbering of solutions.
#include <vector>

#include "solver/order.h"
#include "support/fixture.h"
#include "support/solvechain.h"

namespace {

std::vector<int> DrainQueue() {
    std::vector<int> order;
    while (!QueueEmpty()) {
        order.push_back(TopQueue().index);
        PopQueue();
    }
    return order;
}

std::vector<int> Order(int m) { return {app.multiplierorder, app.multiplierorder + m}; }

struct ordercase {
    const char* why;
    std::vector<int> scores;  // by k = 0 upward
    std::vector<int> order;
};

// The all-equal rows are the orders of every puzzle without partial rows.
const ordercase kOrders[] = {
    {"equal, 1", {0}, {0}},
    {"equal, 2", {0, 0}, {0, 1}},
    {"equal, 3", {0, 0, 0}, {0, 1, 2}},
    {"equal, 4", {0, 0, 0, 0}, {0, 2, 1, 3}},
    {"equal, 5", {0, 0, 0, 0, 0}, {0, 2, 4, 1, 3}},
    {"equal, 6", std::vector<int>(6, 0), {0, 2, 5, 4, 1, 3}},
    {"equal, 7", std::vector<int>(7, 0), {0, 2, 5, 6, 4, 1, 3}},
    {"equal, 8", std::vector<int>(8, 0), {0, 2, 6, 5, 7, 4, 1, 3}},
    {"equal, 18", std::vector<int>(18, 7), {0, 2, 6, 14, 17, 16, 13, 15, 12, 11, 10, 9, 8, 5, 7, 4, 1, 3}},
    {"one shown digit", {0, 1000, 0, 0}, {1, 2, 0, 3}},
    {"ties around a low score", {12, 12, 3, 12}, {0, 1, 3, 2}},
    {"ascending scores", {1, 2, 3, 4}, {3, 2, 1, 0}},
};

}  // namespace

using MultiplierOrder = KelvatroTest;

TEST_F(MultiplierOrder, HeapOrdersByScoreWithItsTieRules) {
    for (const auto& c : kOrders) {
        SCOPED_TRACE(c.why);
        app.orderqueue.clear();
        for (int k = 0; k < static_cast<int>(c.scores.size()); ++k) PushQueue(datapair{k, c.scores[k]});
        EXPECT_EQ(DrainQueue(), c.order);
    }
}

TEST_F(MultiplierOrder, WithoutPartialRowsEveryDigitScoresAlike) {
    // Partial rows of an earlier puzzle must not count.
    FillPuzzle({"***", "*5*1", {"***", "5***", "***", "***"}, "******"});
    for (int m = 1; m <= 8; ++m) {
        SCOPED_TRACE(m);
        FillPuzzle({"***", std::string(m, '*'), {}, std::string(3 + m, '*')});
        OrderMultiplierDigits();
        EXPECT_EQ(Order(m), kOrders[m - 1].order);
        EXPECT_TRUE(app.orderqueue.empty());
    }
}

TEST_F(MultiplierOrder, ScoresFavourShownMultiplierDigitsThenShownRowCells) {
    struct scorecase {
        const char* why;
        puzzlecells puzzle;
        std::vector<int> order;
    };
    const scorecase cases[] = {
        // Digit k = 1 stands at text position 2.
        {"shown digit first", {"***", "**5*", {"***", "***", "***", "***"}, "******"}, {1, 2, 0, 3}},
        // Scores 12, 12, 3, 12: a digit and two letters, three letters.
        {"row cells", {"***", "****", {"1AB", "1AB", "ABC", "1AB"}, "******"}, {0, 1, 3, 2}},
        // A shown digit over a hidden row (1000) outranks a letter over a fully shown row (180).
        {"shown digit beats a full row", {"99999999999999999", "1A", {"99999999999999999", "*****************"}, "******************"}, {1, 0}},
        // A zero digit and an all-hidden row both score 0.
        {"zero digit ties with hidden row", {"***", "*0*", {"***", "", "***"}, "*****"}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FillPuzzle(c.puzzle);
        OrderMultiplierDigits();
        EXPECT_EQ(Order(static_cast<int>(c.order.size())), c.order);
    }
}
