// The processor report that follows the elapsed time of a solve.
#pragma once

#include <string>

// The processor's clock in MHz, measured over one second; or the text saying
// it cannot be measured, or that the user asked to skip it.
std::string ProcessorReport();
