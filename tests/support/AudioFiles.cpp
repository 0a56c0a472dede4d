/*
 * Writes and reads the sound files that tests use, and measures what was heard. WriteWav produces
 * a 16-bit mono PCM WAV holding a sine, ReadSamples turns a raw capture of little-endian 16-bit
 * samples into numbers, and Analyse takes those samples to find the peak level, the audible span
 * and the pitch. Tests feed ReadSamples' result straight into Analyse.
 */
#include "support/AudioFiles.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{
// Little-endian, as RIFF requires: low byte first, so 0x1234 is written as 0x34 then 0x12.
void Put16(std::ofstream& f, uint16_t v)
{
    f.put(static_cast<char>(v & 0xff));
    f.put(static_cast<char>(v >> 8));
}

// Low half first, so the whole value is written little-endian.
void Put32(std::ofstream& f, uint32_t v)
{
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

void WriteWav(const std::string& path, int hz, int ms)
{
    // Example: ms=250 gives 44100*250/1000 = 11025 frames, so the data chunk is 22050 bytes and
    // the RIFF size is 36+22050 = 22086.
    const uint32_t frames = static_cast<uint32_t>(kRate) * ms / 1000;
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    Put32(f, 36 + frames * 2);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kRate);
    // Two bytes per mono 16-bit frame give the byte rate, and the block align that follows.
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(
                     std::lround(8000 * std::sin(2 * 3.141592653589793 * hz * i / kRate)))));
}


std::vector<int16_t> ReadSamples(const std::string& rawFile)
{
    std::ifstream f(rawFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // An odd trailing byte makes no sample and is dropped.
    std::vector<int16_t> s(bytes.size() / 2);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                    (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    return s;
}



HeardSound Analyse(const std::vector<int16_t>& s)
{
    const int threshold = 200;
    // `first` keeps s.size() while no sample is louder than the threshold; the check below uses
    // that to find silence.
    size_t first = s.size(), last = 0;
    HeardSound h;
    for (size_t i = 0; i < s.size(); ++i) {
        const int a = std::abs(static_cast<int>(s[i]));
        if (a > h.peak)
            h.peak = a;
        if (a > threshold) {
            if (first == s.size())
                first = i;
            last = i;
        }
    }
    // Silence returns span 0 and hz 0, though peak is still set.
    if (first == s.size())
        return h;
    h.span = last - first + 1;
    int crossings = 0;
    int sign = 0;
    for (size_t i = first; i <= last; ++i) {
        // Zero samples keep the last sign, so a run through zero counts as one crossing.
        const int now = s[i] > 0 ? 1 : s[i] < 0 ? -1 : 0;
        if (now != 0 && sign != 0 && now != sign)
            ++crossings;
        if (now != 0)
            sign = now;
    }
    // Each cycle crosses zero twice. A one-second 440 Hz tone gives about 880 crossings over 44100
    // samples, so about 440.
    h.hz = crossings / 2.0 / (static_cast<double>(h.span) / kRate);
    return h;
}

