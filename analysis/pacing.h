// The pace of a long analysis over the solution list: every so many
// solutions the window handles its events, so that the progress bar moves
// and Abort reaches it; a stop unwinds the analysis by the abort signal.
#pragma once

#include <cstddef>

// Solutions walked between two looks at the window.
constexpr std::size_t analysisstride = 1 << 16;

// Called with the solutions walked so far: at every stride, steps the bar to
// done of total and handles the window's events; raises the abort signal
// ("中止されました！") when Abort was pressed or the window is closing.
void PaceAnalysis(std::size_t done, std::size_t total);

// While both analyses run: only Abort is offered, the busy cursor and the
// progress bar are shown, and Abort's flag starts cleared; all as it was
// afterwards.
class analysisscope {
public:
    analysisscope();
    ~analysisscope();
    analysisscope(const analysisscope&) = delete;
    analysisscope& operator=(const analysisscope&) = delete;

private:
    bool enabled_[13] = {};
};
