// The solution view: one solution of the list as a worked long
// multiplication in the solution pane, and the four browse commands.
#include "shell/view.h"

#include <algorithm>
#include <string>

#include "core/appstate.h"
#include "solver/maskkey.h"
#include "solver/solutions.h"

namespace {

// A negative count gives an empty string; without the clamp, the cast to an unsigned size would
// turn it into a huge length.
std::string Dashes(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), '-'); }

// With no solution or just one, all four buttons go off. With three solutions and index 0, only
// next and last are on; at index 1 all four are.
void SetBrowseButtons() {
    windowlayer& window = *app.window;
    std::size_t total = SolutionTotal();
    bool first = app.currentsolution == 0;
    // Adding one on the left avoids `total - 1`, which would wrap round on an empty list.
    bool last = app.currentsolution + 1 >= total;
    bool back = total > 1 && !first;
    bool on = total > 1 && !last;
    window.SetButtonEnabled(button::Button4, back);  // first
    window.SetButtonEnabled(button::Button5, back);  // previous
    window.SetButtonEnabled(button::Button6, on);    // next
    window.SetButtonEnabled(button::Button7, on);    // last
}

}  // namespace

// Takes its index from `app.currentsolution`, so callers check the range and set that first. It
// redraws the pane from scratch and brings the browse buttons into line with the index.
void ShowSolution() {
    windowlayer& window = *app.window;
    const solutionvec solution = SolutionAt(app.currentsolution);
    window.SetText(memo::Memo5, std::to_string(SolutionNumber(app.currentsolution)));
    window.SetText(memo::Memo8, std::to_string(app.solutioncount));

    int multiplicandlength = SolutionRow(multiplicandrow).length;
    int multiplierlength = SolutionRow(multiplierrow).length;
    int productlength = SolutionRow(productrow).length;

    window.Clear(memo::Memo2);
    window.AppendLine(memo::Memo2, std::to_string(SolutionValue(solution, multiplicandrow)));
    window.AppendLine(memo::Memo2, "X  " + std::to_string(SolutionValue(solution, multiplierrow)));
    // The 3 extra dashes cover the "X  " prefix: a 5-digit by 3-digit problem gets 8.
    window.AppendLine(memo::Memo2, Dashes(std::max(multiplicandlength, multiplierlength) + 3));
    if (app.puzzle.haspartials) {
        // Partial row p stands p places further left: p trailing blanks in a right-aligned pane.
        int partials = std::min(multiplierlength, maxcells);
        for (int p = 0; p < partials; ++p) {
            int64_t value = SolutionValue(solution, firstpartialrow + p);
            // A zero row is left out, yet p still advances: if row 1 is zero, row 2 keeps its two
            // trailing blanks.
            if (value != 0) window.AppendLine(memo::Memo2, std::to_string(value) + std::string(p, ' '));
        }
        window.AppendLine(memo::Memo2, Dashes(productlength + 3));
    }
    window.AppendLine(memo::Memo2, std::to_string(SolutionValue(solution, productrow)));
    // Below the multiplication, after an empty line: the digit of every mask.
    const std::string key = MaskKey(solution);
    if (!key.empty()) {
        window.AppendLine(memo::Memo2, "");
        window.AppendLine(memo::Memo2, key);
    }
    ScrollToFirstLine(window, memo::Memo2);
    SetBrowseButtons();
}

void Button4Click() {
    if (SolutionTotal() == 0) return;
    app.currentsolution = 0;
    ShowSolution();
}

void Button5Click() {
    // The index is unsigned, so stepping back from 0 would wrap.
    if (SolutionTotal() == 0 || app.currentsolution == 0) return;
    --app.currentsolution;
    ShowSolution();
}

void Button6Click() {
    // This also covers the empty list, as 0 + 1 >= 0.
    if (app.currentsolution + 1 >= SolutionTotal()) return;
    ++app.currentsolution;
    ShowSolution();
}

void Button7Click() {
    if (SolutionTotal() == 0) return;
    app.currentsolution = SolutionTotal() - 1;
    ShowSolution();
}

bool GoToSolution(int64_t number) {
    // Zero must be refused here, because `number - 1` below becomes an unsigned index.
    if (app.solving || number < 1 || static_cast<uint64_t>(number) > SolutionTotal()) {
        if (app.platform.alertsound) app.platform.alertsound();
        return false;
    }
    app.currentsolution = static_cast<std::size_t>(number - 1);
    ShowSolution();
    return true;
}
