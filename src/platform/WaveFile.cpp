#include "platform/WaveFile.h"

#include <cstring>

namespace {

std::uint32_t Le32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool WaveFail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return false;
}

// Largest sample count taken from one file (about six minutes at 48 kHz).
constexpr std::size_t kMaxSamples = 16u << 20;

} // namespace

// Layout: "RIFF" u32 size "WAVE", then chunks {char[4] id, u32 size, bytes, a pad byte when the
// size is odd}. "fmt ": u16 format (1 = PCM), u16 channels, u32 rate, u32 bytes a second,
// u16 block align, u16 bits a sample. "data": the samples, channels interleaved, 8-bit unsigned or
// 16-bit signed little-endian. Other chunks are skipped.
bool WaveFile::Parse(const std::uint8_t* data, std::size_t size, WaveFile& out, std::string* error)
{
    out = WaveFile{};
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return WaveFail(error, "not a RIFF WAVE file");
    int channels = 0;
    int bits = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        const std::size_t length = Le32(chunk + 4);
        const std::size_t body = pos + 8;
        if (length > size - body)
            return WaveFail(error, "a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16)
                return WaveFail(error, "format chunk too short");
            const std::uint8_t* f = data + body;
            if (Le16(f) != 1)
                return WaveFail(error, "not PCM");
            channels = Le16(f + 2);
            out.rate = static_cast<int>(Le32(f + 4));
            bits = Le16(f + 14);
            if (channels < 1 || channels > 2)
                return WaveFail(error, "only one or two channels are played");
            if (bits != 8 && bits != 16)
                return WaveFail(error, "only 8 or 16 bits a sample are played");
            if (out.rate < 1000 || out.rate > 192000)
                return WaveFail(error, "sample rate out of range");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return WaveFail(error, "data before the format chunk");
            const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
            std::size_t frames = length / frameBytes;
            if (frames > kMaxSamples)
                frames = kMaxSamples;
            out.samples.resize(frames);
            const std::uint8_t* s = data + body;
            for (std::size_t i = 0; i < frames; ++i, s += frameBytes) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += bits == 8 ? (s[c] - 128) * 256 : static_cast<std::int16_t>(Le16(s + 2 * c));
                out.samples[i] = static_cast<std::int16_t>(sum / channels);
            }
            return true;
        }
        pos = body + length + (length & 1);
    }
    return WaveFail(error, haveFormat ? "no data chunk" : "no format chunk");
}
