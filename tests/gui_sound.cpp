// A fired timer heard for real: the machine's audio is SDL's disk driver,
// which writes every sample it is handed into a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "mainwindow/VelmoraMain.h"
#include "support/AudioFiles.h"
#include "support/GuiSupport.h"

namespace
{
const time_t T0 = LocalMoment(2024, 6, 10, 12, 0, 0);

long FileSize(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}
}  // namespace

class HeardTimer : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        heard = dir.file("heard.raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
        fake.realSound = true;
        fake.now = T0;
    }
    // A timer due at T0 + 1, fired by the tick's pass at T0 + 2.
    void Fire(task t)
    {
        PutTasks({t});
        MakeFrame();
        AdvanceTo(T0 + 1);
        AdvanceTo(T0 + 2);
        ASSERT_EQ(ltasks[0].status, STATUS_STOPPED) << "the timer did not fire";
        // A beep's step ends when the tone has been heard.
        ASSERT_TRUE(WaitUntil([this] { return frame->FiringsUnderway() == 0; }, 10000));
    }
    std::string heard;
};

TEST_F(HeardTimer, BeepIsATone440HzFor300Ms)
{
    task t = MakeTimer(0, STATUS_RUNNING, T0 - 60, T0 + 1);
    t.bBeep = true;
    t.hz = 440;
    t.ms = 300;
    Fire(t);
    const HeardSound h = Analyse(ReadSamples(heard));
    EXPECT_NEAR(static_cast<double>(h.span) / kRate, 0.300, 0.02);
    EXPECT_NEAR(h.hz, 440, 15);
    EXPECT_GT(h.peak, 2000);
}

TEST_F(HeardTimer, LoopedSoundFileStopsOnThePassOfItsStartPlusPlayTimePlusOne)
{
    const std::string wav = dir.file("bell.wav");
    WriteWav(wav, 880, 200);
    task t = MakeTimer(0, STATUS_RUNNING, T0 - 60, T0 + 1);
    t.bMedia = t.bPlaySound = t.bLoop = true;
    t.pathToSoundFile = wav;
    t.repetitionTime = 2;
    Fire(t);  // the loop starts in second S = T0 + 2
    EXPECT_EQ(soundStartPlayingTime, T0 + 2);
    AdvanceTo(T0 + 3);
    AdvanceTo(T0 + 4);  // S + P: still playing
    EXPECT_NE(soundStartPlayingTime, 0);
    EXPECT_EQ(fake.Count("stop"), 0);
    Pump(600);  // real time for the loop to come round at least twice
    AdvanceTo(T0 + 5);  // S + P + 1: stopped
    EXPECT_EQ(soundStartPlayingTime, 0);
    EXPECT_EQ(fake.Count("stop"), 1);

    const long atStop = FileSize(heard);
    Pump(300);
    EXPECT_EQ(FileSize(heard), atStop) << "samples kept coming after the stop";
    const HeardSound h = Analyse(ReadSamples(heard));
    EXPECT_NEAR(h.hz, 880, 30);
    EXPECT_GT(static_cast<double>(h.span) / kRate, 0.4) << "the file was not looped";
}
