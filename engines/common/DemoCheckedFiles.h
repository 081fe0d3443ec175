#pragma once
// The large demo files whose check has passed in this process (DemoFile::Map), so that each is
// checked once per start however many engines open it (the map-data, map-display and search
// stand-ins all open Korea.gpi). The stand-ins each link their own copy of the demo-file reader:
// the list lives in a small shared library of its own (libnav_democheck.so, beside the engines),
// loaded once per process for all of them.
//
// A file is known by its device, inode, size and modification and change times: a file replaced
// (a new inode) or written (new times) is checked again.

#include <cstdint>

#define NAV_DEMO_CHECK_EXPORT __attribute__((visibility("default")))

struct DemoFileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    char kind[4] = {};
};

class NAV_DEMO_CHECK_EXPORT DemoCheckedFiles {
public:
    // The file's check has passed in this process.
    static bool Known(const DemoFileIdentity& file);
    // Notes that the file's check has passed.
    static void Add(const DemoFileIdentity& file);
};
