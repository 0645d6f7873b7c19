#pragma once

void PrepareSearch();
int BindGivenLetters();  // 0, or 1 on a conflict
