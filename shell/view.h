// The solution view: the shown solution as a worked multiplication, and the browse commands.
#pragma once

void ShowSolution();
void Button4Click();  // first
void Button5Click();  // previous
void Button6Click();  // next
void Button7Click();  // last
