// Frames arrive from other processes: the decoder must refuse anything malformed without reading
// past the input. Also feeds the window description (class and title) decoder.
#include "platform/IpcFrame.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    IpcFrame frame;
    std::uint32_t payloadLen = 0;
    if (IpcFrame::DecodeHeader(data, size, frame, payloadLen) == IpcFrame::Status::Ok &&
        payloadLen > IpcFrame::MaxPayload(frame.kind))
        __builtin_trap();
    if (IpcFrame::Decode(data, size, frame) == IpcFrame::Status::Ok) {
        if (frame.payload.size() + IpcFrame::kHeaderSize != size) __builtin_trap();
        if (frame.Encode() != std::vector<std::uint8_t>(data, data + size)) __builtin_trap();
        std::u16string cls, title;
        IpcFrame::DecodeWindowInfo(frame.payload, cls, title);
    }
    return 0;
}
