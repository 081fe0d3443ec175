// The WAVE reader of the sound calls (splash.wav of the user's folder).
#include "platform/WaveFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WaveFile wave;
    std::string error;
    WaveFile::Parse(data, size, wave, &error);
    return 0;
}
