// The prefix search: the plain search with its phase 1 cut short. The
// multiplicand is decided from the left as there, but a prefix whose range of
// multiplicands cannot meet the rows' ranges is not walked further; each
// complete multiplicand goes through the plain search's own phase 2. It finds,
// numbers and aborts exactly as the plain search does; it only skips branches
// that hold no solution.
#pragma once

void SearchByPrefixes();
