#ifndef VELMORA_TESTS_AUDIOFILES_H
#define VELMORA_TESTS_AUDIOFILES_H

// Sound that tests write and hear: WAV files, and the raw samples that SDL's
// disk audio driver writes (16-bit mono at kRate, as the program asks).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

const int kRate = 44100;

struct HeardSound
{
    size_t span = 0;  // samples from the first to the last audible one
    double hz = 0;    // frequency from the zero crossings inside that span
    int peak = 0;
};

HeardSound Analyse(const std::vector<int16_t>& samples);
std::vector<int16_t> ReadSamples(const std::string& rawFile);
// A 16-bit mono PCM WAV holding a sine of `hz` for `ms`.
void WriteWav(const std::string& path, int hz, int ms);

#endif
