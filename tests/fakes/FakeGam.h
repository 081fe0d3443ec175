#pragma once
// A recording fake of the GAM engine (IGam): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/IGam.h"

class FakeGam : public IGam, public FakeEngine {
public:
    FakeGam() : FakeEngine("Gam") {}

    DWORD version = 0x10000;

    DWORD GetModuleVersion() override { return version; }
};
