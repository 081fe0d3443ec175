#include "nav/NmeaLineBuffer.h"

#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/FakeNavHost.h"
#include "nav/NmeaTestUtil.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace nmea_line_buffer_test {

namespace {

const std::string kRmc = Nmea("GPRMC,031500.000,A,3730.0000,N,12700.0000,E,10.0,90.0,150324,,");

// Feeds the bytes in reads of `chunk` bytes, taking every line out after each, as the reader does.
std::vector<std::string> Lines(NmeaLineBuffer& buffer, const std::string& bytes, std::size_t chunk,
                               std::vector<bool>* cut = nullptr)
{
    std::vector<std::string> out;
    char line[256];
    for (std::size_t at = 0; at < bytes.size();) {
        const int taken = buffer.Append(bytes.data() + at, static_cast<int>(std::min(chunk, bytes.size() - at)));
        EXPECT_GT(taken, 0) << "the buffer took nothing at byte " << at;
        if (taken == 0)
            break;
        at += static_cast<std::size_t>(taken);
        while (buffer.GetLine(line, 255, true) > 0) {
            out.emplace_back(line);
            if (cut)
                cut->push_back(buffer.Cut());
        }
    }
    return out;
}

// Whatever came before, a full buffer makes room and the next good sentence comes out whole.
TEST(NmeaLineBuffer, AFullBufferAlwaysMakesRoomForTheNextSentence)
{
    struct Case {
        const char* name;
        std::string before;
    } cases[] = {
        {"a lone line end, then 5000 bytes without one", "\n" + std::string(5000, 'A')},
        {"a lone line end, then exactly 4095 bytes", "\r" + std::string(4095, 'A')},
        {"line ends only", std::string(9000, '\n')},
        {"noise with a '$' in it", std::string(3000, 'B') + "$GPX" + std::string(3000, 'C')},
        {"noise starting with '$'", "$" + std::string(8191, 'D')},
    };
    for (const Case& c : cases) {
        for (std::size_t chunk : {1u, 16u, 2048u, 4096u}) {
            SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(chunk));
            NmeaLineBuffer buffer;
            const std::vector<std::string> lines = Lines(buffer, c.before + "\r\n" + kRmc + "\r\n", chunk);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), kRmc);
        }
    }
}

TEST(NmeaLineBuffer, ALineTooLongForTheCallerIsCutAndSaidToBe)
{
    NmeaLineBuffer buffer;
    std::vector<bool> cut;
    const std::vector<std::string> lines = Lines(buffer, std::string(300, 'E') + "\r\n" + kRmc + "\r\n", 2048, &cut);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(254, 'E'));
    EXPECT_EQ(cut, (std::vector<bool>{true, false}));
    EXPECT_EQ(lines[1], kRmc);
}

// A burst of noise is logged once, with its size, when the next line comes out.
TEST(NmeaLineBuffer, ABurstOfDroppedBytesIsLoggedOnce)
{
    UsePrivateRuntimeDir();
    FakeDebugConsole console;
    NmeaLineBuffer buffer(u"[GPS test]");
    Lines(buffer, "\n" + std::string(20000, 'A'), 1000);
    EXPECT_GT(buffer.Dropped(), 0);
    const int dropped = buffer.Dropped();
    const std::vector<std::string> lines = Lines(buffer, "\r\n" + kRmc + "\r\n", 1000);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(buffer.Dropped(), 0);
    const std::u16string expected = u"[GPS test] " + Utf8ToUtf16(std::to_string(dropped)) + u" bytes without a line end dropped";
    ASSERT_TRUE(console.WaitFor(expected, 2000));
    // Counted by this buffer's own prefix: the log is written by its own thread, and a line of a
    // test before this one (the receiver's or the fed data's buffer, "[GPS]") may still come in.
    int logged = 0;
    for (const std::u16string& m : console.Messages())
        logged += m.find(u"[GPS test] ") != std::u16string::npos &&
                          m.find(u"without a line end dropped") != std::u16string::npos
                      ? 1
                      : 0;
    EXPECT_EQ(logged, 1);
}

// The fed-data path: after a lone line end and 5000 bytes without one, fixes come again.
TEST(NmeaLineBuffer, FedPositionsResumeAfterABufferFullOfNoise)
{
    FakeNavHost host;
    g_Navi.m_NaviThread.queue.RemoveAll();
    CGps gps;
    const std::string noise = "\n" + std::string(5000, 'A');
    for (std::size_t at = 0; at < noise.size(); at += 256)
        gps.FeedGpsData(reinterpret_cast<const BYTE*>(noise.data() + at),
                        static_cast<DWORD>(std::min<std::size_t>(256, noise.size() - at)));
    const std::string good = "\r\n" + kRmc + "\r\n";
    gps.FeedGpsData(reinterpret_cast<const BYTE*>(good.data()), static_cast<DWORD>(good.size()));
    EXPECT_EQ(host.Count(NavEvent::GpsFix), 1);
    g_Navi.m_NaviThread.queue.RemoveAll();
}

} // namespace

} // namespace nmea_line_buffer_test
