// The puzzle composer: from a multiplication to a puzzle with exactly one
// solution and as few shown digits as it can leave, as the problem pane, the
// notes pane and the condition box of a problem file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The characters that stand for masked digits.
enum class maskstyle { ascii, fullwidth, kanji };

struct composerequest {
    int64_t multiplicand = 0;
    int64_t multiplier = 0;
    bool threelines = false;            // no partial rows (forced for a one-digit multiplier)
    int masks = 0;                      // most distinct digits to replace by mask characters, 0..10
    maskstyle style = maskstyle::ascii;
    int condition = -1;                 // the digit no hidden cell holds, -1 for none
    uint64_t seed = 0;
    // The digit counts the multiplication was drawn from (--digits), for the
    // notes; 0 when it was given.
    int drawnmultiplicanddigits = 0, drawnmultiplierdigits = 0;
    int maxdepth = -1;                  // >= 0: the explanation must solve it with splits at most this deep
};

struct composedpuzzle {
    std::vector<std::string> problem;  // CP932 lines of the problem pane
    std::vector<std::string> notes;    // lines of the notes pane
    std::string condition;             // the condition box: "" or one digit
    int cells = 0;                     // cells of the written multiplication
    int shown = 0;                     // cells left showing a digit
    int maskeddigits = 0;              // digits replaced by mask characters
    int checks = 0;                    // uniqueness checks run
    bool partials = false;             // the partial rows are written
    int64_t plainsteps = -1;           // steps of the plain search on the result
    bool plaincapped = false;          // ... or more: the count stopped at `plainstepcap`
    bool decidedbycolumns = false;     // the column rules alone fix every digit
    bool logicsolved = false;          // the explanation solves it (splits of any depth)
    int logicsplits = 0;               // ... with this many case splits
    int logicdepth = 0;                // ... nested this deep
    int logicrules = 0;                // ... using these rules (bit per rulekind)
    bool logiccapped = false;          // the explanation stopped counting its splits
};

// What a long run reports and how it is stopped. `progress` gets the cells
// tried so far and the cells to try; `stop` is asked between checks and at
// the search's checkpoints; `events` runs wherever the search pumps events.
struct composehooks {
    std::function<void(int done, int total)> progress;
    std::function<bool()> stop;
    std::function<void()> events;
};

enum class composeend { done, stopped };

// Composes one puzzle. The process state (the last solve's list and model)
// is left as it was.
composeend ComposePuzzle(const composerequest& request, composedpuzzle& result, const composehooks& hooks = {});

// Where the difficulty count stops: the plain search on a hard 9 x 7 puzzle
// takes over a billion steps, half a minute that the figure is not worth.
constexpr int64_t plainstepcap = 20'000'000;

// The most digits a product may have.
constexpr int maxproductdigits = 18;

// What is wrong with a composer input.
enum class inputfault {
    none,
    notmultiplication,  // not two numbers around a multiplication sign
    zerofactor,         // a number is 0
    leadingzero,        // a number begins with 0
    producttoolong,     // the product has more than 18 digits
    notdigitcounts,     // not two digit counts around a multiplication sign
    digitcountrange,    // a count below 1, or more than 18 together
    notseed,            // a seed that is no number of at most 19 digits
};

// The inputs are CP932 text as the problem pane takes it: digits and the
// sign ("x", "X", "*", "×") in single-byte or full-width form, blanks and
// full-width blanks around them.

// Reads "123x45": two positive numbers without leading zeros whose product
// has at most 18 digits.
inputfault ReadMultiplication(const std::string& text, int64_t& multiplicand, int64_t& multiplier);

// Reads "5x3": digit counts of multiplicand and multiplier, each at least 1,
// together at most 18 so that every product fits.
inputfault ReadDigitCounts(const std::string& text, int& multiplicanddigits, int& multiplierdigits);

// Reads a seed: a number of one to 19 digits.
inputfault ReadSeed(const std::string& text, uint64_t& seed);

// The message (CP932) for a fault in the input `text`.
std::string InputFaultText(inputfault fault, const std::string& text);

// ReadMultiplication and ReadDigitCounts with the message in `error`.
bool ParseMultiplication(const std::string& text, int64_t& multiplicand, int64_t& multiplier, std::string& error);
bool ParseDigitCounts(const std::string& text, int& multiplicanddigits, int& multiplierdigits, std::string& error);

// The notes pane of a composed puzzle (CP932 lines): how it was made, what
// it shows and how hard it is. Every line of the notes is made here.
std::vector<std::string> ComposeNotes(const composerequest& request, const composedpuzzle& puzzle);

// The notes on how hard the explanation finds it (from the logic fields),
// and for a composition held to a depth `maxdepth` (0: the rules alone, -1:
// not held) why digits stay.
std::vector<std::string> LogicNotes(const composedpuzzle& puzzle, int maxdepth);

// A random multiplication of the given digit counts, the same for the same seed.
void RandomMultiplication(int multiplicanddigits, int multiplierdigits, uint64_t seed, int64_t& multiplicand,
                          int64_t& multiplier);

// The mask character (CP932) of mask j in a style.
std::string MaskCharacter(maskstyle style, int j);
