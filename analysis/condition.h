#pragma once

void AnalyseCondition();
void Button11Click();  // both analyses, then the result pane back to its first line
