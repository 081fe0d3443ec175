#include "nav/CGps.h"

#include "nav/NmeaTestUtil.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/Serial.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A receiver that repeats one sentence until it is stopped.
class Talker {
public:
    explicit Talker(PtyPair& pty, std::string sentence)
        : m_thread([this, &pty, sentence] {
              while (!m_stop) {
                  pty.Write(sentence + "\r\n");
                  std::this_thread::sleep_for(50ms);
              }
          })
    {
    }
    ~Talker()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST(GpsPortSearch, StopsAtTheFirstPortThatYieldsASentence)
{
    RegistryUseMemory();
    PtyPair silent, noise, receiver;
    SerialPorts::Map(u"COM3:", silent.SlavePath());
    SerialPorts::Map(u"COM4:", noise.SlavePath());
    SerialPorts::Map(u"COM6:", receiver.SlavePath());
    Talker noisy(noise, "$GPRMC,no checksum");
    Talker gps(receiver, Nmea("GPGSV,1,1,01,05,10,100,30"));

    int found = 0;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FindGpsPort(3, &found), 1);
    EXPECT_EQ(found, 6);
    // COM3 and COM4 each got their second of silence or noise; COM5 is not there.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1900ms);

    EXPECT_EQ(ProbeGpsPort(6, 9600), 1);
    EXPECT_EQ(ProbeGpsPort(5, 9600), 0);
    EXPECT_EQ(FindGpsPort(7, &found), 0);
    EXPECT_EQ(found, -1);
    EXPECT_EQ(FindGpsPort(9, &found), 0);
}

} // namespace
