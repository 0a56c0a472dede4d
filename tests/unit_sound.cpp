// The sound output, heard through SDL's disk driver: it writes every sample
// handed to the "device" into a raw file, which these tests read back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SoundOutput.h"
#include "support/AudioFiles.h"

using platform::SoundOutput;
using Clock = std::chrono::steady_clock;

namespace
{

// The program's main loop runs all the while; here the waits stand in for
// it and dispatch what is due on the default main context.
bool WaitFor(const std::function<bool()>& done, int ms)
{
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Pump(int ms)
{
    WaitFor([] { return false; }, ms);
}

class SoundOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/velmora-sound-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        out_ = dir_ + "/heard.raw";
        wav_ = dir_ + "/a880.wav";
        WriteWav(wav_, 880, 200);
        // Read by SDL when it starts and whenever it opens a device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
    }

    void TearDown() override
    {
        for (const char* name : {"heard.raw", "a880.wav", "text.wav", "empty.wav"})
            std::remove((dir_ + "/" + name).c_str());
        rmdir(dir_.c_str());
    }

    long OutSize() const
    {
        struct stat st;
        return stat(out_.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
    }

    std::vector<int16_t> Heard() const { return ReadSamples(out_); }

    std::string dir_, out_, wav_;
};

TEST_F(SoundOutputTest, ToneSoundsForItsLengthAtItsFrequency)
{
    SoundOutput out;
    ASSERT_TRUE(out.PlayTone(440, 300));
    EXPECT_TRUE(out.Playing());
    ASSERT_TRUE(WaitFor([&] { return !out.Playing(); }, 2000)) << "the tone never ended";
    out.Stop();

    const auto h = Analyse(Heard());
    EXPECT_NEAR(static_cast<double>(h.span), 0.300 * kRate, 0.02 * kRate);
    EXPECT_NEAR(h.hz, 440, 15);
    EXPECT_GT(h.peak, 3000);
    EXPECT_LT(h.peak, 32000) << "the tone should not clip";
}

TEST_F(SoundOutputTest, ASinglePlayWakesTheMainLoopOnlyForItsEnd)
{
    // The end of a tone or of a file played once is told to the main loop
    // when it comes: nothing looks for it meanwhile.
    const struct {
        const char* name;
        std::function<bool(SoundOutput&)> start;
    } cases[] = {
        {"tone", [](SoundOutput& o) { return o.PlayTone(440, 600); }},
        {"wav once", [this](SoundOutput& o) { return o.PlayFile(wav_, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The end is told once, and whoever is told may drop the output.
        auto out = std::make_unique<SoundOutput>();
        int ended = 0;
        out->OnEnd([&] {
            ++ended;
            EXPECT_FALSE(out->Playing());
            out.reset();
        });
        ASSERT_TRUE(c.start(*out));
        int dispatches = 0;
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (out && Clock::now() < end)
            dispatches += g_main_context_iteration(nullptr, TRUE) ? 1 : 0;
        EXPECT_EQ(ended, 1) << "the play never ended";
        EXPECT_LE(dispatches, 3);
    }
}

TEST_F(SoundOutputTest, AStoppedPlayIsNotToldAsEnded)
{
    SoundOutput out;
    int ended = 0;
    out.OnEnd([&ended] { ++ended; });
    ASSERT_TRUE(out.PlayTone(440, 200));
    out.Stop();
    ASSERT_TRUE(out.PlayTone(440, 100));
    ASSERT_TRUE(WaitFor([&] { return ended > 0; }, 5000)) << "the second tone never ended";
    Pump(400);
    EXPECT_EQ(ended, 1);
}

TEST_F(SoundOutputTest, ToneStartsAndEndsWithoutAClick)
{
    SoundOutput out;
    ASSERT_TRUE(out.PlayTone(1000, 100));
    ASSERT_TRUE(WaitFor([&] { return !out.Playing(); }, 2000));
    out.Stop();

    // A jump from silence to full swing (or back) is a click: the first and
    // last non-zero samples must be small.
    const auto s = Heard();
    size_t first = 0, last = s.size();
    while (first < s.size() && s[first] == 0)
        ++first;
    while (last > first && s[last - 1] == 0)
        --last;
    ASSERT_LT(first, last) << "nothing was heard";
    EXPECT_LT(std::abs(static_cast<int>(s[first])), 500);
    EXPECT_LT(std::abs(static_cast<int>(s[last - 1])), 500);
}

TEST_F(SoundOutputTest, WavPlaysOnceThenEnds)
{
    SoundOutput out;
    ASSERT_TRUE(out.PlayFile(wav_, false));
    EXPECT_TRUE(out.Playing());
    ASSERT_TRUE(WaitFor([&] { return !out.Playing(); }, 2000)) << "a single play never ended";
    out.Stop();

    const auto h = Analyse(Heard());
    EXPECT_NEAR(static_cast<double>(h.span), 0.200 * kRate, 0.01 * kRate) << "played once, whole";
    EXPECT_NEAR(h.hz, 880, 20);
}

TEST_F(SoundOutputTest, DeviceIsClosedOnceASinglePlayHasEnded)
{
    // An open device goes on taking samples (silence) until it is closed:
    // with the disk driver the file keeps growing.
    const struct {
        const char* name;
        std::function<bool(SoundOutput&)> start;
        double seconds;
    } cases[] = {
        {"wav once", [this](SoundOutput& o) { return o.PlayFile(wav_, false); }, 0.200},
        {"tone", [](SoundOutput& o) { return o.PlayTone(440, 150); }, 0.150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(out_.c_str());
        SoundOutput out;
        ASSERT_TRUE(c.start(out));
        ASSERT_TRUE(WaitFor([&] { return !out.Playing(); }, 2000)) << "the play never ended";
        Pump(100);
        const long size = OutSize();
        Pump(300);
        EXPECT_EQ(OutSize(), size) << "the device still streams after the end";
        // What was written is the sound and a short tail, not seconds of silence.
        const auto written = static_cast<double>(size) / sizeof(int16_t) / kRate;
        EXPECT_LT(written, c.seconds + 0.3);
        const auto h = Analyse(Heard());
        EXPECT_NEAR(static_cast<double>(h.span) / kRate, c.seconds, 0.02) << "the sound was cut";
    }
}

TEST_F(SoundOutputTest, LoopedWavRepeatsUntilStopped)
{
    SoundOutput out;
    ASSERT_TRUE(out.PlayFile(wav_, true));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_TRUE(out.Playing()) << "a loop does not end by itself";

    const auto before = Clock::now();
    out.Stop();
    // A hang guard: Stop() waits only for the audio thread's current buffer.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5)) << "Stop() must not hang";
    EXPECT_FALSE(out.Playing());

    const long size = OutSize();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(OutSize(), size) << "samples still arrive after Stop()";

    const auto h = Analyse(Heard());
    EXPECT_GT(h.span, 3 * static_cast<size_t>(0.200 * kRate)) << "the WAV did not repeat";
    EXPECT_NEAR(h.hz, 880, 20) << "the copies should join without breaks";
}

TEST_F(SoundOutputTest, UnusableFilesPlayNothing)
{
    {
        std::ofstream(dir_ + "/text.wav") << "this is not a sound\n";
        std::ofstream(dir_ + "/empty.wav");
    }
    const std::string files[] = {dir_ + "/missing.wav", dir_ + "/text.wav", dir_ + "/empty.wav", dir_};
    for (const auto& path : files) {
        for (bool loop : {false, true}) {
            SCOPED_TRACE(path + (loop ? " looped" : " once"));
            SoundOutput out;
            EXPECT_FALSE(out.PlayFile(path, loop));
            EXPECT_FALSE(out.Playing());
            EXPECT_LE(OutSize(), 0) << "something was played";
        }
    }
}

TEST_F(SoundOutputTest, FailedPlayLeavesNothingPlaying)
{
    std::ofstream(dir_ + "/text.wav") << "RIFF but nothing else";
    SoundOutput out;
    ASSERT_TRUE(out.PlayFile(wav_, true));
    EXPECT_FALSE(out.PlayFile(dir_ + "/text.wav", true));
    EXPECT_FALSE(out.Playing());
    const long size = OutSize();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(OutSize(), size) << "the earlier loop still sounds";
    // And the object is still usable afterwards.
    EXPECT_TRUE(out.PlayTone(440, 50));
    EXPECT_TRUE(WaitFor([&] { return !out.Playing(); }, 2000));
}

TEST_F(SoundOutputTest, TonesWithNothingToHearAreRefused)
{
    const struct {
        int hz, ms;
    } cases[] = {{0, 300}, {-440, 300}, {440, 0}, {440, -1}, {30000, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hz) + " Hz, " + std::to_string(c.ms) + " ms");
        SoundOutput out;
        EXPECT_FALSE(out.PlayTone(c.hz, c.ms));
        EXPECT_FALSE(out.Playing());
    }
}

TEST_F(SoundOutputTest, WithoutADeviceNothingPlaysAndNothingBlocks)
{
    // The disk "device" cannot be opened when its file cannot be created.
    const std::string nowhere = dir_ + "/no/such/folder/heard.raw";
    setenv("SDL_DISKAUDIOFILE", nowhere.c_str(), 1);
    const auto before = Clock::now();
    SoundOutput out;
    EXPECT_FALSE(out.PlayTone(440, 300));
    EXPECT_FALSE(out.Playing());
    EXPECT_FALSE(out.PlayFile(wav_, true));
    EXPECT_FALSE(out.Playing());
    out.Stop();
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5)) << "a hang guard";
}

TEST_F(SoundOutputTest, StopIsHarmlessWhenIdleAndRepeated)
{
    SoundOutput out;
    out.Stop();
    out.Stop();
    EXPECT_FALSE(out.Playing());

    ASSERT_TRUE(out.PlayTone(440, 50));
    ASSERT_TRUE(WaitFor([&] { return !out.Playing(); }, 2000));
    out.Stop();
    out.Stop();
    EXPECT_FALSE(out.Playing());

    // Closing while a loop plays: the destructor stops it without hanging.
    const auto before = Clock::now();
    {
        SoundOutput looping;
        ASSERT_TRUE(looping.PlayFile(wav_, true));
        looping.Stop();
        looping.Stop();
        ASSERT_TRUE(looping.PlayFile(wav_, true));
    }
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5)) << "a hang guard";
}

}  // namespace
