// Search preparation: digit bounds and value ranges, and the letters the column checks decided.
#pragma once

void PrepareSearch();
int BindGivenLetters();  // 0, or 1 on a conflict
