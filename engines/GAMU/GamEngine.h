#pragma once
// The GAM engine stand-in (GAMU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include "EngineModule.h"
#include "modules/IGam.h"

class GamEngine final : public IGam {
public:
    DWORD GetModuleVersion() override { return 0x00010000; }
};
