// logic/letterrules.cpp: different mask letters hold different digits.
#include <string>

#include "logic/cellnames.h"
#include "logic/logictexts.h"
#include "logic/rules.h"

// A letter with one digit left holds it, so no other letter can (a naked
// single). Two letters whose digits are the same two hold both of them
// between them, so no third letter can hold either (a naked pair). Shown
// digits and hidden cells are not letters: they may hold a letter's digit.
bool LettersRule(stepwriter& w) {
    logicboard& b = w.Board();
    std::vector<int> letters;
    for (std::size_t i = 0; i < b.vars.size(); ++i)
        if (b.vars[i].kind == varkind::letter) letters.push_back(static_cast<int>(i));
    bool changed = false;
    auto setof = [&b](int var) { return b.sets[static_cast<std::size_t>(var)]; };
    for (int x : letters) {
        if (b.broken || !IsSingle(setof(x))) continue;
        const digitset digit = setof(x);
        w.Begin(rulekind::letters);
        for (int y : letters)
            if (y != x) w.Narrow(y, static_cast<digitset>(~digit));
        changed |= w.Finish(snlettersingle, {std::string(1, b.vars[static_cast<std::size_t>(x)].letter), DigitsText(digit)});
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        for (std::size_t j = i + 1; j < letters.size() && !b.broken; ++j) {
            const digitset pair = setof(letters[i]);
            if (DigitCount(pair) != 2 || setof(letters[j]) != pair) continue;
            w.Begin(rulekind::letters);
            for (int y : letters)
                if (y != letters[i] && y != letters[j]) w.Narrow(y, static_cast<digitset>(~pair));
            const int low = LowestDigit(pair), high = HighestDigit(pair);
            changed |= w.Finish(snletterpair, {std::string(1, b.vars[static_cast<std::size_t>(letters[i])].letter),
                                               std::string(1, b.vars[static_cast<std::size_t>(letters[j])].letter),
                                               std::to_string(low), std::to_string(high)});
        }
    }
    return changed;
}
