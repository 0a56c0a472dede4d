#ifndef VELMORA_PLATFORM_SOUNDOUTPUT_H
#define VELMORA_PLATFORM_SOUNDOUTPUT_H

#include <string>

namespace platform
{

// Plays one sound at a time on the machine's audio output. The device is
// open only while something sounds: a single play (a file once, a tone)
// closes it itself once it has ended, from a check that the GUI thread's
// main loop (GLib's default context) runs.
class SoundOutput
{
public:
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Starts a WAV file, once or looped, replacing what plays. False when
    // the file cannot be used (nothing plays then).
    bool PlayFile(const std::string& path, bool loop);
    // Starts a sine tone; Playing() turns false when it has ended.
    bool PlayTone(int hz, int ms);
    // True until a single play has been heard to its end (its last buffer
    // played out), or until Stop(); a loop plays until Stop().
    bool Playing() const;
    void Stop();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace platform

#endif
