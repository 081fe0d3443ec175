#pragma once
// The records through which the traffic (TPEG) engine hands over what it received: road-traffic
// messages (incidents, road works, congestion) and news. The arrays belong to the engine and stay
// valid until the next fetch (ITpeg::GetRtmData, ITpeg::GetNwsData). They are exchanged only with
// our own engine: the fields keep the order the device had, the texts and link lists are native
// pointers (the device's 31- and 26-byte packed layouts held 32-bit ones).

#include <cstdint>

struct RtmRecord {
    std::uint8_t kind;          // 1, 2, 3 the three incident kinds (own icons and list tabs); 4 and
                                // above other messages; 0 is not drawn
    std::uint32_t startTime;    // seconds since 1970 (shown in Korean time)
    std::uint32_t endTime;
    const char16_t* message;    // UTF-16, zero-terminated
    const char16_t* title;
    std::int32_t lon;           // position (1/360000 degree)
    std::int32_t lat;
    std::uint8_t linkCount;     // road links of the message
    const std::uint32_t* links; // linkCount link ids
};

struct NwsRecord {
    std::uint8_t category;      // news category (the news menu files them under its tabs)
    std::uint32_t reportTime;   // seconds since 1970
    const char16_t* title;
    const char16_t* body;       // lines split at "<br>" unless the broadcast type is 2
    const char16_t* reporter;   // null when none
};
