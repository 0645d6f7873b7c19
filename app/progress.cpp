// The terminal's status line for a running search.
#include "app/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "app/solvetexts.h"
#include "app/terminal.h"
#include "core/appstate.h"
#include "core/fillin.h"
#include "shell/headless.h"

namespace {

constexpr int trackwidth = 20;
constexpr int markerwidth = 4;

}  // namespace

std::string ProgressText(std::int64_t moves, std::int64_t solutions, double seconds) {
    constexpr int travel = trackwidth - markerwidth;  // cells the marker can move
    const int phase = static_cast<int>(moves % (2 * travel));
    const int at = phase <= travel ? phase : 2 * travel - phase;
    std::string track(trackwidth, ' ');
    track.replace(static_cast<std::size_t>(at), markerwidth, markerwidth, '=');
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", seconds);
    return "[" + track + FillIn(Say(solutions == 1 ? statusonesolution : statussolutions), {std::to_string(solutions), time});
}

void progressline::Update() {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (!window_.progressvisible) {
        Erase();
        shownsince_.reset();
        return;
    }
    if (!shownsince_) {
        shownsince_ = now;
        lastposition_ = window_.progressposition;
        steps_ = 0;
    }
    // Count the checkpoints passed since the last look; a wrap to the
    // minimum is one step like any other.
    const int span = std::max(window_.progressmax - window_.progressmin + 1, 1);
    const int moved = ((window_.progressposition - lastposition_) % span + span) % span;
    steps_ += moved / std::max(window_.progressstep, 1) + (moved % std::max(window_.progressstep, 1) != 0);
    lastposition_ = window_.progressposition;

    if (now - *shownsince_ < milliseconds(500)) return;
    if (drawnwidth_ > 0 && now - lastdraw_ < milliseconds(100)) return;
    // The marker moves one cell per redraw while checkpoints pass, and
    // stands still while none does.
    if (steps_ != drawnsteps_) ++phase_;
    drawnsteps_ = steps_;
    const double seconds = duration<double>(now - *shownsince_).count();
    std::string text = ProgressText(phase_, app.solutioncount, seconds);
    const std::size_t width = text.size();
    if (width < drawnwidth_) text.append(drawnwidth_ - width, ' ');  // cover a longer line drawn before
    std::fprintf(stderr, "\r%s", text.c_str());
    std::fflush(stderr);
    drawnwidth_ = std::max(drawnwidth_, width);
    lastdraw_ = now;
}

void progressline::Erase() {
    if (drawnwidth_ == 0) return;
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(drawnwidth_), "");
    std::fflush(stderr);
    drawnwidth_ = 0;
}
