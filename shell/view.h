// The solution view: the shown solution as a worked multiplication, and the browse commands.
#pragma once

#include <cstdint>

void ShowSolution();
void Button4Click();  // first
void Button5Click();  // previous
void Button6Click();  // next
void Button7Click();  // last
// The 番目 box's go-to: shows solution `number` (1 = the first) and returns
// true; out of range, or while a solve runs, nothing moves and the alert
// sound plays.
bool GoToSolution(int64_t number);
