#pragma once
// A test over the real engine stand-ins: a module manager of the test's own with the start-up
// engines loaded and opened on a fresh demo root (DemoRoot), closed and unloaded after the test.
// A fixture deriving from it calls ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp()) first.

#include <gtest/gtest.h>

#include "modules/CModules.h"
#include "platform/Text.h"
#include "support/DemoRoot.h"

class StandInModules : public testing::Test {
protected:
    // demoUserData: the root's UserData holds the demo user data (DemoRoot).
    explicit StandInModules(bool demoUserData = false) : root(2, demoUserData) {}
    void SetUp() override
    {
        ASSERT_TRUE(root.made);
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
};
