#pragma once
// Set-up shared by the benchmark programs: a temporary device root over the build's engine
// stand-ins and the demo data, and a raw pseudo-terminal that plays the GPS receiver's port.

#include <cstddef>
#include <filesystem>
#include <string>

namespace bench {

// Makes <temp>/App with the build's engine stand-ins and <temp>/Data with the demo data of mkdemo
// (named after prefix) and points the program folder at App; the root is removed when the program
// ends. Aborts the program when the root cannot be made: no figure measured without it would mean
// anything.
// With scale, the search files hold that many places (mkdemo --scale).
std::filesystem::path MakeDemoRoot(const char* prefix, std::size_t scale = 0);

// NAV_BENCH_DATA: a Data folder made by mkdemo before, linked into the root instead of a new one.
// The places of the search benches: NAV_BENCH_SCALE from the environment (mkdemo --scale, say
// 1000000), 0 (the demo's own) when it is not set.
std::size_t BenchScale();

// The registry's and the profile's defaults; the registry's traffic mode when trafficMode is not
// negative.
void ResetSettings(int trafficMode = -1);

// Opens a pseudo-terminal's master side in raw mode; *slave receives the device path of the
// other side. -1 when none can be opened.
int OpenRawPtyMaster(std::string* slave);

} // namespace bench
