#pragma once
// A RIFF WAVE file as the sound calls play it: PCM, 8 or 16 bits, one or two channels, any rate.
// Parse takes the file's bytes (outside input: every length is checked against what is there) and
// gives the samples as 16-bit mono (two channels are mixed) with the file's rate.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class WaveFile {
public:
    // True when the bytes hold a playable WAVE; otherwise false and a reason in *error.
    static bool Parse(const std::uint8_t* data, std::size_t size, WaveFile& out, std::string* error);

    int rate = 0;
    std::vector<std::int16_t> samples; // mono
};
