// Sound output through SDL's audio devices. Each SoundOutput owns at most one
// open device; the device's callback runs on SDL's audio thread and reads the
// sound that was prepared before the device was opened, so the only values the
// two threads share while it plays are the "finished" and "drained" flags and
// the eventfd that tells the end.
// A device takes samples (silence, once the sound is over) for as long as it
// is open: a single play closes it when it has ended, on the GUI thread's
// main context, which the audio thread wakes through an eventfd.
#include "platform/SoundOutput.h"
#include "platform/SharedLibrary.h"

#include <SDL.h>
#include <glib-unix.h>
#include <glib.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform
{

namespace
{

const double kTwoPi = 6.283185307179586;
const int kToneRate = 44100;
const int kToneFadeMs = 5;                 // ramps that keep the tone from clicking
const double kToneAmplitude = 0.3 * 32767;  // loud enough, far from clipping
const Uint16 kBufferFrames = 1024;          // about 23 ms at 44.1 kHz
// Buffers of silence handed over after the last sample before a single play
// counts as ended: by then the device has played out the sound's last buffer.
const int kTailBuffers = 2;

// SDL, and the fifty libraries it brings along, are loaded with the first
// sound rather than at start-up: most runs never play one, and loading them
// costs the start-up more time and memory than the window itself.
struct SdlCalls
{
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_LogSetOutputFunction) LogSetOutputFunction = nullptr;
    decltype(&::SDL_EventState) EventState = nullptr;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&::SDL_GetAudioDeviceStatus) GetAudioDeviceStatus = nullptr;
    decltype(&::SDL_RWFromFile) RWFromFile = nullptr;
    decltype(&::SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::SDL_FreeWAV) FreeWAV = nullptr;
};

SdlCalls sdl;

// True once every call above is there; a library that cannot be loaded
// means no sound, as a machine without audio.
bool LoadSdl()
{
    static bool tried = false, loaded = false;
    if (tried)
        return loaded;
    tried = true;
    const platform::SharedLibrary lib("libSDL2-2.0.so.0");
    loaded = lib.Get(sdl.InitSubSystem, "SDL_InitSubSystem") &&
             lib.Get(sdl.SetHint, "SDL_SetHint") &&
             lib.Get(sdl.LogSetOutputFunction, "SDL_LogSetOutputFunction") &&
             lib.Get(sdl.EventState, "SDL_EventState") &&
             lib.Get(sdl.OpenAudioDevice, "SDL_OpenAudioDevice") &&
             lib.Get(sdl.PauseAudioDevice, "SDL_PauseAudioDevice") &&
             lib.Get(sdl.CloseAudioDevice, "SDL_CloseAudioDevice") &&
             lib.Get(sdl.GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus") &&
             lib.Get(sdl.RWFromFile, "SDL_RWFromFile") &&
             lib.Get(sdl.LoadWAV_RW, "SDL_LoadWAV_RW") &&
             lib.Get(sdl.FreeWAV, "SDL_FreeWAV");
    return loaded;
}

void SDLCALL DropLog(void*, int, SDL_LogPriority, const char*) {}

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// A machine without a sound card should stay silent in every sense: SDL
// logs about its drivers, and ALSA (which SDL loads when no sound server
// answers) prints its failed look-ups, both on stderr. ALSA is reached
// through the loader because SDL loads it the same way; when it is not
// installed there is nothing to quiet.
void QuietenAudioLibraries()
{
    sdl.LogSetOutputFunction(&DropLog, nullptr);
    const platform::SharedLibrary alsa("libasound.so.2");
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    int (*set)(Handler) = nullptr;
    if (alsa.Get(set, "snd_lib_error_set_handler"))
        set(&DropAlsaError);
    // The library stays loaded: SDL uses the same copy, with the handler in it.
}

// SDL's audio subsystem starts on the first sound and stays up for the rest
// of the run; a failed start is tried again on the next sound.
bool AudioReady()
{
    static bool ready = false;
    if (ready)
        return true;
    if (!LoadSdl())
        return false;
    // The audio subsystem pulls in SDL's events, whose default signal
    // handlers would turn SIGINT and SIGTERM into events nobody reads.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    static bool quiet = false;
    if (!quiet) {
        QuietenAudioLibraries();
        quiet = true;
    }
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // Nobody polls SDL's queue: keep device hot-plug notices out of it.
    sdl.EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    sdl.EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
    ready = true;
    return true;
}

}  // namespace

struct SoundOutput::Impl
{
    SDL_AudioDeviceID device = 0;

    // A WAV sound: its samples in the file's own format, played from `pos`.
    std::vector<Uint8> pcm;
    size_t pos = 0;
    bool loop = false;

    // A tone, made up sample by sample as the device asks for it, so that
    // even a very long tone costs no memory.
    bool tone = false;
    double phase = 0;
    double phaseStep = 0;
    int64_t toneFrames = 0;
    int64_t toneDone = 0;
    int64_t fadeFrames = 0;

    // A single play is over by this moment at the latest, even when the
    // device stalls or vanishes and stops asking for samples: whoever
    // follows the end (a timer's next step) must not wait forever.
    bool bounded = false;
    std::chrono::steady_clock::time_point deadline;

    Uint8 silence = 0;
    // Set by the audio thread once the last sample has been handed over, and
    // once a few buffers of silence have followed it.
    std::atomic<bool> finished{false};
    std::atomic<bool> drained{false};
    int tail = 0;  // audio thread only

    // The end of a single play: the audio thread writes to `endFd` once it
    // has drained (endSource wakes the main loop for it), and endDeadline
    // comes at the deadline. The first of them closes the device.
    int endFd = -1;
    guint endSource = 0;
    guint endDeadline = 0;
    std::function<void()> ended;

    static void SDLCALL Fill(void* self, Uint8* stream, int len)
    {
        Impl& impl = *static_cast<Impl*>(self);
        if (impl.finished.load()) {
            std::memset(stream, impl.silence, static_cast<size_t>(len));
            if (++impl.tail == kTailBuffers) {
                impl.drained.store(true);
                if (impl.endFd >= 0) {
                    const uint64_t one = 1;
                    (void)!write(impl.endFd, &one, sizeof one);
                }
            }
            return;
        }
        if (impl.tone)
            impl.FillTone(stream, len);
        else
            impl.FillPcm(stream, len);
    }

    void FillPcm(Uint8* stream, int len)
    {
        size_t want = static_cast<size_t>(len);
        while (want > 0 && pos < pcm.size()) {
            const size_t n = std::min(want, pcm.size() - pos);
            std::memcpy(stream, pcm.data() + pos, n);
            stream += n;
            want -= n;
            pos += n;
            if (pos == pcm.size() && loop)
                pos = 0;
        }
        if (want > 0)
            std::memset(stream, silence, want);
        if (pos == pcm.size())
            finished.store(true);
    }

    void FillTone(Uint8* stream, int len)
    {
        Sint16* out = reinterpret_cast<Sint16*>(stream);
        const int count = len / static_cast<int>(sizeof(Sint16));
        for (int i = 0; i < count; ++i) {
            if (toneDone >= toneFrames) {
                out[i] = 0;
                continue;
            }
            double gain = 1.0;
            if (toneDone < fadeFrames)
                gain = static_cast<double>(toneDone) / fadeFrames;
            const int64_t left = toneFrames - 1 - toneDone;
            if (left < fadeFrames)
                gain = std::min(gain, static_cast<double>(left) / fadeFrames);
            out[i] = static_cast<Sint16>(std::lround(kToneAmplitude * gain * std::sin(phase)));
            phase += phaseStep;
            if (phase >= kTwoPi)
                phase -= kTwoPi;
            ++toneDone;
        }
        if (toneDone >= toneFrames)
            finished.store(true);
    }

    // Opens a device for `want` (SDL converts to what the hardware takes)
    // and starts it. False, with no device left open, when none can be had.
    bool Start(SDL_AudioSpec want, double seconds)
    {
        bounded = !loop;
        deadline = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000) + 1000);
        want.samples = kBufferFrames;
        want.callback = &Impl::Fill;
        want.userdata = this;
        SDL_AudioSpec have;
        finished.store(false);
        drained.store(false);
        tail = 0;
        // Made before the device, which may use it at once.
        if (bounded) {
            endFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
            if (endFd < 0)
                return false;
        }
        device = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0)
            return false;
        silence = have.silence;
        sdl.PauseAudioDevice(device, 0);
        if (bounded) {
            endSource = g_unix_fd_add(endFd, G_IO_IN, &Impl::OnDrained, this);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            endDeadline = g_timeout_add(static_cast<guint>(std::max<int64_t>(0, left.count())), &Impl::OnDeadline, this);
        }
        return true;
    }

    bool Sounding() const
    {
        if (device == 0 || drained.load())
            return false;
        // A device that was unplugged or lost no longer takes samples.
        if (sdl.GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED)
            return false;
        return !bounded || std::chrono::steady_clock::now() < deadline;
    }

    static gboolean OnDrained(gint, GIOCondition, gpointer self)
    {
        Impl& impl = *static_cast<Impl*>(self);
        impl.endSource = 0;  // this source ends here
        impl.End();
        return G_SOURCE_REMOVE;
    }

    static gboolean OnDeadline(gpointer self)
    {
        Impl& impl = *static_cast<Impl*>(self);
        impl.endDeadline = 0;
        impl.End();
        return G_SOURCE_REMOVE;
    }

    // A single play has ended: the device goes, and whoever follows the end
    // is told, last (it may destroy this object).
    void End()
    {
        Close();
        if (ended) {
            const std::function<void()> tell = ended;
            tell();
        }
    }

    void Close()
    {
        // Closing waits for the audio thread to leave the callback, so the
        // sound's data and the eventfd can be dropped safely afterwards.
        if (device != 0) {
            sdl.CloseAudioDevice(device);
            device = 0;
        }
        for (guint* id : {&endSource, &endDeadline})
            if (*id != 0) {
                g_source_remove(*id);
                *id = 0;
            }
        if (endFd >= 0) {
            close(endFd);
            endFd = -1;
        }
        pcm.clear();
        pcm.shrink_to_fit();
        pos = 0;
        loop = false;
        tone = false;
        finished.store(true);
    }
};

SoundOutput::SoundOutput() : impl_(new Impl)
{
    impl_->finished.store(true);
}

SoundOutput::~SoundOutput()
{
    Stop();
    delete impl_;
}

bool SoundOutput::PlayFile(const std::string& path, bool loop)
{
    Stop();
    if (!AudioReady())
        return false;

    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (sdl.LoadWAV_RW(sdl.RWFromFile(path.c_str(), "rb"), 1, &spec, &buf, &len) == nullptr)
        return false;
    // Whole frames only, so that a loop never shifts the channels.
    const Uint32 frame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frame > 0)
        len -= len % frame;
    if (frame == 0 || len == 0 || spec.freq <= 0) {
        sdl.FreeWAV(buf);
        return false;  // a WAV without samples has nothing to play
    }
    impl_->pcm.assign(buf, buf + len);
    sdl.FreeWAV(buf);
    impl_->loop = loop;

    const double seconds = static_cast<double>(len) / frame / spec.freq;
    if (!impl_->Start(spec, seconds)) {
        impl_->Close();
        return false;
    }
    return true;
}

bool SoundOutput::PlayTone(int hz, int ms)
{
    Stop();
    // Nothing to hear, or above what the sample rate can carry.
    if (hz <= 0 || ms <= 0 || hz >= kToneRate / 2)
        return false;
    if (!AudioReady())
        return false;

    Impl& impl = *impl_;
    impl.tone = true;
    impl.phase = 0;
    impl.phaseStep = kTwoPi * hz / kToneRate;
    impl.toneFrames = static_cast<int64_t>(ms) * kToneRate / 1000;
    impl.toneDone = 0;
    impl.fadeFrames = std::max<int64_t>(1, std::min<int64_t>(kToneRate * kToneFadeMs / 1000,
                                                             impl.toneFrames / 2));

    SDL_AudioSpec spec;
    std::memset(&spec, 0, sizeof spec);
    spec.freq = kToneRate;
    spec.format = AUDIO_S16SYS;
    spec.channels = 1;
    if (!impl.Start(spec, ms / 1000.0)) {
        impl.Close();
        return false;
    }
    return true;
}

bool SoundOutput::Playing() const
{
    return impl_->Sounding();
}

void SoundOutput::OnEnd(std::function<void()> ended)
{
    impl_->ended = std::move(ended);
}

void SoundOutput::Stop()
{
    impl_->Close();
}

}  // namespace platform
