// The multiplier order: which multiplier digit the search places first.
#pragma once

#include <cstdint>

#include "solver/datapair.h"

// The multiplier-order queue: a binary heap over app.orderqueue.
void PushQueue(datapair entry);
datapair TopQueue();
void PopQueue();
bool QueueEmpty();

void OrderMultiplierDigits();
