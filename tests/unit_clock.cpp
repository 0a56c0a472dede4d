// The real clock as the tick uses it: it sleeps for MillisecondsToNextSecond
// and must find the next second begun when it wakes.
#include <gtest/gtest.h>

#include <time.h>

#include "platform/LinuxPlatform.h"

TEST(RealClock, WakingAfterTheMillisecondsToTheNextSecondFindsItBegun)
{
    platform::LinuxPlatform real;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        time_t before = 0;
        int ms = 0;
        do {  // both read within one second
            before = real.Now();
            ms = real.MillisecondsToNextSecond();
        } while (real.Now() != before);
        ASSERT_GE(ms, 1);
        ASSERT_LE(ms, 1000);
        const struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
        clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
        EXPECT_GT(real.Now(), before) << "woke " << ms << " ms later, still in the same second";
        // And not a whole second more: the wait ended near the boundary.
        EXPECT_LE(real.MillisecondsToNextSecond(), 1000);
        EXPECT_GE(real.MillisecondsToNextSecond(), 700);
    }
}
