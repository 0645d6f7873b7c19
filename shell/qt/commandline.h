// The window program's texts on the terminal (--help, --version, no display),
// in the language of the user's locale.
#pragma once

#include "shell/language.h"

// Holds the program's terminal messages as constants, each with the English text first and the
// Japanese second. Nothing here picks a language, fills in a placeholder or prints; that is left
// to the code that uses them. Adjacent literals join into one string, so the single comma between
// the two languages is all that separates them.
inline constexpr tooltext windowusage{
    "usage: kelvatro [--no-clock] [--screenshot OUT.png] [PROBLEM-FILE]\n"
    "\n"
    "The window of KELVAtro, a solver for covered-digit long multiplications.\n"
    "PROBLEM-FILE is loaded at start, as the problem load button does.\n"
    "\n"
    "options:\n"
    "  --no-clock          skip the one-second processor clock measurement of\n"
    "                      every solve\n"
    "  --screenshot FILE   solve the loaded problem, save a picture of the window\n"
    "                      to FILE (PNG) and exit; works with QT_QPA_PLATFORM=offscreen\n"
    "  --help              show this text\n"
    "  --version           show the version and the Qt version\n"
    "\n"
    "Without a display (DISPLAY and WAYLAND_DISPLAY unset, or not reachable) it\n"
    "says so and exits with status 1; kelvatro-solve solves without a window.\n",
    "使い方: kelvatro [--no-clock] [--screenshot OUT.png] [問題ファイル]\n"
    "\n"
    "覆面算ソルバー ケルバトロのウィンドウです。問題ファイルを与えると、\n"
    "問題読込と同じように起動時に読み込みます。\n"
    "\n"
    "オプション:\n"
    "  --no-clock          解くたびの 1 秒かかるプロセッサのクロック測定を省く\n"
    "  --screenshot FILE   読み込んだ問題を解き、ウィンドウの画像を FILE（PNG）に\n"
    "                      保存して終了（QT_QPA_PLATFORM=offscreen でも動く）\n"
    "  --help              この説明を表示\n"
    "  --version           版と Qt の版を表示\n"
    "\n"
    "ディスプレイがない（DISPLAY と WAYLAND_DISPLAY が未設定か、つながらない）時は\n"
    "そう伝えて状態 1 で終了します。kelvatro-solve はウィンドウなしで解きます。\n"};

// %1 is the program's version and %2 that of Qt; both languages need both marks. Unlike the other
// texts, this one has no newline at its end.
inline constexpr tooltext windowversion{"kelvatro %1 (KELVAtro, Qt %2)", "kelvatro %1（ケルバトロ、Qt %2）"};

// The trailing blank inside the first literal of each sentence keeps the joined words apart.
inline constexpr tooltext windownodisplay{
    "kelvatro: no display found; run it on a desktop, under xvfb-run, or with "
    "QT_QPA_PLATFORM=offscreen (kelvatro-solve solves without a window)\n",
    "kelvatro: ディスプレイが見つかりません。デスクトップで、xvfb-run の下で、または "
    "QT_QPA_PLATFORM=offscreen で起動してください（kelvatro-solve はウィンドウなしで解きます）\n"};

// %1 takes the name of the file that could not be written.
inline constexpr tooltext windowcannotwrite{"kelvatro: cannot write %1\n", "kelvatro: %1 に書けません\n"};
