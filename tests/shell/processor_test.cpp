// The clock report that follows the elapsed time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/texts.h"
#include "shell/processor.h"
#include "support/fixture.h"

namespace {

struct clockcase {
    const char* name;
    bool cpuid;
    bool tsc;
    uint64_t start;    // the cycle counter before the sleep
    uint64_t cycles;   // cycles that pass during the one-second sleep
    std::string text;
    int sleeps;
};

void PrintTo(const clockcase& c, std::ostream* os) { *os << c.name; }

class ProcessorClock : public KelvatroTest, public ::testing::WithParamInterface<clockcase> {};

TEST_P(ProcessorClock, Report) {
    const clockcase& c = GetParam();
    fake.hascpuid = c.cpuid;
    fake.hastsc = c.tsc;
    fake.tsc = c.start;
    fake.cyclespersleep = c.cycles;
    EXPECT_EQ(ProcessorReport(), c.text);
    EXPECT_EQ(fake.sleeps, c.sleeps);
}

INSTANTIATE_TEST_SUITE_P(
    Processors, ProcessorClock,
    ::testing::Values(clockcase{"NoIdentification", false, true, 0, 2992000000ull, msgnoclock, 0},
                      clockcase{"NoCycleCounter", true, false, 0, 2992000000ull, msgnoclock, 0},
                      clockcase{"Typical", true, true, 123456789, 2992000000ull, "2992 MHz", 1},
                      clockcase{"RoundsDown", true, true, 0, 2992999999ull, "2992 MHz", 1},
                      clockcase{"AboveThirtyTwoBits", true, true, 0, 4295000000ull, "4295 MHz", 1},
                      clockcase{"FastClock", true, true, 0, 5800000000ull, "5800 MHz", 1},
                      clockcase{"BelowOneMegahertz", true, true, 0, 999999, "0 MHz", 1},
                      clockcase{"CounterWraps", true, true, UINT64_MAX - 1000, 3000000000ull, "3000 MHz", 1}));

using ProcessorFeature = KelvatroTest;

TEST_F(ProcessorFeature, ReportAsksForTheCounterFeatureOfLeafOne) {
    uint32_t askedleaf = 99;
    app.platform.cpuid = [&askedleaf](uint32_t leaf) {
        askedleaf = leaf;
        return std::array<uint32_t, 4>{0, 0, 0, 1u << 4};
    };
    EXPECT_EQ(ProcessorReport(), "2992 MHz");
    EXPECT_EQ(askedleaf, 1u);
    // The same bit in another register is not the feature flag.
    app.platform.cpuid = [](uint32_t) { return std::array<uint32_t, 4>{1u << 4, 1u << 4, 1u << 4, 0}; };
    EXPECT_EQ(ProcessorReport(), msgnoclock);
}

}  // namespace

namespace {

// Skipping the measurement is the user's choice, not a failure: it says so,
// never sleeps, and never asks the processor, whatever the processor offers.
TEST_F(ProcessorFeature, SkippedClockSaysSoWithoutMeasuring) {
    for (bool cpuid : {true, false}) {
        fake.hascpuid = cpuid;
        app.platform.skipclock = true;
        EXPECT_EQ(ProcessorReport(), msgclockskipped);
        EXPECT_EQ(fake.sleeps, 0);
    }
    app.platform.skipclock = false;
    fake.hascpuid = true;
    EXPECT_EQ(ProcessorReport(), "2992 MHz");
}

}  // namespace
