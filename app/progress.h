// The search's progress on a terminal. The window's bar wraps around as the
// search passes its checkpoints; a percentage would run 96% -> 2% over and
// over, so the terminal shows a marker that moves one cell per checkpoint,
// the solutions recorded so far and the time since the search began.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct headlesswindow;

// One status line: "[     ====           ] 1234 solutions  5.2 s".
// `steps` counts the checkpoints passed; the marker bounces along the track.
std::string ProgressText(std::int64_t steps, std::int64_t solutions, double seconds);

// Draws the line on standard error, only once a search has run half a second
// and at most ten times a second, and erases it when the search ends.
class progressline {
public:
    explicit progressline(headlesswindow& window) : window_(window) {}
    void Update();  // after a progress change or an event pump
    void Erase();

private:
    headlesswindow& window_;
    std::optional<std::chrono::steady_clock::time_point> shownsince_;
    std::chrono::steady_clock::time_point lastdraw_;
    int lastposition_ = 0;
    std::int64_t steps_ = 0;
    std::size_t drawnwidth_ = 0;
};
