// Cells, rows and digits named as a person names them in a written
// multiplication (CP932): "2段目の部分積の一の位", "文字A", "0か5".
#pragma once

#include <string>

#include "logic/board.h"

std::string PlaceName(int place);
std::string RowName(int row);
std::string CellName(int row, int place);
// A letter by its letter, any other variable by its cell.
std::string VarName(const logicboard& board, int var);
std::string CarryName(int k, int column);
// "5", "0か5", "2・3・4のどれか"; "" for no digit.
std::string DigitsText(digitset set);
std::string RangeText(int64_t lo, int64_t hi);
// "1・2・5": the digits listed.
std::string DigitList(digitset set);
