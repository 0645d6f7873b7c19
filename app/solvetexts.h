// kelvatro-solve's own texts, in English and Japanese (UTF-8). The texts of
// the result pane and the solutions come from the program and stay as the
// window shows them.
#pragma once

#include "shell/language.h"

// English first, Japanese second; both must keep to the options ParseOptions takes and the exit
// constants. --help writes the text to standard output and ends with 0; a command line without a
// problem file gets it on standard error with status 64. Neither path adds a newline, so the text
// brings its own. --first 0 passes the option check and prints no solution.
inline constexpr tooltext solveusage{
    "usage: kelvatro-solve [options] PROBLEM-FILE\n"
    "\n"
    "Solves a covered-digit long multiplication stored as a problem file\n"
    "(CP932 or UTF-8 text, as the window's problem save writes it or a text\n"
    "editor does; - reads standard input) and prints the result pane and the\n"
    "solutions as the window shows them.\n"
    "\n"
    "options:\n"
    "  --first N       print the first N solutions (default 1)\n"
    "  --all           print every solution\n"
    "  --result-only   print the result pane only\n"
    "  --no-clock      skip the one-second processor clock measurement\n"
    "  --threads N     search on at most N threads (default: one per processor\n"
    "                  core; only a long search in a puzzle without masks or a\n"
    "                  condition digit uses more than one)\n"
    "  --report FILE   save the result report to FILE after the solve (appends)\n"
    "  --overwrite     with --report: replace FILE instead of appending\n"
    "  --analyse       run the uniqueness analysis; its lines follow the result pane\n"
    "  --input-encoding auto|cp932|utf-8\n"
    "                  the problem file's encoding (default auto: UTF-8 when it\n"
    "                  starts with a byte-order mark or reads as Japanese UTF-8,\n"
    "                  else CP932)\n"
    "  --cp932         write CP932 bytes instead of UTF-8\n"
    "  --explain       explain the solution as a person finds it: every step of\n"
    "                  reasoning with the puzzle as it then stands, case splits\n"
    "                  where the rules stall, and the difficulty\n"
    "  --hint          print only the next step from the puzzle as given\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "  --unique        only decide whether the puzzle has exactly one solution: the\n"
    "                  search stops at the second; prints one line. Exit status:\n"
    "                  0 one solution, 2 refused before the search, 5 no\n"
    "                  solution, 6 more than one, 130 stopped by Ctrl-C\n"
    "\n"
    "Ctrl-C asks a running search to stop (as the Abort button); a second Ctrl-C\n"
    "ends the program. On a terminal a status line shows the search moving, the\n"
    "solutions found so far and the time. The tool's own texts are in Japanese\n"
    "when the locale (LC_ALL, LC_MESSAGES, LANG) is Japanese.\n"
    "\n"
    "exit status:\n"
    "  0    solved (also when there is no solution)\n"
    "  1    the problem file or standard input could not be read (missing, too\n"
    "       large, UTF-16, broken UTF-8), or the report file could not be written\n"
    "  2    the puzzle was rejected before the search\n"
    "  3    standard output could not be written\n"
    "  4    the program failed (memory exhausted, or an internal error)\n"
    "  64   usage error\n"
    "  130  search or report save stopped by Ctrl-C (the old report file kept)\n",
    "使い方: kelvatro-solve [オプション] 問題ファイル\n"
    "\n"
    "問題ファイル（ウィンドウの問題保存やテキストエディタで書いた CP932 または\n"
    "UTF-8 のテキスト。- なら標準入力）の覆面算を解き、結果欄と解をウィンドウと\n"
    "同じ形で表示します。\n"
    "\n"
    "オプション:\n"
    "  --first N       最初の N 個の解を表示（既定 1）\n"
    "  --all           すべての解を表示\n"
    "  --result-only   結果欄だけを表示\n"
    "  --no-clock      1 秒かかるプロセッサのクロック測定を省く\n"
    "  --threads N     探索のスレッドを N 本まで（既定: コアごとに 1 本。覆面も\n"
    "                  条件もない問題の長い探索だけが複数本を使う）\n"
    "  --report FILE   解いた後に結果レポートを FILE に保存（追加）\n"
    "  --overwrite     --report と共に: FILE に追加せず上書き\n"
    "  --analyse       一意化の分析をする。その行は結果欄に続く\n"
    "  --input-encoding auto|cp932|utf-8\n"
    "                  問題ファイルの文字コード（既定 auto: バイトオーダー\n"
    "                  マークで始まるか日本語の UTF-8 として読めれば UTF-8、\n"
    "                  それ以外は CP932）\n"
    "  --cp932         UTF-8 ではなく CP932 のバイトで出力\n"
    "  --explain       人が解くように解を説明する: 推論の一歩ごとにその時点の問題、\n"
    "                  規則が行き詰まった所の場合分け、そして難しさ\n"
    "  --hint          与えられた問題からの次の一歩だけを表示\n"
    "  --help          この説明を表示\n"
    "  --version       版を表示\n"
    "  --unique        解がちょうど一つかどうかだけを判定（探索は二つ目で止まる）。\n"
    "                  一行を表示。終了状態: 0 解は一つ、2 探索前に拒否、\n"
    "                  5 解なし、6 解が複数、130 Ctrl-C で中止\n"
    "\n"
    "Ctrl-C は探索に中止を求めます（中止ボタンと同じ）。二度目の Ctrl-C で\n"
    "終了します。端末では状態行に探索の動き、それまでの解の数と時間を表示します。\n"
    "ロケール（LC_ALL、LC_MESSAGES、LANG）が日本語ならこのツールの文言は日本語です。\n"
    "\n"
    "終了状態:\n"
    "  0    解けた（解がない場合も）\n"
    "  1    問題ファイルか標準入力を読めない（ない、大きすぎる、UTF-16、\n"
    "       UTF-8 が壊れている）、または結果レポートを書けない\n"
    "  2    探索の前に問題を拒否した\n"
    "  3    標準出力に書けない\n"
    "  4    プログラムの失敗（メモリ不足、または内部エラー）\n"
    "  64   使い方の誤り\n"
    "  130  Ctrl-C で探索かレポートの保存を中止した（元のレポートファイルは残る）\n"};

// Option errors.
inline constexpr tooltext solvefirstnumber{"--first needs a number", "--first には数を指定してください"};
// ReadDecimal allows two digits here, so 100 fails by its length and 65 to 99 by the comparison. A
// typed 0 is refused too, although the options field uses 0 for one thread per core. The 64 stands
// here and in ParseOptions, and both must change together.
inline constexpr tooltext solvethreadsrange{"--threads needs a number from 1 to 64",
                                            "--threads には 1 から 64 までの数を指定してください"};
// Also given for an empty name: Run takes an empty reportfile to mean that no report was asked
// for, so --report "" would otherwise save nothing without a word.
inline constexpr tooltext solvereportname{"--report needs a file name", "--report にはファイル名を指定してください"};
// ParseEncoding also takes CP932, shift-jis, sjis, UTF-8 and utf8. It compares exactly, so Auto
// ends here.
inline constexpr tooltext solveencodingnames{"--input-encoding takes auto, cp932 or utf-8",
                                             "--input-encoding には auto、cp932、utf-8 のどれかを指定してください"};
// %1 is the argument as typed. A lone - does not end here, since it names standard input; a file
// called -x must be given as ./-x.
inline constexpr tooltext solveunknownoption{"unknown option %1", "不明なオプション %1"};
inline constexpr tooltext solveonefile{"only one problem file", "問題ファイルは一つだけです"};
// Checked once the whole command line is read, so the two options may come in either order.
inline constexpr tooltext solveoverwritealone{"--overwrite goes with --report", "--overwrite は --report と共に使います"};

// Failures.
inline constexpr tooltext solvecannotwritestdout{"cannot write standard output: %1", "標準出力に書けません: %1"};
// Run checks this before it loads the problem and ends with status 3. The hint helps because
// --cp932 skips the check.
inline constexpr tooltext solvenoconverter{"cannot set up the CP932 to UTF-8 conversion (try --cp932)",
                                           "CP932 から UTF-8 への変換を用意できません（--cp932 を試してください）"};
// Stands where a system reason would. GuardStandardDescriptors has put /dev/null in place of the
// closed input, so a read would give an empty problem instead of an error.
inline constexpr tooltext solvestdinclosed{"standard input is closed", "標準入力が閉じられています"};
inline constexpr tooltext solvestandardinput{"standard input", "標準入力"};
// Only a notice: Run still prints the result pane and the solutions, and the exit status stays
// that of the solve.
inline constexpr tooltext solveanalyseneedsseveral{"--analyse needs a puzzle with several solutions",
                                                   "--analyse は解が複数ある問題に使います"};
inline constexpr tooltext solveoutofmemory{"out of memory", "メモリが足りません"};
inline constexpr tooltext solveinternalerror{"internal error (%1)", "内部エラー（%1）"};
// For a thrown value that is not a std::exception: it has no what() to fill a %1 with.
inline constexpr tooltext solveinternalerrorplain{"internal error", "内部エラー"};
inline constexpr tooltext solvelettersconflict{"the masks cannot stand for digits that fit the digits shown",
                                               "覆面の文字に見えている数字と合う数字を割り当てられません"};

// The reasons for problem files that were opened but not taken.
inline constexpr tooltext solvereasontoolarge{"larger than a problem file can be (1 MB)",
                                              "問題ファイルとして大きすぎます（1 MB まで）"};

// --unique's verdicts.
inline constexpr tooltext uniqueone{"one solution", "解は一つ"};
// The usage text gives this verdict status 5, whereas a plain solve that finds nothing still ends
// with 0.
inline constexpr tooltext uniquenone{"no solution", "解なし"};
// Names no count, because the search stops at the second solution: a puzzle with 2 and one with
// 2000 read the same.
inline constexpr tooltext uniqueseveral{"more than one solution", "解が複数"};
inline constexpr tooltext uniquerefused{"refused before the search", "探索の前に拒否"};
inline constexpr tooltext uniquestopped{"stopped", "中止"};

// The status line: "[    ====    ] 1234 solutions  5.2 s".
inline constexpr tooltext statusonesolution{"] %1 solution  %2 s", "] 解 %1 個  %2 秒"};
// Used for every count but 1, so 0 reads "0 solutions". The leading bracket closes the track that
// ProgressText opens with "[". %1 is the count and %2 the seconds with one decimal, in that order
// in both languages.
inline constexpr tooltext statussolutions{"] %1 solutions  %2 s", "] 解 %1 個  %2 秒"};

// --version.
inline constexpr tooltext solveversion{"kelvatro-solve %1 (KELVAtro, a covered-digit multiplication solver)",
                                       "kelvatro-solve %1（ケルバトロ 覆面算ソルバー）"};
