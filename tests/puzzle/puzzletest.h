// The fixture of the puzzle-input tests: a clean process whose letter tables
// are reset the way the solve command resets them before every read.
#pragma once

#include <string>
#include <vector>

#include "support/fixture.h"

class PuzzleTest : public KelvatroTest {
protected:
    void SetUp() override {
        KelvatroTest::SetUp();
        ResetLetters();
    }

    static void ResetLetters() {
        puzzledata& p = app.puzzle;
        p.maskcount = 0;
        for (int i = 0; i < 10; ++i) p.letterdigit[i] = p.digitused[i] = -1;
        p.columnerrors.clear();
    }

    // A row's cells as stored, read up to its terminating zero.
    static std::string Cells(int row) { return app.puzzle.rows[row].cells; }
    static std::string ReadCells(int row) { return app.puzzle.rows[row].readcells; }
    static std::string Typed(int row) { return app.puzzle.rows[row].typed; }
};
