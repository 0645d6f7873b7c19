#pragma once

void AnalyseDigitReveal();
