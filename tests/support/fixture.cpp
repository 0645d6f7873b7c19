#include "support/fixture.h"

#include <fstream>
#include <sstream>

void InstallFakePlatform(fakeplatform& fake) {
    platformservices& p = app.platform;
    p.tickcount = [&fake] {
        uint32_t t = fake.tick;
        fake.tick += fake.tickstep;
        return t;
    };
    p.sleep = [&fake](uint32_t ms) {
        ++fake.sleeps;
        fake.tsc += fake.cyclespersleep * ms / 1000;
    };
    p.datetimetext = [&fake] { return fake.datetime; };
    p.alertsound = [&fake] { ++fake.beeps; };
    p.cpuidavailable = [&fake] { return fake.hascpuid; };
    p.cpuid = [&fake](uint32_t leaf) {
        std::array<uint32_t, 4> r{};
        if (leaf == 1 && fake.hastsc) r[3] = 1u << 4;
        return r;
    };
    p.readtimestampcounter = [&fake] { return fake.tsc; };
    p.memoryheadroom = [&fake] { return fake.memoryheadroom; };
}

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

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
