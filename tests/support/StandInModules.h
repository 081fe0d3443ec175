#pragma once
// A test over the real engine stand-ins: a module manager of the test's own with the start-up
// engines loaded and opened on a fresh demo root (DemoRoot), closed and unloaded after the test.
// A fixture deriving from it calls ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp()) first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "modules/CModules.h"
#include "platform/Text.h"
#include "support/BuildPaths.h"
#include "support/DemoRoot.h"

class StandInModules : public testing::Test {
protected:
    // demoUserData: the root's UserData holds the demo user data (DemoRoot); scale: the search
    // files hold that many places (mkdemo --scale over the root's Data).
    explicit StandInModules(bool demoUserData = false, std::size_t scale = 0)
        : root(2, demoUserData), m_scale(scale)
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(root.made);
        if (m_scale) {
            const std::string command = std::string(NAV_MKDEMO) + " '" + root.Data().string() + "' --scale " +
                                        std::to_string(m_scale) + " > /dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0);
        }
        ASSERT_EQ(m.LoadModules(MODULE_STARTUP), 1u) << Utf16ToUtf8(m.ErrorText());
        ASSERT_EQ(m.InitModules(MODULE_STARTUP, 0), 1u) << Utf16ToUtf8(m.ErrorText());
    }
    void TearDown() override
    {
        m.CloseModules(MODULE_STARTUP);
        m.UnloadModules(MODULE_ALL);
    }

    DemoRoot root;
    CModules m;

private:
    std::size_t m_scale;
};
