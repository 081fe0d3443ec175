#pragma once
// navpeer's knowledge of the navigator's copy-data protocol (app/CopyDataRecords.h): the named
// requests it can send, how their records are built from options, and how replies, pushed records
// and broadcast events are turned into one readable line each.

#include "platform/Types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace navpeer {

using Options = std::map<std::string, std::string>;

// How a request's record is made from the options.
enum class Args {
    None,     // no record
    U32,      // --value N (u32)
    I32,      // --value N (i32)
    OptU32,   // --value N, or no record without it
    Pos,      // --lon N --lat N (i32, 1/360000 degree)
    Wgs84,    // --lon D --lat D (decimal degrees, sent in 1/10000 degree)
    Port,     // --port N --baud N
    GpsFix,   // --lon --lat [--heading tenths] [--speed tenths] [--valid 0/1]: a 32-byte fix
    Nmea,     // --text "sentences" (sent as 8-bit text with a terminating zero)
    Police,   // --markers "id,kind,icon,lon,lat,image,label;..." [--count N to announce another count]
};

// How the navigator answers a request.
enum class Answer {
    Result,    // only the result of the send
    Posted,    // a post to the sender's window with the reply code
    CopyData,  // a WM_COPYDATA to the sender's window with the reply code
    Broadcast, // the broadcast event with the reply code
};

struct Request {
    const char* name;
    DWORD code;
    Args args;
    Answer answer;
    DWORD reply; // reply code or broadcast event
};

// The request of a name ("zoom-in") or of a number ("1041"); null when there is none.
const Request* FindRequest(const std::string& name);
// Every named request, for the usage text.
const std::vector<Request>& Requests();

// Builds the record of a request from the options; false (with a message on stderr) when an
// option is missing or malformed.
bool BuildRecord(const Request& request, const Options& options, std::vector<std::uint8_t>& record);

// One readable line for a WM_COPYDATA the navigator sent (replies and pushed records), for a
// posted reply, and for a broadcast event.
std::string DescribeCopyData(ULONG_PTR code, const std::uint8_t* data, std::size_t size);
std::string DescribePost(UINT message, WPARAM wParam, LPARAM lParam);
std::string DescribeBroadcast(WPARAM event, LPARAM value);

// Number parsing shared with the other commands of navpeer.
bool ParseSigned(const std::string& s, std::int64_t& v);
bool ParseUnsigned(const std::string& s, std::uint64_t& v);
std::string Hex(const void* data, std::size_t size);
// UTF-16 text up to its terminator (or the end), in UTF-8 with line breaks escaped.
std::string Utf16Text(const void* data, std::size_t size, bool escapeQuotes = true);

} // namespace navpeer
