#pragma once
// Assembles the request frames of one inter-process connection from its bytes as they arrive, in
// whatever pieces the socket gives them, so that the listener never waits on one sender: a sender
// that stops in the middle of a frame only delays itself.
//
// Requests are Post and CopyData frames (IpcFrame.h). The header is checked as soon as its 40
// bytes are in; anything else (bad magic, version, kind, a length over the kind's cap, a Result or
// Window frame) refuses the connection, and nothing after it is read.

#include "platform/IpcFrame.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IpcFrameReader {
public:
    enum class Result { NeedMore, Frame, Refused };

    // Appends bytes read from the connection.
    void Feed(const std::uint8_t* data, std::size_t size);
    // Takes the next whole request: Frame fills out; NeedMore waits for more bytes; Refused gives
    // the reason in Reason() and stays refused.
    Result Next(IpcFrame& out);
    // True while part of a frame is held (a frame has been started and not finished).
    bool Partial() const { return m_buffer.size() > m_start; }
    // Bytes held for frames not yet taken.
    std::size_t Held() const { return m_buffer.size() - m_start; }
    // What the next Feed should at most bring for the frame in progress to complete (at least 1).
    std::size_t Missing() const;
    const std::string& Reason() const { return m_reason; }

    // Room kept for the next frames once everything held has been taken; a buffer that grew
    // beyond it for a large frame is given back.
    static constexpr std::size_t kKeptCapacity = 64u << 10;
    std::size_t Capacity() const { return m_buffer.capacity(); }

private:
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_start = 0; // bytes already taken as frames
    bool m_refused = false;
    std::string m_reason;
};
