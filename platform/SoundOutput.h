#ifndef VELMORA_PLATFORM_SOUNDOUTPUT_H
#define VELMORA_PLATFORM_SOUNDOUTPUT_H

#include <functional>
#include <string>

namespace platform
{

// Plays one sound at a time on the machine's audio output. The device is
// open only while something sounds: a single play (a file once, a tone)
// closes it itself once it has ended, told so by the audio thread through
// the GUI thread's main loop (GLib's default context).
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
    // `ended` runs from the main loop each time a single play has ended by
    // itself, once its device is closed; not after Stop(). It may destroy
    // this object.
    void OnEnd(std::function<void()> ended);
    void Stop();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace platform

#endif
