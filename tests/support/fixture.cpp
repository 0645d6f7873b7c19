// The GoogleTest fixture: every test starts from a reset process state and a fresh window.
#include "support/fixture.h"

void KelvatroTest::SetUp() {
    app.window = &window;
    ResetAppState();
    InstallFakePlatform(fake);
    app.gate.pumpinterval = 0;  // every pump call reaches the window: deterministic tests
}

void KelvatroTest::TearDown() {
    ResetAppState();
    app.window = nullptr;
    app.platform = {};
}

void KelvatroTest::TypeProblem(const std::vector<std::string>& lines, const std::string& condition) {
    window.SetLines(memo::Memo1, lines);
    window.SetText(memo::Memo4, condition);
}
