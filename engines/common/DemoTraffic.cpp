#include "DemoTraffic.h"

#include <cstdio>

#include "EngineModule.h"
#include "platform/HostFile.h"

namespace {

int Spread(std::size_t value)
{
    return static_cast<int>((value * 2654435761u >> 7) % 3);
}

} // namespace

int DemoTrafficBand(std::size_t link, int hour)
{
    if (hour < 0 || hour > 23)
        return Spread(link);
    if (hour < 6 || hour == 23)
        return 0;
    const int spread = Spread(link + 7919u * static_cast<std::size_t>(hour));
    const bool rush = (hour >= 7 && hour < 10) || (hour >= 17 && hour < 20);
    if (rush)
        return spread == 0 ? 1 : 2;
    return spread == 2 ? 1 : 0;
}

int DemoTrafficHour(const std::string& time)
{
    if (time.size() != 12)
        return -1;
    for (char c : time)
        if (c < '0' || c > '9')
            return -1;
    const int hour = (time[8] - '0') * 10 + (time[9] - '0');
    return hour <= 23 ? hour : -1;
}

std::u16string DemoTrafficTimePath(const std::u16string& tpegFolder)
{
    return tpegFolder + u"\\SMTTIME.TXT";
}

bool DemoPublishTrafficTime(const std::u16string& tpegFolder, const std::string& time)
{
    // Written whole by replacement (forced to the storage, renamed, the folder forced), so that a
    // reader, a kill or a power cut never sees half a time.
    const std::string path = EngineHostPath(DemoTrafficTimePath(tpegFolder).c_str());
    return !path.empty() && ReplaceHostFile(path, time, 0644) == 0;
}

namespace {

// A time file is a line of text; anything larger is not one.
constexpr std::size_t kTimeFileMaxBytes = 4096;

// The published text: its first twelve bytes.
std::string PublishedTime(const std::u16string& tpegFolder)
{
    std::string text;
    if (ReadRegularFile(EngineHostPath(DemoTrafficTimePath(tpegFolder).c_str()), text, kTimeFileMaxBytes) != 0)
        return {};
    return text.substr(0, 12);
}

} // namespace

int DemoPublishedTrafficHour(const std::u16string& tpegFolder)
{
    return DemoTrafficHour(PublishedTime(tpegFolder));
}

int DemoTrafficMinute(const std::string& time)
{
    const int hour = DemoTrafficHour(time);
    if (hour < 0)
        return -1;
    const int minute = (time[10] - '0') * 10 + (time[11] - '0');
    return minute <= 59 ? hour * 60 + minute : -1;
}

int DemoPublishedTrafficMinute(const std::u16string& tpegFolder)
{
    return DemoTrafficMinute(PublishedTime(tpegFolder));
}

double DemoTrafficSpeedShare(int band)
{
    return band <= 0 ? 1.0 : band == 1 ? 0.5 : 0.25;
}
