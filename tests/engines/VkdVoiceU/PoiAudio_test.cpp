// The voice stand-in's place descriptions: the demo data hold none, so playing and stopping are
// what the debug log shows (end-to-end tests wait for these lines). The engine's lines are read
// from standard error, where NAV_DEBUG_STDERR copies them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/DebugLog.h"
#include "modules/CModules.h"
#include "support/StandInModules.h"

namespace {

class PoiAudio : public StandInModules {
protected:
    // Set before the engines are loaded: each reads it at its first line.
    PoiAudio() { ::setenv("NAV_DEBUG_STDERR", "1", 1); }
    ~PoiAudio() override
    {
        ::unsetenv("NAV_DEBUG_STDERR");
        DebugLogConfig::ReloadEnvironment();
    }
};

TEST_F(PoiAudio, PlayAndStopAreLogged)
{
    IVoiceGuide* voice = m.Voice();
    ASSERT_NE(voice, nullptr);
    ::testing::internal::CaptureStderr();
    const int played = voice->PlayPoiAudio(7001, 1);
    const int large = voice->PlayPoiAudio(4000000000u, 0, 4000000000u);
    voice->StopPoiAudio(1, 4);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(played, 1);
    EXPECT_EQ(large, 1);
    EXPECT_NE(log.find("]{Voice} poi audio play 7001 1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("]{Voice} poi audio play 4000000000 0\n"), std::string::npos) << "the id unsigned";
    EXPECT_NE(log.find("]{Voice} poi audio stop\n"), std::string::npos) << log;
}

} // namespace
