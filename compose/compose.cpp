// compose/compose.cpp: the composer's loop. It writes the multiplication out
// in full, replaces a few digits by masks where the puzzle stays unique, then
// tries to hide every shown digit once, in an order drawn from the seed,
// keeping a cell hidden only when the puzzle keeps exactly one solution.
// Hiding a digit only ever adds solutions, so a cell that could not be
// hidden earlier cannot be hidden later either: one pass leaves a puzzle in
// which no single shown digit can be hidden.
#include "compose/compose.h"

#include <algorithm>
#include <random>
#include <utility>

#include "compose/logicrating.h"
#include "compose/random.h"
#include "shell/unique.h"

namespace {

// The written multiplication: the cells of every line ('0'..'9', '*', or
// 'A' + j for mask j) and the blanks that shift a partial row left.
struct grid {
    std::vector<std::string> cells;
    std::vector<int> blanks;
};

grid WriteOut(int64_t multiplicand, int64_t multiplier, bool partials) {
    grid g;
    auto add = [&g](const std::string& cells, int blanks) {
        g.cells.push_back(cells);
        g.blanks.push_back(blanks);
    };
    add(std::to_string(multiplicand), 0);
    const std::string digits = std::to_string(multiplier);
    add(digits, 0);
    if (partials) {
        const int m = static_cast<int>(digits.size());
        for (int k = 0; k < m; ++k) {
            const int d = digits[m - 1 - k] - '0';
            if (d != 0) add(std::to_string(multiplicand * d), k);  // a zero digit writes no row
        }
    }
    add(std::to_string(multiplicand * multiplier), 0);
    return g;
}

std::vector<std::string> Render(const grid& g, maskstyle style) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < g.cells.size(); ++i) {
        std::string line;
        for (char c : g.cells[i]) {
            if (c >= 'A' && c <= 'J') line += MaskCharacter(style, c - 'A');
            else line += c;
        }
        line.append(static_cast<std::size_t>(g.blanks[i]), ' ');
        lines.push_back(std::move(line));
    }
    return lines;
}

// Runs the uniqueness checks of one composition and counts them.
struct checker {
    const composerequest& request;
    const composehooks& hooks;
    std::string condition;
    int checks = 0;
    bool stopped = false;

    // True when the grid has exactly one solution; sets `stopped` when the
    // user asked to stop.
    bool Unique(const grid& g) {
        if (hooks.stop && hooks.stop()) stopped = true;
        if (stopped) return false;
        ++checks;
        uniqueness result = CheckUnique(Render(g, request.style), condition);
        if (result == uniqueness::aborted) stopped = true;
        if (result != uniqueness::one) return false;
        return request.maxdepth < 0 || SolvedByLogic(Render(g, request.style), condition, request.maxdepth);
    }
};

}  // namespace

std::string MaskCharacter(maskstyle style, int j) {
    // The ten heavenly stems, a customary set of mask characters.
    static const char* const kanji[] = {"\x8D\x62", "\x89\xB3", "\x95\xB8", "\x92\x9A", "\x95\xE8",
                                        "\x8C\xC8", "\x8D\x4D", "\x90\x68", "\x90\x70", "\xE1\xA1"};
    switch (style) {
        case maskstyle::ascii: return std::string(1, static_cast<char>('A' + j));
        case maskstyle::fullwidth: return {'\x82', static_cast<char>(0x60 + j)};
        case maskstyle::kanji: return kanji[j];
    }
    return "";
}

composeend ComposePuzzle(const composerequest& request, composedpuzzle& result, const composehooks& hooks) {
    isolatedsolves scope;
    scope.Window().onprocessevents = [&hooks] {
        if (hooks.events) hooks.events();
        if (hooks.stop && hooks.stop()) app.abortrequested = true;
    };

    const bool partials = !request.threelines && request.multiplier >= 10;
    grid g = WriteOut(request.multiplicand, request.multiplier, partials);
    checker check{request, hooks, request.condition >= 0 ? std::string(1, static_cast<char>('0' + request.condition)) : ""};
    randomsource random(request.seed);

    // Masks: whole digits, in a random order, while the puzzle stays unique.
    std::vector<int> digits;
    for (const std::string& cells : g.cells)
        for (char c : cells)
            if (c >= '0' && c <= '9' && std::find(digits.begin(), digits.end(), c - '0') == digits.end())
                digits.push_back(c - '0');
    std::sort(digits.begin(), digits.end());
    random.Shuffle(digits);
    int masked = 0;
    for (int d : digits) {
        if (masked >= request.masks || check.stopped) break;
        grid trial = g;
        for (std::string& cells : trial.cells)
            for (char& c : cells)
                if (c == '0' + d) c = static_cast<char>('A' + masked);
        if (check.Unique(trial)) {
            g = std::move(trial);
            ++masked;
        }
    }

    // Hiding: every cell that shows a digit other than the condition digit
    // (a hidden cell never holds that digit, so hiding it would lose the
    // multiplication itself).
    std::vector<std::pair<int, int>> order;
    int cells = 0;
    for (std::size_t i = 0; i < g.cells.size(); ++i) {
        for (std::size_t j = 0; j < g.cells[i].size(); ++j) {
            ++cells;
            const char c = g.cells[i][j];
            if (c >= '0' && c <= '9' && c - '0' != request.condition)
                order.emplace_back(static_cast<int>(i), static_cast<int>(j));
        }
    }
    random.Shuffle(order);
    const int total = static_cast<int>(order.size());
    for (int n = 0; n < total && !check.stopped; ++n) {
        if (hooks.progress) hooks.progress(n, total);
        auto [i, j] = order[static_cast<std::size_t>(n)];
        const char shown = g.cells[i][j];
        g.cells[i][j] = '*';
        if (!check.Unique(g)) g.cells[i][j] = shown;
    }
    if (check.stopped) return composeend::stopped;
    if (hooks.progress) hooks.progress(total, total);

    result = composedpuzzle{};
    result.problem = Render(g, request.style);
    result.condition = check.condition;
    result.cells = cells;
    for (const std::string& row : g.cells)
        result.shown += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c >= '0' && c <= '9'; }));
    result.maskeddigits = masked;
    result.checks = check.checks;
    result.partials = partials;
    stepcount steps = PlainSearchSteps(result.problem, result.condition, plainstepcap);
    if (steps.steps < 0 && hooks.stop && hooks.stop()) return composeend::stopped;
    result.plainsteps = steps.steps;
    result.plaincapped = steps.capped;
    result.decidedbycolumns = DecidedByColumns(result.problem, result.condition);

    result.notes = ComposeNotes(request, result);
    // The explanation's difficulty follows, in its own words.
    AddLogicNotes(request.maxdepth, result);
    return composeend::done;
}
