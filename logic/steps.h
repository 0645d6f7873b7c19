// The steps of an explanation: which rule narrowed which cells from what to
// what, in words; and the writer through which every rule narrows the board,
// so that no narrowing goes unrecorded.
#pragma once

#include <string>
#include <vector>

#include "logic/board.h"

enum class rulekind : uint8_t {
    leading,    // a number does not begin with 0
    condition,  // no hidden cell holds the condition digit
    units,      // the units column of a row's multiplication or of the product
    digit,      // a partial row's digit from the multiplicand's digit, the multiplier digit and the carry
    column,     // a product column: the partial rows' digits and the carry
    threeline,  // a product column of a puzzle without partial rows
    bounds,     // lengths and high digits bound a row, division bounds the factors
    zero,       // a missing partial row means a zero multiplier digit
    one,        // a partial row equal to the multiplicand means the digit 1
    equalrows,  // equal multiplier digits mean equal rows, and back
    letters,    // different letters hold different digits
    nines,      // casting out nines
    elevens,    // casting out elevens
    count
};

enum class stepkind : uint8_t {
    rule,          // a rule narrowed the board
    assume,        // a case split tries one digit: the steps below are one level deeper
    refuted,       // the tried digit led to a contradiction and is removed
    branchsolved,  // the tried digit led to a solution
    branchopen,    // the tried digit decided nothing
    contradiction  // a cell has no digit left
};

struct narrowing {
    int var = 0;
    digitset before = 0, after = 0;
};

// A carry range narrowed: `k` the partial row, or -1 for the product.
struct carrynarrowing {
    int k = -1;
    int column = 0;
    carryrange before, after;
};

struct logicstep {
    stepkind kind = stepkind::rule;
    rulekind rule = rulekind::count;
    int depth = 0;                       // nesting of case splits
    std::vector<narrowing> narrowed;
    std::vector<carrynarrowing> carries;
    std::vector<cellplace> cells;        // the cells the step looks at
    std::string sentence;                // CP932
    std::vector<digitset> after;         // every variable's digits after the step
};

// Narrows the board and records each rule application as one step. With no
// step list the narrowings are only applied (a rating needs no words).
class stepwriter {
public:
    stepwriter(logicboard& board, std::vector<logicstep>* steps, int depth) : b_(board), steps_(steps), depth_(depth) {}

    logicboard& Board() { return b_; }
    bool Recording() const { return steps_ != nullptr; }
    int Depth() const { return depth_; }

    // Starts one application of a rule.
    void Begin(rulekind rule);
    // Keeps only the digits of `keep`; false when nothing changed.
    bool Narrow(int var, digitset keep);
    bool NarrowCarry(int k, int column, carryrange keep);
    void Look(int row, int place);
    void LookRow(int row);
    // Nothing to write: the application narrowed nothing, or no steps are
    // kept. The rules then end with Finish(nullptr) and skip their fields.
    bool Quiet() const { return steps_ == nullptr || (narrowed_.empty() && carries_.empty()); }
    // Ends the application: when it narrowed anything, the step is kept with
    // the template filled ({0} the narrowings, {1}.. the fields). True when
    // it narrowed anything.
    bool Finish(const char* sentence, const std::vector<std::string>& fields = {});
    // A step that is no rule's: an assumption, a refutation, a branch's end.
    void Note(stepkind kind, const std::string& sentence, const std::vector<narrowing>& narrowed = {});

    int rulesused = 0;   // bit per rulekind that narrowed something
    int stepsmade = 0;

private:
    logicboard& b_;
    std::vector<logicstep>* steps_;
    int depth_;
    rulekind rule_ = rulekind::count;
    std::vector<narrowing> narrowed_;
    std::vector<carrynarrowing> carries_;
    std::vector<cellplace> cells_;
};

// Fills "{0}", "{1}", .. in a CP932 template, stepping over double-byte
// characters so that a trail byte never reads as a brace.
std::string FillTemplate(const char* sentence, const std::vector<std::string>& fields);
