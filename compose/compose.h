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
    std::string origin;                 // how the multiplication was chosen, for the notes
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
    int64_t plainsteps = -1;           // steps of the plain search on the result
    bool plaincapped = false;          // ... or more: the count stopped at `plainstepcap`
    bool decidedbycolumns = false;     // the column rules alone fix every digit
    bool logicsolved = false;          // the explanation solves it (splits of any depth)
    int logicsplits = 0;               // ... with this many case splits
    int logicdepth = 0;                // ... nested this deep
    int logicrules = 0;                // ... using these rules (bit per rulekind)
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

// Reads "123x45" (also "X" or "*"). False with a message when it is not a
// multiplication of two positive numbers without leading zeros whose product
// has at most 18 digits.
bool ParseMultiplication(const std::string& text, int64_t& multiplicand, int64_t& multiplier, std::string& error);

// Reads "5x3": digit counts of multiplicand and multiplier, each at least 1,
// together at most 18 so that every product fits.
bool ParseDigitCounts(const std::string& text, int& multiplicanddigits, int& multiplierdigits, std::string& error);

// A random multiplication of the given digit counts, the same for the same seed.
void RandomMultiplication(int multiplicanddigits, int multiplierdigits, uint64_t seed, int64_t& multiplicand,
                          int64_t& multiplier);

// The mask character (CP932) of mask j in a style.
std::string MaskCharacter(maskstyle style, int j);
