// The module manager's question whether a traffic service holds data.
#include <gtest/gtest.h>

#include "fakes/FakeEngineSet.h"
#include "modules/CModules.h"

namespace {

TEST(CModulesTraffic, DataOfAServiceIsAskedOfTheTrafficEngineByItsOwnKind)
{
    CModules m;
    FakeEngineSet fakes(m);
    m.LoadModules(MODULE_TPEG);
    m.m_nTpegMode = 2;
    fakes.tpeg.Queue("HasData", 1);
    EXPECT_EQ(m.HasTpegData(2), 1u);
    EXPECT_EQ(fakes.tpeg.CallsOf("HasData"), std::vector<std::string>{"Tpeg.HasData(1)"});
    fakes.tpeg.ClearCalls();
    EXPECT_EQ(m.HasTpegData(1), 0u);
    EXPECT_EQ(m.HasTpegData(4), 0u);
    EXPECT_EQ(fakes.tpeg.CallsOf("HasData"), std::vector<std::string>{"Tpeg.HasData(0)"});
    fakes.tpeg.ClearCalls();
    m.m_nTpegMode = 99;
    EXPECT_EQ(m.HasTpegData(3), 0u);
    EXPECT_TRUE(fakes.tpeg.CallsOf("HasData").empty()) << "no call without traffic";
    m.UnloadModules(MODULE_ALL);
}

} // namespace
