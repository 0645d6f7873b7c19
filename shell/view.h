#pragma once

void ShowSolution();
void Button4Click();  // first
void Button5Click();  // previous
void Button6Click();  // next
void Button7Click();  // last
