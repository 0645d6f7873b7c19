// The rules a person uses on a written multiplication, each applied to every
// place it fits. Every rule narrows only through the step writer and returns
// whether it narrowed anything; each keeps every digit that some true
// multiplication fitting the board's sets could use (its soundness argument
// stands at its definition).
#pragma once

#include "logic/steps.h"

// Facts of the puzzle itself (logic/givenrules.cpp).
bool LeadingDigitRule(stepwriter& w);
bool ConditionDigitRule(stepwriter& w);

// Columns of the multiplications and of the addition (logic/columnrules.cpp).
bool UnitsColumnRule(stepwriter& w);
bool RowDigitRule(stepwriter& w);
bool ProductColumnRule(stepwriter& w);
bool ThreeLineColumnRule(stepwriter& w);

// A partial row followed digit by digit with exact carries (logic/rowchainrule.cpp).
bool RowChainRule(stepwriter& w);
// Two partial rows of one multiplicand followed together (logic/rowpairrule.cpp).
bool RowPairRule(stepwriter& w);

// Whole rows (logic/rowrules.cpp).
bool ZeroDigitRule(stepwriter& w);
bool OneDigitRule(stepwriter& w);
bool EqualRowsRule(stepwriter& w);

// Value ranges and division (logic/boundrules.cpp).
bool BoundsRule(stepwriter& w);

// Mask letters (logic/letterrules.cpp).
bool LettersRule(stepwriter& w);

// Remainders (logic/residuerules.cpp).
bool NinesRule(stepwriter& w);
bool ElevensRule(stepwriter& w);
