#include "platform/IpcFrameReader.h"

#include <cstdio>

void IpcFrameReader::Feed(const std::uint8_t* data, std::size_t size)
{
    if (m_refused || size == 0) {
        return;
    }
    if (m_start > 0 && (m_start == m_buffer.size() || m_start >= (64u << 10))) {
        // Frames already taken are dropped before the buffer grows.
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
}

std::size_t IpcFrameReader::Missing() const
{
    const std::size_t held = m_buffer.size() - m_start;
    if (held < IpcFrame::kHeaderSize) {
        return IpcFrame::kHeaderSize - held;
    }
    IpcFrame frame;
    std::uint32_t payloadLen = 0;
    if (IpcFrame::DecodeHeader(m_buffer.data() + m_start, held, frame, payloadLen) != IpcFrame::Status::Ok) {
        return 1;
    }
    const std::size_t whole = IpcFrame::kHeaderSize + payloadLen;
    return held < whole ? whole - held : 1;
}

IpcFrameReader::Result IpcFrameReader::Next(IpcFrame& out)
{
    if (m_refused) {
        return Result::Refused;
    }
    const std::size_t held = m_buffer.size() - m_start;
    if (held < IpcFrame::kHeaderSize) {
        return Result::NeedMore;
    }
    const std::uint8_t* at = m_buffer.data() + m_start;
    std::uint32_t payloadLen = 0;
    const IpcFrame::Status st = IpcFrame::DecodeHeader(at, held, out, payloadLen);
    char reason[96];
    if (st == IpcFrame::Status::Ok && out.kind != IpcFrame::Kind::Post && out.kind != IpcFrame::Kind::CopyData) {
        std::snprintf(reason, sizeof reason, "kind %u is not a request", static_cast<unsigned>(out.kind));
    } else if (st != IpcFrame::Status::Ok) {
        std::snprintf(reason, sizeof reason, "%s", IpcFrame::StatusText(st));
    } else {
        if (held - IpcFrame::kHeaderSize < payloadLen) {
            return Result::NeedMore;
        }
        out.payload.assign(at + IpcFrame::kHeaderSize, at + IpcFrame::kHeaderSize + payloadLen);
        m_start += IpcFrame::kHeaderSize + payloadLen;
        if (m_start == m_buffer.size() && m_buffer.capacity() > kKeptCapacity) {
            // Nothing more is held: the room a large frame took goes back, instead of staying with
            // a connection that may send nothing else for a long time.
            std::vector<std::uint8_t>().swap(m_buffer);
            m_start = 0;
        }
        return Result::Frame;
    }
    m_refused = true;
    m_reason = reason;
    m_buffer.clear();
    m_start = 0;
    return Result::Refused;
}
