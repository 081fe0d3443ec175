#pragma once
// The back-end without a screen: nothing is shown and no input arrives; screenshots still work.

#include "platform/Display.h"

class HeadlessDisplay : public Display {
public:
    const char* Name() const override { return "headless"; }
    bool PumpInput() override { return true; }
    void Present() override {}
};
