// The digit-reveal analysis: which single hidden digit, once shown, would leave one solution.
#pragma once

void AnalyseDigitReveal();
