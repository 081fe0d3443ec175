// The screens reach the traffic engine through one function, which gives none in the mode
// without traffic data, so that screens present in every mode call nothing there.
#include "fakes/FakeEngineSet.h"
#include "menus/base/MenuTrafficEngine.h"
#include "modules/CModules.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuTrafficEngine, NoneInTheModeWithoutTrafficData)
{
    IsolatedRuntime runtime;
    ProfileSandbox sandbox;
    FakeEngineSet fakes(g_Modules);
    g_Modules.LoadModules(MODULE_TPEG);
    ASSERT_NE(g_Modules.Tpeg(), nullptr);
    const struct {
        int mode;
        bool engine;
    } kModes[] = {{1, true}, {2, true}, {3, true}, {4, true}, {0, true}, {TRAFFIC_MODE_NORMAL, false}};
    for (const auto& c : kModes) {
        g_Modules.m_nTpegMode = c.mode;
        EXPECT_EQ(MenuTrafficEngine(), c.engine ? g_Modules.Tpeg() : nullptr) << "mode " << c.mode;
    }
    g_Modules.m_nTpegMode = 0;
    g_Modules.UnloadModules(MODULE_ALL);
}

} // namespace
