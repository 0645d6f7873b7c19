// The search's progress on a terminal. The window's bar wraps around as the
// search passes its checkpoints; a percentage would run 96% -> 2% over and
// over, so the terminal shows a marker that moves while checkpoints pass,
// the solutions recorded so far and the time since the search began.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct headlesswindow;

// One status line: "[     ====           ] 1234 solutions  5.2 s". The
// marker bounces along the track, one cell per move.
std::string ProgressText(std::int64_t moves, std::int64_t solutions, double seconds);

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
    std::int64_t steps_ = 0;       // checkpoints passed
    std::int64_t drawnsteps_ = 0;  // ... when the line was last drawn
    std::int64_t phase_ = 0;       // the marker's moves
    std::size_t drawnwidth_ = 0;
};
