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
    // start-up or the prices never came. With a receiver, a car stands at the demo crossing and the
    // receiver's clock stays at 12:00 in Korea (2026-03-15; one fix, played over and over); its
    // first fix is awaited too (the main window's first fix closes the menus).
    std::unique_ptr<ChildProcess> StartWithFuelPrices(bool receiver = false)
    {
        using namespace std::chrono_literals;
        StartOnTheMap(m_tree);
        std::ofstream(m_tree.Program("registry.txt"))
            << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
        if (receiver)
            m_receiver = Replay(navrun::StandingLog(1), 1, {"--loop"});
        auto listener = Listen();
        auto navigator = Start();
        if (!navrun::WaitForBroadcast(*listener, 1052, 60s)) {
            ADD_FAILURE() << "the start-up never finished";
            return nullptr;
        }
        // The fuel prices and the first fix, in either order: both follow the start notice's close.
        bool fuel = false, fix = !receiver;
        for (const auto end = std::chrono::steady_clock::now() + 60s; !(fix && fuel) && std::chrono::steady_clock::now() < end;)
            if (const auto line = navigator->ReadLine(1s)) {
                fuel = fuel || line->find("fuel prices on the map") != std::string::npos;
                fix = fix || line->find("CMD_NAVI_POS_UPDATE : first fix") != std::string::npos;
            }
        if (!fuel || !fix) {
            ADD_FAILURE() << (fuel ? "no fix reached the navigator" : "fuel prices were never announced");
            return nullptr;
        }
        return navigator;
    }

    std::unique_ptr<ChildProcess> m_receiver;
};
