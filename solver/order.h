#pragma once

#include "shell/appstate.h"

// The multiplier-order queue: a binary heap over app.orderqueue.
void PushQueue(datapair entry);
datapair TopQueue();
void PopQueue();
bool QueueEmpty();

void OrderMultiplierDigits();
