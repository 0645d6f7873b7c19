// The Solve and Abort commands: one press of Solve reads, checks, prepares
// and searches, then reports the outcome and the time in the result pane.
#include "shell/solve.h"

#include <memory>
#include <new>
#include <string>

#include "core/appstate.h"
#include "core/texts.h"
#include "shell/preparesolve.h"
#include "shell/processor.h"
#include "shell/view.h"
#include "solver/search.h"
#include "solver/solutions.h"

namespace {

// Keeps `app.solving` true for exactly the span of one solve, even when an
// unexpected error leaves the command early.
struct solvingspan {
    solvingspan() { app.solving = true; }
    ~solvingspan() { app.solving = false; }
    solvingspan(const solvingspan&) = delete;
    solvingspan& operator=(const solvingspan&) = delete;
};

constexpr std::size_t emergencyreserve = 8u << 20;
std::unique_ptr<char[]> memoryreserve;

// No record can be added, because the list has reached its limit or memory
// ran out: the solve ends in order with what was found. Memory the search
// left taken (the allocator keeps some of what its threads used) must not
// leave the next command without room, so the list gives back its last
// records where the limits say so.
void EndWithListCut() {
    MakeRoomAfterCut();
    AppendResult(msglistcut);
    app.solutioncount = static_cast<int32_t>(SolutionTotal());
}

// The search on the prepared puzzle. Abort, a full solution list and
// exhausted memory end it in order, with the solutions found so far.
solveend Search() {
    // Held while the search runs and let go when memory runs out anyway, so
    // that the end of the solve has room to report and redraw.
    memoryreserve.reset(new (std::nothrow) char[emergencyreserve]);  // left untouched: it costs address space only
    solveend end = solveend::searched;
    try {
        SearchDigits();
    } catch (const abortsignal& signal) {
        AppendResult(signal.message);
        end = solveend::aborted;
    } catch (const solutionlistfull&) {
        EndWithListCut();
    } catch (const std::bad_alloc&) {
        memoryreserve.reset();
        EndWithListCut();
    }
    memoryreserve.reset();
    return end;
}

// Reading, checks, preparation and search. Returns where the solve ended;
// every path leaves the completion to the caller.
solveend ReadCheckAndSearch() {
    windowlayer& window = *app.window;
    const preparation prepared = PrepareSolve();
    if (prepared == preparation::layout) return solveend::layout;
    if (prepared == preparation::columns) {
        AppendResult(app.puzzle.columnerrors);
        return solveend::columns;
    }
    // The mask count is shown once the columns agree, also when the letters
    // then conflict.
    window.SetText(memo::Memo7, std::to_string(app.puzzle.maskcount));
    if (prepared == preparation::letters) return solveend::letters;

    window.SetBusyCursor(true);
    window.ShowProgress(true);
    // Draws the disabled commands and the bar before the search takes over.
    window.ProcessEvents();
    return Search();
}

// Every path of a solve ends here: timing, commands, sound, outcome.
void CompleteSolve() {
    windowlayer& window = *app.window;
    uint32_t elapsed = app.platform.tickcount() - app.starttick;  // modulo 2^32 survives a wrap
    app.timingline = std::string(msgtimingprefix) + SecondsText(elapsed) + msgseconds + "(" +
                     ProcessorReport() + ")";

    window.ShowProgress(false);
    // Solve through the report in form order; the analyses only with several solutions.
    for (int number = NumberOf(solvebutton); number <= NumberOf(reportbutton); ++number)
        window.SetButtonEnabled(ButtonNumber(number), true);
    window.SetButtonEnabled(abortbutton, false);
    window.SetBusyCursor(false);
    if (window.RadioItem(radiogroup::RadioGroup1) == 0) app.platform.alertsound();
    window.SetProgressPosition(0);

    if (app.solutioncount == 0) {
        AppendResult(msgnosolution);
        AppendResult(app.timingline);
        return;
    }
    if (app.solutioncount == 1)
        AppendResult(msgunique);
    else
        AppendResult(std::to_string(app.solutioncount) + msgsolutioncount);
    AppendResult(app.timingline);
    app.currentsolution = 0;
    if (app.solutioncount >= 2) window.SetButtonEnabled(analysebutton, true);
    ShowSolution();
}

}  // namespace

std::string SecondsText(uint32_t milliseconds) {
    std::string text = std::to_string(milliseconds / 1000);
    uint32_t fraction = milliseconds % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);  // three digits
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

void ResetSolveState() {
    windowlayer& window = *app.window;
    // Every command but Abort waits for the solve to end.
    for (int number = NumberOf(solvebutton); number <= NumberOf(analysebutton); ++number)
        window.SetButtonEnabled(ButtonNumber(number), false);
    window.SetButtonEnabled(abortbutton, true);
    window.Clear(memo::Memo2);
    window.Clear(memo::Memo3);
    window.Clear(memo::Memo5);
    window.Clear(memo::Memo8);
    ResetSolverState();
    MeasureSolutionMemory();
}

solveend SolveProblem() {
    solvingspan span;
    ResetSolveState();
    AppendResult(app.platform.datetimetext() + msgstarted);
    app.starttick = app.platform.tickcount();
    solveend end = solveend::searched;
    try {
        end = ReadCheckAndSearch();
    } catch (const std::bad_alloc&) {
        // Out of memory before or after the search: what was found stays.
        EndWithListCut();
    } catch (...) {
        CompleteSolve();  // the window is idle again before the error is shown
        throw;
    }
    CompleteSolve();
    return end;
}

void Button1Click() { SolveProblem(); }

void Button12Click() {
    app.abortrequested = true;
    app.window->SetButtonEnabled(abortbutton, false);
}
