// The multiplier-order queue's entries and their order.
#pragma once

#include <cstdint>

// One entry of the multiplier-order queue: a multiplier digit index and its score.
struct datapair {
    int32_t index = 0;
    int32_t score = 0;
};

// Queue ordering: a ranks below b when its score is lower; the index takes no part.
struct dataComparison {
    bool operator()(const datapair& a, const datapair& b) const { return a.score < b.score; }
};
