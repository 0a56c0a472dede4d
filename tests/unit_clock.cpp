// The real clock as the tick uses it: it sleeps for MillisecondsToNextSecond
// and must find the next second begun when it wakes.
#include <gtest/gtest.h>

#include <time.h>

#include "platform/LinuxPlatform.h"

namespace
{
// Whole milliseconds, rounded up, from `t` to the start of its next second.
long UpToNextSecond(const timespec& t)
{
    return (1000000000L - t.tv_nsec + 999999L) / 1000000L;
}
}  // namespace

// The value lies between what the clock's sub-second part read just before
// and just after it gives: never short of the next second (rounded up) and
// never a second or more past it, whatever the moment in the second.
TEST(RealClock, MillisecondsToNextSecondEndsAtTheNextSecondOfTheRealClock)
{
    platform::LinuxPlatform real;
    int checked = 0;
    for (int sample = 0; sample < 20000 && checked < 2000; ++sample) {
        timespec before, after;
        clock_gettime(CLOCK_REALTIME, &before);
        const long ms = real.MillisecondsToNextSecond();
        clock_gettime(CLOCK_REALTIME, &after);
        if (after.tv_sec != before.tv_sec)
            continue;  // a second began between the reads
        ++checked;
        // Rounded up, the value can only fall as the second goes on.
        ASSERT_GE(ms, UpToNextSecond(after)) << "ends before the next second: " << before.tv_nsec << " ns into it";
        ASSERT_LE(ms, UpToNextSecond(before)) << "ends after the next second: " << before.tv_nsec << " ns into it";
    }
    EXPECT_EQ(checked, 2000);
}

// Now and the wait come from the same clock: waking after the wait, Now has
// moved on to the next second.
TEST(RealClock, WakingAfterTheMillisecondsToTheNextSecondFindsItBegun)
{
    platform::LinuxPlatform real;
    time_t before = 0;
    int ms = 0;
    do {  // both read within one second
        before = real.Now();
        ms = real.MillisecondsToNextSecond();
    } while (real.Now() != before);
    const timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
    EXPECT_GT(real.Now(), before) << "woke " << ms << " ms later, still in the same second";
}
