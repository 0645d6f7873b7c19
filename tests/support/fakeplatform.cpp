// The platform the tests install: a tick counter that steps on each read, sleeps that only count, fixed texts.
#include "support/fakeplatform.h"

#include <array>

#include "core/appstate.h"
#include "core/memoryprobe.h"

// Each service is a lambda holding `fake` by reference, so a field changed after installing shows
// in the next call, and the counters can be read back from the same object.
void InstallFakePlatform(fakeplatform& fake) {
    platformservices& p = app.platform;
    p.tickcount = [&fake] {
        uint32_t t = fake.tick;
        fake.tick += fake.tickstep;
        return t;
    };
    p.sleep = [&fake](uint32_t ms) {
        ++fake.sleeps;
        // Multiplies before dividing to keep short sleeps exact: 500 ms at the default rate adds
        // 1496000000 cycles. The tick counter stays put.
        fake.tsc += fake.cyclespersleep * ms / 1000;
    };
    p.datetimetext = [&fake] { return fake.datetime; };
    p.alertsound = [&fake] { ++fake.beeps; };
    p.cpuidavailable = [&fake] { return fake.hascpuid; };
    p.cpuid = [&fake](uint32_t leaf) {
        std::array<uint32_t, 4> r{};
        // Leaf 1 reports the time stamp counter in EDX bit 4.
        if (leaf == 1 && fake.hastsc) r[3] = 1u << 4;
        return r;
    };
    p.readtimestampcounter = [&fake] { return fake.tsc; };
    p.memoryheadroom = [&fake] {
        if (fake.memorylimit == 0) return fake.memoryheadroom;
        // BytesHeld is read anew on every call, so growth of the solution list counts against the
        // limit.
        return HeadroomUnder(fake.memorylimit, fake.memoryinuse + app.solutions.records.BytesHeld());
    };
    p.addressheadroom = [&fake] { return fake.addressheadroom; };
}
