// Start-up of the main window and the commands that belong to no other part:
// Clear, Quit, the menu and the About box.
#include "shell/commands.h"

#include "core/appstate.h"
#include "solver/solutions.h"

namespace {

constexpr memo allmemos[] = {memo::Memo1, memo::Memo2, memo::Memo3, memo::Memo4,
                             memo::Memo5, memo::Memo6, memo::Memo7, memo::Memo8};

void ClearAllMemos() {
    for (memo m : allmemos) app.window->Clear(m);
}

void SelectFirstRadioItems() {
    app.window->SetRadioItem(radiogroup::RadioGroup1, 0);
    app.window->SetRadioItem(radiogroup::RadioGroup2, 0);
}

}  // namespace

// The window's start state. `tenpowers` is filled by ResetAppState, which
// every front end runs before the window is created.
void FormCreate() {
    windowlayer& window = *app.window;
    ClearAllMemos();
    for (button b : {button::Button1, button::Button2, button::Button3, button::Button8, button::Button9})
        window.SetButtonEnabled(b, true);
    for (button b : {button::Button4, button::Button5, button::Button6, button::Button7, reportbutton, analysebutton,
                     abortbutton})
        window.SetButtonEnabled(b, false);
    window.ShowProgress(false);
    SelectFirstRadioItems();
}

void Button2Click() {
    ClearAllMemos();
    SelectFirstRadioItems();
    app.window->Focus(memo::Memo1);
    app.window->SetButtonEnabled(reportbutton, false);
    app.window->SetButtonEnabled(analysebutton, false);
}

void Button3Click() {
    ClearSolutions();
    app.window->CloseMainWindow();
}

// The menu stays live during a solve: a running search is told to stop at
// its next step before the window goes.
void Exit1Click() {
    if (app.solving) app.closerequested = true;
    app.window->CloseMainWindow();
}

void Hekp1Click() { app.window->ShowHelpContents(helpfilename); }

void N1Click() { app.window->ShowAboutBox(); }
