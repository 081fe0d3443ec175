#pragma once
// A main window for the module manager in tests: records each call as "Host.<Op>(args)" into a
// shared log and answers with scripted values.

#include <string>
#include <vector>

#include "modules/IModulesHost.h"

class FakeModulesHost : public IModulesHost {
public:
    explicit FakeModulesHost(std::vector<std::string>* log) : m_log(log) {}

    HWND window = nullptr;
    bool noticeDone = true;
    int appVersion = 0;

    HWND MainWindow() override { return window; }
    int ShowInitProgress(int step) override
    {
        Add("Host.ShowInitProgress(" + std::to_string(step) + ")");
        return step + 1;
    }
    void SetNightFlags(int themeNight, int displayNight) override
    {
        Add("Host.SetNightFlags(" + std::to_string(themeNight) + "," + std::to_string(displayNight) + ")");
    }
    void SetMapLevel(int level) override { Add("Host.SetMapLevel(" + std::to_string(level) + ")"); }
    void ApplyGuideOptions() override { Add("Host.ApplyGuideOptions()"); }
    void SetSoftVolume() override { Add("Host.SetSoftVolume()"); }
    void RedrawJunctionView() override { Add("Host.RedrawJunctionView()"); }
    void Broadcast(int event, int value) override
    {
        Add("Host.Broadcast(" + std::to_string(event) + "," + std::to_string(value) + ")");
    }
    int AppVersionValue() override { return appVersion; }
    bool NoticeDone() override { return noticeDone; }
    void PostCommand(int command, LPARAM data) override
    {
        Add("Host.PostCommand(" + std::to_string(command) + "," + std::to_string(data) + ")");
    }

private:
    void Add(std::string line)
    {
        if (m_log)
            m_log->push_back(std::move(line));
    }
    std::vector<std::string>* m_log;
};
