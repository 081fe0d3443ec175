// The reader thread of CGps on a pseudo-terminal standing in for the receiver.

#include "nav/CGps.h"

#include "nav/CNavi.h"
#include "nav/FakeNavHost.h"
#include "nav/NmeaTestUtil.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/Serial.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::string kRmc = Nmea("GPRMC,031500.000,A,3730.0000,N,12700.0000,E,10.0,90.0,150324,,") + "\r\n";

class GpsReaderTest : public ::testing::Test {
protected:
    GpsReaderTest()
    {
        RegistryUseMemory();
        SerialPorts::Map(u"COM5:", pty->SlavePath());
        g_Navi.m_NaviThread.queue.RemoveAll();
    }
    ~GpsReaderTest() override
    {
        gps.Stop();
        g_Navi.m_NaviThread.queue.RemoveAll();
        Clock::ResetSystemTime();
    }
    // Starts the reader and waits until its port is set up.
    void StartReader()
    {
        gps.Start();
        for (int i = 0; i < 200 && gps.State() != GPS_STATE_RUNNING; ++i)
            std::this_thread::sleep_for(5ms);
        ASSERT_EQ(gps.State(), GPS_STATE_RUNNING);
    }

    FakeNavHost host;
    std::unique_ptr<PtyPair> pty = std::make_unique<PtyPair>();
    CGps gps;
};

TEST_F(GpsReaderTest, ASentenceSplitOverTwoReadsIsDecodedOnceComplete)
{
    StartReader();
    ASSERT_TRUE(pty->Write(kRmc.substr(0, 20)));
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(host.Count(NavEvent::GpsFix), 0);
    ASSERT_TRUE(pty->Write(kRmc.substr(20)));
    ASSERT_TRUE(host.WaitFor(NavEvent::GpsFix, 1, 2000));
    EXPECT_EQ(host.Of(NavEvent::GpsFix)[0].fix.lon, 45720767);
    EXPECT_EQ(g_Navi.QueueCount(), 1);
}

// A byte that is no NMEA text (a blank, '!', a lower-case letter, a byte from 0x80 up) costs only
// the sentence it is in: a handheld receiver sends its altitude sentence with a lower-case unit in
// every second's burst, beside its fixes. Each kind of such a byte is counted and logged.
TEST_F(GpsReaderTest, AForeignByteDropsOnlyItsSentence)
{
    FakeDebugConsole console;
    StartReader();
    const std::string foreign[] = {"$PGRMZ,2282,f,3*21", "$GPTXT,A B*00", "$GPTXT,!*00", "$GPTXT,\xC7\xD1*00"};
    std::string burst;
    for (const std::string& s : foreign)
        burst += s + "\r\n" + kRmc;
    ASSERT_TRUE(pty->Write(burst));
    ASSERT_TRUE(host.WaitFor(NavEvent::GpsFix, 4, 2000)) << "every fix of the burst";
    EXPECT_EQ(host.Count(NavEvent::GpsFix), 4);
    EXPECT_TRUE(console.WaitFor(u"[GPS] sentence refused (a byte that is no NMEA text): 1 since the last line", 2000));
}

TEST_F(GpsReaderTest, ALineBufferFullOfNoiseIsEmptiedSoFixesKeepComing)
{
    StartReader();
    // 5000 bytes that pass the chunk check but never end a line, then a sentence.
    std::string noise(5000, 'A');
    for (std::size_t at = 0; at < noise.size(); at += 1000) {
        ASSERT_TRUE(pty->Write(noise.substr(at, 1000)));
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(pty->Write("\r\n" + kRmc));
    EXPECT_TRUE(host.WaitFor(NavEvent::GpsFix, 1, 2000));
}

// A lone line end and then more bytes than the line buffer holds without one used to stop the
// reader for good; now the noise is dropped and the next sentence gives a fix.
TEST_F(GpsReaderTest, ALoneLineEndAndALongRunWithoutOneNeverStopPositioning)
{
    StartReader();
    ASSERT_TRUE(pty->Write("\n" + std::string(5000, 'A')));
    ASSERT_TRUE(pty->Write("\r\n" + kRmc));
    EXPECT_TRUE(host.WaitFor(NavEvent::GpsFix, 1, 5000));
}

TEST_F(GpsReaderTest, ASilentPortPublishesNothingAndStopsAtOnce)
{
    StartReader();
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(host.Events().empty());
    auto start = std::chrono::steady_clock::now();
    gps.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    EXPECT_EQ(gps.State(), GPS_STATE_STOPPED);
    EXPECT_EQ(gps.ThreadHandle(), nullptr);
}

TEST_F(GpsReaderTest, APortThatVanishesEndsTheReaderAndARestartFindsItAgain)
{
    StartReader();
    ASSERT_TRUE(pty->Write(kRmc));
    ASSERT_TRUE(host.WaitFor(NavEvent::GpsFix, 1, 2000));
    pty->Close();
    ASSERT_TRUE(host.WaitFor(NavEvent::GpsNoSignal, 1, 2000));
    for (int i = 0; i < 200 && gps.State() != GPS_STATE_STOPPED; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(gps.State(), GPS_STATE_STOPPED);

    // The receiver comes back (on another pseudo-terminal): stop and start, as the main window does.
    pty = std::make_unique<PtyPair>();
    SerialPorts::Map(u"COM5:", pty->SlavePath());
    gps.Stop();
    StartReader();
    ASSERT_TRUE(pty->Write(kRmc));
    EXPECT_TRUE(host.WaitFor(NavEvent::GpsFix, 2, 2000));
}

TEST(GpsReaderPorts, ThePortNameFollowsTheSettings)
{
    UsePrivateRuntimeDir();
    FakeDebugConsole console;
    RegistryUseMemory(); // no port is mapped: every open fails and logs the name it tried
    struct Case {
        DWORD port, fromSettings, vsp;
        const char16_t* logged;
    };
    const Case cases[] = {
        {3, 0, 0, u"[GPS] port(COM5:) open Failed:2"},
        {3, 1, 0, u"[GPS] port(COM3:) open Failed:2"},
        {12, 1, 0, u"[GPS] port(\\\\.\\COM12) open Failed:2"},
        {3, 1, 1, u"[GPS] port(VSP3:) open Failed:2"},
    };
    for (const Case& c : cases) {
        CGps gps;
        gps.SetGPSPortBaudType(c.port, 9600, c.fromSettings, c.vsp);
        gps.Start();
        EXPECT_TRUE(console.WaitFor(c.logged, 2000)) << Utf16ToUtf8(c.logged);
        gps.Stop();
        EXPECT_EQ(gps.State(), GPS_STATE_STOPPED);
    }
}

} // namespace
