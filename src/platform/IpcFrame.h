#pragma once
// One frame of the inter-process transport (see Ipc.h), and its strict decoder.
//
// Layout, little-endian, byte-packed (40-byte header, then the payload):
//   offset size field
//        0    4 magic       "NVIP" (0x5049564E)
//        4    2 version     1
//        6    2 kind        1 Post, 2 CopyData, 3 Result, 4 Window
//        8    4 message     the message number (Post, CopyData = WM_COPYDATA)
//       12    4 payloadLen  bytes after the header; each kind has its own cap
//       16    8 wParam      Post: wParam; CopyData: the sender's window id
//       24    8 lParam      Post: lParam; Result: the receiver's result
//       32    8 dwData      CopyData: dwData
//       40    n payload     CopyData: the copied bytes; Window: see WindowInfo below
// Frames come from other processes and files they wrote: every field is checked before use and a
// frame is refused (with the reason) when it is short, lies about its length, exceeds its kind's
// cap, or is not a frame at all.

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IpcFrame {
public:
    enum class Kind : std::uint16_t { Post = 1, CopyData = 2, Result = 3, Window = 4 };
    enum class Status { Ok, Short, BadMagic, BadVersion, BadKind, TooLarge, LengthMismatch };

    static constexpr std::uint32_t kMagic = 0x5049564E;
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 40;
    static constexpr std::uint32_t kMaxPayload = 1u << 20; // WM_COPYDATA payload cap (1 MiB)

    Kind kind = Kind::Post;
    UINT message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    std::uint64_t dwData = 0;
    std::vector<std::uint8_t> payload;

    std::vector<std::uint8_t> Encode() const;
    // The same with the given bytes as the payload in place of the frame's own.
    std::vector<std::uint8_t> Encode(const std::uint8_t* payloadData, std::size_t payloadSize) const;

    // Checks the header in the first kHeaderSize bytes of data and fills everything but the
    // payload; payloadLen receives the announced payload size (already checked against the cap).
    static Status DecodeHeader(const std::uint8_t* data, std::size_t size, IpcFrame& out,
                               std::uint32_t& payloadLen);
    // Decodes exactly one whole frame: the size must be the header plus the announced payload.
    static Status Decode(const std::uint8_t* data, std::size_t size, IpcFrame& out);
    static const char* StatusText(Status status);
    // Largest payload a kind may announce.
    static std::uint32_t MaxPayload(Kind kind);

    // Payload of a Window frame (the description of a registered window, kept beside its socket):
    //   offset size field
    //        0    4 classUnits  UTF-16 units of the class name
    //        4  2*c className   UTF-16LE
    //    4+2*c  rest title      UTF-16LE (an even number of bytes)
    static std::vector<std::uint8_t> EncodeWindowInfo(const std::u16string& className,
                                                      const std::u16string& title);
    static bool DecodeWindowInfo(const std::vector<std::uint8_t>& payload, std::u16string& className,
                                 std::u16string& title);
};
