// The condition analysis (which * != d would leave one solution) and the uniqueness command that runs both analyses.
#pragma once

void AnalyseCondition();
void Button11Click();  // both analyses, then the result pane back to its first line
