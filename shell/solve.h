#pragma once

void ResetSolveState();
void Button1Click();   // Solve
void Button12Click();  // Abort
