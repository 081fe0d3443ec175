#pragma once
// The navigator of the traffic end-to-end tests: live broadcast traffic (mode 2) with a short
// traffic refresh, on the map of the demo data, past its start-up and with fuel prices on the air.

#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>

class TrafficRun : public navrun::NavigatorRun {
protected:
    TrafficRun() { m_env.push_back("NAV_TPEG_INTERVAL=2"); }
    // The started navigator once fuel prices were announced; null (after a failure) when the
    // start-up or the prices never came.
    std::unique_ptr<ChildProcess> StartWithFuelPrices()
    {
        using namespace std::chrono_literals;
        StartOnTheMap(m_tree);
        std::ofstream(m_tree.Program("registry.txt"))
            << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
        auto listener = Listen();
        auto navigator = Start();
        if (!navrun::WaitForBroadcast(*listener, 1052, 60s)) {
            ADD_FAILURE() << "the start-up never finished";
            return nullptr;
        }
        if (!navrun::LogShows(*navigator, "fuel prices on the map", 60s)) {
            ADD_FAILURE() << "fuel prices were never announced";
            return nullptr;
        }
        return navigator;
    }
};
