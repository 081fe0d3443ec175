#pragma once
// A recording fake of the traffic-information engine (ITrafficInfo): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/ITrafficInfo.h"

class FakeTrafficInfo : public ITrafficInfo, public FakeEngine {
public:
    FakeTrafficInfo() : FakeEngine("mTraffic") {}

    DWORD version = 0x10000;

    DWORD GetModuleVersion() override { return version; }
    DWORD Open(ITpeg* tpeg, const char16_t* dataFolder, SHORT version) override {
        return Call<DWORD>("Open", 1, tpeg, dataFolder, version);
    }
    int OpenLinkTable(const char16_t* path) override { return Call<int>("OpenLinkTable", 1, path); }
    void Update(LONG lon, LONG lat, DWORD headingSpeed, DWORD seconds) override {
        Call("Update", 0, lon, lat, headingSpeed, seconds);
    }
    void UpdateMatched(const DWORD record[18], DWORD linkValue, DWORD seconds) override {
        Call("UpdateMatched", 0, record, linkValue, seconds);
    }
};
