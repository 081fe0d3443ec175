// The frame reader of the socket listener: a stream of arbitrary bytes arriving in arbitrary
// chunks. The first byte seeds the chunk sizes; whatever the chunks, the frames taken (and where
// the stream is refused) must be those of the whole stream fed at once.
#include "platform/IpcFrameReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct Outcome {
    std::vector<std::vector<std::uint8_t>> frames; // each re-encoded
    bool refused = false;
};

void Drain(IpcFrameReader& reader, Outcome& out)
{
    for (;;) {
        IpcFrame frame;
        switch (reader.Next(frame)) {
        case IpcFrameReader::Result::NeedMore:
            return;
        case IpcFrameReader::Result::Refused:
            out.refused = true;
            return;
        case IpcFrameReader::Result::Frame:
            if (frame.kind != IpcFrame::Kind::Post && frame.kind != IpcFrame::Kind::CopyData)
                __builtin_trap();
            if (frame.payload.size() > IpcFrame::MaxPayload(frame.kind))
                __builtin_trap();
            out.frames.push_back(frame.Encode());
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::uint32_t seed = data[0] * 2654435761u + 1;
    ++data;
    --size;

    IpcFrameReader whole;
    Outcome once;
    whole.Feed(data, size);
    Drain(whole, once);

    IpcFrameReader pieces;
    Outcome chunked;
    for (std::size_t at = 0; at < size && !chunked.refused;) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t chunk = std::min<std::size_t>(size - at, 1 + (seed >> 16) % 64);
        if (pieces.Missing() == 0)
            __builtin_trap();
        pieces.Feed(data + at, chunk);
        at += chunk;
        Drain(pieces, chunked);
    }
    if (once.frames != chunked.frames || once.refused != chunked.refused)
        __builtin_trap();
    return 0;
}
