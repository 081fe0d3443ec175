#pragma once
// The demo device's settings file (UserData\Pelu_config2.bin): what the navigator makes of a first
// start, with the shortcut panel in use mode, so that a command tapped on the panel runs.

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> DemoSettingsFile();
