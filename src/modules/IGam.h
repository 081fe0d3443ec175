#pragma once
// The GAM engine ("GAMU.so"): loaded and released only when its bit (0x10000) is given; the
// start-up never gives it, and nothing beyond the version is called.

#include "platform/Types.h"

class IGam {
public:
    virtual DWORD GetModuleVersion() = 0;

protected:
    ~IGam() = default;
};
