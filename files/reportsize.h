// How large the result report of the last solve will be, near enough to warn
// before writing one of hundreds of megabytes.
#pragma once

#include <cstdint>

// The bytes of the report's solution blocks and mask keys (the rest is a
// few hundred bytes); every partial row counted, so a little over.
std::uint64_t ReportSizeEstimate();

// A report larger than this is written only after a question.
constexpr std::uint64_t largereportbytes = 100'000'000;
