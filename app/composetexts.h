// kelvatro-compose's own texts, in English and Japanese (UTF-8). The notes
// and the input errors of the composer itself are the program's (CP932).
#pragma once

#include "shell/language.h"

// Holds the command's wording as constants, most of them a pair of an English and a Japanese text
// that app/compose.cpp passes through Say. %1, %2 and so on are places that FillIn fills with the
// values listed at the call, in that order. The ranges of --masks, --max-depth and --count are
// tested in ParseOptions, so a new limit has to be changed there, in the error text and in both
// usage texts.
inline constexpr tooltext composeusage{
    "usage: kelvatro-compose [options] MULTIPLICATION   (for example 123x45)\n"
    "       kelvatro-compose [options] --digits AxB      (a random multiplication)\n"
    "\n"
    "Writes a covered-digit long multiplication with exactly one solution, the\n"
    "given multiplication, as a problem file. Digits are hidden in an order\n"
    "drawn from the seed, each only if the puzzle stays unique, until no shown\n"
    "digit can be hidden. The notes say how it was made. The multiplication may\n"
    "be typed as in the problem pane: full-width digits and x, X, * or ×.\n"
    "\n"
    "options:\n"
    "  --digits AxB        a random multiplicand of A digits times a multiplier of B\n"
    "                      digits (A, B >= 1, A + B <= 18), drawn from the seed\n"
    "  --three-lines       multiplicand, multiplier and product only (no partials)\n"
    "  --masks N           replace up to N distinct digits (0..10) by mask characters\n"
    "  --mask-style STYLE  ascii (A, B, ...), fullwidth or kanji; default ascii\n"
    "  --condition D       the condition *!=D: no hidden cell holds the digit D\n"
    "  --seed S            the seed (default: a random one, written in the notes)\n"
    "  --logic-only        keep a digit hidden only where the explanation's rules\n"
    "                      still solve the puzzle without a case split\n"
    "  --max-depth N       the same, allowing case splits nested N deep\n"
    "  --count K           make K puzzles, with the seeds S, S+1, ... (default 1)\n"
    "  -o FILE             write to FILE (CP932, CR LF) instead of standard output;\n"
    "                      with --count, FILE-1, FILE-2, ... (the number before the\n"
    "                      extension)\n"
    "  --cp932             write CP932 to standard output instead of UTF-8\n"
    "  --help              show this text\n"
    "  --version           show the version\n"
    "\n"
    "Standard output gets the problem file's lines in UTF-8 (CP932 with --cp932).\n"
    "Progress goes to standard error. Ctrl-C stops (puzzles already made are kept).\n"
    "The tool's own texts are in Japanese when the locale (LC_ALL, LC_MESSAGES,\n"
    "LANG) is Japanese.\n"
    "exit status: 0 done, 1 output not written, 64 usage error, 130 stopped by\n"
    "Ctrl-C.\n",
    "使い方: kelvatro-compose [オプション] 掛け算      （例 123x45）\n"
    "        kelvatro-compose [オプション] --digits AxB （乱数の掛け算）\n"
    "\n"
    "与えた掛け算をただ一つの解とする覆面算を作り、問題ファイルとして書きます。\n"
    "乱数の種から決めた順に数字を隠し、解が一つのままの時だけ隠したままにして、\n"
    "見えている数字がもう隠せなくなるまで続けます。注釈に作り方を書きます。\n"
    "掛け算は問題欄と同じく全角の数字や x、X、*、× でも書けます。\n"
    "\n"
    "オプション:\n"
    "  --digits AxB        A 桁の被乗数と B 桁の乗数を乱数の種から選ぶ\n"
    "                      （A、B は 1 以上、A + B は 18 以下）\n"
    "  --three-lines       被乗数、乗数、積だけ（部分積なし）\n"
    "  --masks N           N 種類（0..10）までの数字を覆面文字にする\n"
    "  --mask-style STYLE  ascii（A、B、…）、fullwidth（全角）、kanji（甲乙丙…）。既定 ascii\n"
    "  --condition D       条件 *≠D: 隠れたマスに数字 D は入らない\n"
    "  --seed S            乱数の種（既定: 任意に選び、注釈に書く）\n"
    "  --logic-only        解説の規則が場合分けなしで解ける所だけ数字を隠したままにする\n"
    "  --max-depth N       同じく、ただし深さ N までの場合分けを許す\n"
    "  --count K           種 S、S+1、… で K 問作る（既定 1）\n"
    "  -o FILE             標準出力ではなく FILE に書く（CP932、CR LF）。--count では\n"
    "                      FILE-1、FILE-2、…（番号は拡張子の前）\n"
    "  --cp932             標準出力に UTF-8 ではなく CP932 で書く\n"
    "  --help              この説明を表示\n"
    "  --version           版を表示\n"
    "\n"
    "標準出力には問題ファイルの行を UTF-8 で書きます（--cp932 なら CP932）。\n"
    "進み具合は標準エラーに出ます。Ctrl-C で中止（作り終えた問題は残ります）。\n"
    "ロケール（LC_ALL、LC_MESSAGES、LANG）が日本語ならこのツールの文言は日本語です。\n"
    "終了状態: 0 完了、1 出力を書けない、64 使い方の誤り、130 Ctrl-C で中止。\n"};

// Option errors.
inline constexpr tooltext composedigitsneeded{"--digits needs digit counts such as 5x3",
                                              "--digits には 5x3 のような桁数を指定してください"};
// Said for a missing value too, not only for one like `11`: ParseOptions joins both tests.
inline constexpr tooltext composemasksrange{"--masks takes a number from 0 to 10",
                                            "--masks には 0 から 10 までの数を指定してください"};
// Used at two places, for a missing style and for an unknown one. The names are compared exactly
// as spelled here, so `ASCII` is refused.
inline constexpr tooltext composestylenames{"--mask-style takes ascii, fullwidth or kanji",
                                            "--mask-style には ascii、fullwidth、kanji のどれかを指定してください"};
// Also the answer to `12`, which is a number but not a single digit.
inline constexpr tooltext composeconditiondigit{"--condition takes one digit", "--condition には数字を一つ指定してください"};
// Covers a missing value and whatever fault ReadSeed reports, so the seed has no text among the
// input errors below.
inline constexpr tooltext composeseednumber{"--seed takes a number", "--seed には数を指定してください"};
// 0 is accepted and has the same effect as --logic-only.
inline constexpr tooltext composemaxdepthrange{"--max-depth takes a number from 0 to 64",
                                               "--max-depth には 0 から 64 までの数を指定してください"};
inline constexpr tooltext composecountrange{"--count takes a number from 1 to 100000",
                                            "--count には 1 から 100000 までの数を指定してください"};
// Also said for a name that is given but empty.
inline constexpr tooltext composeoutputname{"-o needs a file name", "-o にはファイル名を指定してください"};
inline constexpr tooltext composeunknownoption{"unknown option %1", "不明なオプション %1"};
inline constexpr tooltext composeonemultiplication{"only one multiplication", "掛け算は一つだけです"};
// ParseOptions writes the full usage text to standard error before this message and before
// composeneither.
inline constexpr tooltext composenotboth{"give a multiplication or --digits, not both",
                                         "掛け算か --digits のどちらか一方を指定してください"};
inline constexpr tooltext composeneither{"give a multiplication or --digits", "掛け算か --digits を指定してください"};

// The composer's input errors in English; %1 is the input as typed. In
// Japanese the composer's own messages are shown, as in the window.
inline constexpr std::string_view englishnotmultiplication =
    "'%1' is not a multiplication such as 123x45 (two numbers of at most 18 digits)";
// English only, unlike the pairs above: for Japanese, FaultText returns the composer's message
// before it reaches these.
inline constexpr std::string_view englishzerofactor = "'%1': both numbers must be at least 1";
inline constexpr std::string_view englishleadingzero = "'%1': a number must not begin with 0";
// Each factor may have up to 18 digits, but so may the product: two factors of ten digits already
// give 19 or 20.
inline constexpr std::string_view englishproducttoolong = "'%1': the product has more than 18 digits";
inline constexpr std::string_view englishnotdigitcounts = "'%1' is not a pair of digit counts such as 5x3";
// A factor of A digits times one of B digits has at most A + B digits, so 18 together keeps the
// product within 18: 99999 x 999 = 99899001 has 5 + 3 = 8.
inline constexpr std::string_view englishdigitcountrange =
    "'%1': digit counts must be at least 1 each and at most 18 together";

// Progress and outcomes.
inline constexpr tooltext composeprogress{"puzzle %1/%2: cell %3/%4", "問題 %1/%2: マス %3/%4"};
// The numbered places let the languages differ in order: 5 shown of 20 cells reads `5 of 20` in
// English, while the Japanese names %6, the 20, first.
inline constexpr tooltext composemade{"puzzle %1: %2 x %3, seed %4: %5 of %6 cells shown, %7 checks, %8 s",
                                      "問題 %1: %2 × %3、乱数の種 %4: %6 マス中 %5 が見える、判定 %7 回、%8 秒"};
// Goes with exit status 130; the puzzles finished before the stop stay written.
inline constexpr tooltext composestopped{"stopped", "中止しました"};
// %1 is the path of the file, or composestandardoutput when there is no file; %2 is what Reason
// gives for the error number.
inline constexpr tooltext composecannotwrite{"cannot write %1: %2", "%1 に書けません: %2"};
// A noun to be put into %1 of composecannotwrite, not a message by itself.
inline constexpr tooltext composestandardoutput{"standard output", "標準出力"};
// %1 is the what() text of an exception that reached main.
inline constexpr tooltext composeinternalerror{"internal error (%1)", "内部エラー（%1）"};

// --version.
inline constexpr tooltext composeversion{"kelvatro-compose %1 (KELVAtro, a covered-digit multiplication solver)",
                                         "kelvatro-compose %1（ケルバトロ 覆面算ソルバー）"};
