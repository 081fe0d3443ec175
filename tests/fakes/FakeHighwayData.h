#pragma once
// A recording fake of the highway-data engine (IHighwayData): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/IHighwayData.h"

class FakeHighwayData : public IHighwayData, public FakeEngine {
public:
    FakeHighwayData() : FakeEngine("HwDal") {}

    DWORD version = 0x10000;

    DWORD GetModuleVersion() override { return version; }
    DWORD Open(const char16_t* ghwPath, const char16_t* ghdPath) override {
        return Call<DWORD>("Open", 1, ghwPath, ghdPath);
    }
    void Close() override { Call("Close", 0); }
    int GetIcName(DWORD id, char16_t* name) override { return Call<int>("GetIcName", 0, id, name); }
};
