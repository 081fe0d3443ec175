#include "platform/IpcFrameReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<std::uint8_t> CopyDataFrame(std::size_t payloadSize, std::uint8_t fill)
{
    IpcFrame f;
    f.kind = IpcFrame::Kind::CopyData;
    const std::vector<std::uint8_t> payload(payloadSize, fill);
    return f.Encode(payload.data(), payload.size());
}

// A connection that once sent the largest frame and then only small ones (or nothing) must not
// keep the room of the large one: under a storm of peers that is what memory stays at.
TEST(IpcFrameReader, TheRoomOfALargeFrameGoesBackOnceItIsTaken)
{
    struct Case {
        const char* name;
        std::size_t pieces; // the large frame arrives in this many pieces
    } cases[] = {{"whole", 1}, {"in 64 KiB reads", 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IpcFrameReader reader;
        const std::vector<std::uint8_t> large = CopyDataFrame(IpcFrame::kMaxPayload, 0xAB);
        const std::size_t piece = (large.size() + c.pieces - 1) / c.pieces;
        IpcFrame frame;
        for (std::size_t at = 0; at < large.size(); at += piece) {
            const std::size_t n = std::min(piece, large.size() - at);
            reader.Feed(large.data() + at, n);
            if (at + n < large.size()) {
                ASSERT_EQ(reader.Next(frame), IpcFrameReader::Result::NeedMore);
            }
        }
        ASSERT_EQ(reader.Next(frame), IpcFrameReader::Result::Frame);
        EXPECT_EQ(frame.payload.size(), IpcFrame::kMaxPayload);
        EXPECT_LE(reader.Capacity(), IpcFrameReader::kKeptCapacity);

        // Small frames after it are read as before, within the kept room.
        for (int i = 0; i < 3; ++i) {
            const std::vector<std::uint8_t> small = CopyDataFrame(100, static_cast<std::uint8_t>(i));
            reader.Feed(small.data(), small.size());
            ASSERT_EQ(reader.Next(frame), IpcFrameReader::Result::Frame);
            EXPECT_EQ(frame.payload, std::vector<std::uint8_t>(100, static_cast<std::uint8_t>(i)));
        }
        EXPECT_LE(reader.Capacity(), IpcFrameReader::kKeptCapacity);
    }
}

// A large frame followed at once by the start of the next keeps what is held.
TEST(IpcFrameReader, ALargeFrameWithTheNextBehindItKeepsTheNext)
{
    IpcFrameReader reader;
    std::vector<std::uint8_t> bytes = CopyDataFrame(IpcFrame::kMaxPayload, 1);
    const std::vector<std::uint8_t> next = CopyDataFrame(10, 2);
    bytes.insert(bytes.end(), next.begin(), next.end());
    reader.Feed(bytes.data(), bytes.size());
    IpcFrame frame;
    ASSERT_EQ(reader.Next(frame), IpcFrameReader::Result::Frame);
    ASSERT_EQ(reader.Next(frame), IpcFrameReader::Result::Frame);
    EXPECT_EQ(frame.payload, std::vector<std::uint8_t>(10, 2));
    EXPECT_EQ(reader.Next(frame), IpcFrameReader::Result::NeedMore);
}

} // namespace
