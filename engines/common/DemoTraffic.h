#pragma once
// The demo's traffic speeds, shared by the traffic engine stand-in (which is told the time the
// user chose and publishes it) and the display stand-in (which colours the roads by it).
//
// The chosen time travels between the two libraries as a small text file in the tpeg folder
// ("<tpeg folder>\SMTTIME.TXT": the twelve digits "YYYYMMDDhhmm", or nothing for live traffic):
// each stand-in carries its own copy of the platform, so a file is the one thing both see.

#include <cstddef>
#include <string>

// The speed band of demo map link number `link`: 0 free, 1 slow, 2 jammed. `hour` < 0 is the live
// state (a fixed band per link); an hour of the day 0..23 is the statistical prediction for it:
// free at night, mostly jammed in the morning and evening rush hours, mostly free between them.
int DemoTrafficBand(std::size_t link, int hour);

// The hour of a chosen time "YYYYMMDDhhmm"; -1 (live) for an empty text, one that is not twelve
// digits, or an hour past 23.
int DemoTrafficHour(const std::string& time);

// The file that carries the chosen time, beside the traffic data.
std::u16string DemoTrafficTimePath(const std::u16string& tpegFolder);

// Publishes the chosen time (live when empty); false when the file cannot be written.
bool DemoPublishTrafficTime(const std::u16string& tpegFolder, const std::string& time);

// The hour of the published time; -1 (live) when none is published.
int DemoPublishedTrafficHour(const std::u16string& tpegFolder);

// The minute of the day (0..1439) of a chosen time "YYYYMMDDhhmm"; -1 (live) as DemoTrafficHour,
// and for a minute past 59.
int DemoTrafficMinute(const std::string& time);
// The minute of the day of the published time (the departure the guidance engine's travel times
// are for); -1 (live) when none is published.
int DemoPublishedTrafficMinute(const std::u16string& tpegFolder);

// How fast a road of a speed band is driven, as a share of its speed limit.
double DemoTrafficSpeedShare(int band);
