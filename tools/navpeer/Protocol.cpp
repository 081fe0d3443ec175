// The named requests of the navigator's copy-data protocol, the records navpeer builds for them
// and the lines it prints for what comes back.
#include "Protocol.h"

#include "app/CopyDataRecords.h"
#include "platform/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace navpeer {

namespace {

using A = Args;
using N = Answer;

const std::vector<Request> kRequests = {
    {"gps-position", WM_EXTERNAL_GPS_POSITION, A::GpsFix, N::Result, 0},
    {"exit", WM_USER_EXIT_REQUEST, A::OptU32, N::Result, 0},
    {"pip-mode-1", WM_USER_PIP_MODE_1, A::None, N::Result, 0},
    {"pip-mode-2", WM_USER_PIP_MODE_2, A::None, N::Result, 0},
    {"pip-mode-off", WM_USER_PIP_MODE_OFF, A::None, N::Result, 0},
    {"set-volume", WM_SET_VOLUME, A::U32, N::Result, 0},
    {"speed", WM_USER_GET_SPEED, A::None, N::Broadcast, 1011},
    {"zoom-in", WM_USER_ZOOM_IN, A::None, N::Result, 0},
    {"zoom-out", WM_USER_ZOOM_OUT, A::None, N::Result, 0},
    {"return-to-map", WM_USER_RETURN_TO_MAP, A::None, N::Result, 0},
    {"car-position", WM_USER_CAR_POSITION, A::None, N::Result, 0},
    {"register-camera", WM_USER_REGISTER_CAMERA, A::None, N::Result, 0},
    {"menu-around", WM_USER_MENU_AROUND, A::None, N::Result, 0},
    {"direct-search-cursor", WM_USER_DIRECT_SEARCH_CURSOR, A::None, N::Result, 0},
    {"view-3d", WM_USER_1048, A::None, N::Result, 0},
    {"guide-voice-off", WM_USER_GUIDE_VOICE_OFF, A::None, N::Result, 0},
    {"guide-voice-on", WM_USER_GUIDE_VOICE_ON, A::None, N::Result, 0},
    {"gps-data", WM_USER_GPS_DATA, A::Nmea, N::Result, 0},
    {"menu-search", WM_USER_MENU_SEARCH, A::None, N::Result, 0},
    {"cycle-view", WM_USER_1053, A::None, N::Result, 0},
    {"menu-setup", WM_USER_MENU_SETUP, A::None, N::Result, 0},
    {"menu-back", WM_USER_MENU_BACK, A::None, N::Result, 0},
    {"menu-gps", WM_USER_MENU_GPS, A::None, N::Result, 0},
    {"total-distance", WM_USER_GET_TOTDIST, A::None, N::Posted, WM_USER_TOTDIST_REPLY},
    {"map-position", WM_USER_GET_MAP_POS, A::None, N::Posted, WM_USER_MAP_POS_REPLY},
    {"goto-home-favorite", WM_USER_GOTO_HOME_FAVORITE, A::U32, N::Result, 0},
    {"cancel-route", WM_USER_CANCEL_ROUTE, A::None, N::Result, 0},
    {"register-cursor-point", WM_USER_REGISTER_CURSOR_POINT, A::None, N::Result, 0},
    {"menu-recent", WM_USER_MENU_RECENT, A::None, N::Result, 0},
    {"route-overview", WM_USER_ROUTE_OVERVIEW, A::None, N::Result, 0},
    {"menu-points", WM_USER_MENU_POINTS, A::None, N::Result, 0},
    {"reset-total-distance", WM_USER_RESET_TOTDIST, A::None, N::Result, 0},
    {"show-wgs84", WM_USER_SHOW_WGS84_POS, A::Wgs84, N::Result, 0},
    {"guide-layout", WM_USER_GET_GUIDE_LAYOUT, A::None, N::Posted, WM_USER_GUIDE_LAYOUT_REPLY},
    {"screen-state", WM_USER_GET_SCREEN_STATE, A::None, N::Posted, WM_USER_SCREEN_STATE_REPLY},
    {"volume-level", WM_USER_VOLUME_LEVEL, A::U32, N::Result, 0},
    {"show-position", WM_USER_SHOW_POS, A::Pos, N::Result, 0},
    {"set-destination", WM_USER_DIRECT_SEARCH_POS, A::Pos, N::Result, 0},
    {"set-total-distance", WM_USER_SET_TOTDIST, A::U32, N::Result, 0},
    {"start-name", WM_USER_GET_START_NAME, A::None, N::CopyData, WM_USER_START_NAME_REPLY},
    {"goal-name", WM_USER_GET_GOAL_NAME, A::None, N::CopyData, WM_USER_GOAL_NAME_REPLY},
    {"car-angle", WM_EXTERNAL_CAR_ANGEL, A::None, N::Posted, WM_USER_CAR_ANGLE_REPLY},
    {"menu-unified-search", WM_USER_MENU_UNITY_SEARCH, A::None, N::Result, 0},
    {"menu-address", WM_USER_MENU_ADDRESS, A::None, N::Result, 0},
    {"add-waypoint", WM_USER_ADD_WAYPOINT, A::Pos, N::Result, 0},
    {"address", WM_USER_GET_ADDRESS, A::Pos, N::CopyData, WM_USER_ADDRESS_REPLY},
    {"voice-switch", WM_USER_VOICE_SWITCH, A::U32, N::Result, 0},
    {"hide-window", WM_USER_HIDE_WINDOW, A::None, N::Result, 0},
    {"show-window", WM_USER_SHOW_WINDOW, A::None, N::Result, 0},
    {"cursor-position", WM_USER_GET_CURSOR_POS, A::None, N::Posted, WM_USER_CURSOR_POS_REPLY},
    {"device-id", WM_USER_GET_DEVICE_ID, A::None, N::CopyData, WM_USER_DEVICE_ID_REPLY},
    {"menu-traffic", WM_USER_MENU_TRAFFIC, A::None, N::Result, 0},
    {"broadcast-1042", WM_USER_BROADCAST_1042, A::None, N::Broadcast, 1042},
    {"zoom-by", WM_USER_ZOOM_BY, A::I32, N::Result, 0},
    {"route-state", WM_USER_GET_ROUTE_STATE, A::None, N::Posted, WM_USER_ROUTE_STATE_REPLY},
    {"register-position", WM_USER_REGISTER_POS_RECEIVER, A::None, N::Result, 0},
    {"route-distance-time", WM_USER_GET_ROUTE_DISTTIME, A::None, N::CopyData, WM_USER_ROUTE_DISTTIME_REPLY},
    {"unregister-gps-text", WM_USER_UNREGISTER_LISTENER, A::None, N::Result, 0},
    {"guide-voice", WM_USER_GET_GUIDE_VOICE, A::None, N::Broadcast, 1050},
    {"guide-voice-restore", WM_USER_GUIDE_VOICE_RESTORE, A::None, N::Result, 0},
    {"guide-voice-mode2", WM_USER_GUIDE_VOICE_MODE2, A::None, N::Result, 0},
    {"pip-mode-other", WM_USER_PIP_MODE_OTHER, A::None, N::Result, 0},
    {"police", WM_USER_POLICE_COMMAND, A::Police, N::Result, 0},
    {"register-gps-text", WM_USER_REGISTER_LISTENER, A::None, N::Result, 0},
    {"set-guide-mode", WM_USER_SET_GUIDE_MODE, A::U32, N::Result, 0},
    {"gps-port", WM_USER_GPS_SET_PORT, A::Port, N::Result, 0},
    {"admin-name", WM_USER_GET_ADMIN_NAME, A::Pos, N::CopyData, WM_USER_ADMIN_NAME_REPLY},
    {"register-rg-info", WM_USER_RG_INFO, A::None, N::Result, 0},
    {"set-route-point", WM_USER_SET_ROUTE_POINT, A::U32, N::Result, 0},
    {"set-day-night", WM_USER_SET_DAYNIGHT, A::U32, N::Result, 0},
    {"day-night", WM_USER_GET_DAYNIGHT, A::None, N::Posted, WM_USER_DAYNIGHT_REPLY},
    {"force-day-night", WM_USER_FORCE_DAYNIGHT, A::U32, N::Result, 0},
    {"register-navi-info", WM_USER_NAVI_INFO, A::None, N::Result, 0},
    {"menu-address2", WM_USER_MENU_ADDRESS2, A::None, N::Result, 0},
    {"point-names", WM_USER_GET_MYPOINT_NAMES, A::None, N::CopyData, WM_USER_MYPOINT_NAMES},
};

const char* EventName(WPARAM event)
{
    static const std::map<WPARAM, const char*> kNames = {
        {1000, "GPS_FIX"}, {1001, "VOICE_START"}, {1002, "VOICE_END"}, {1003, "NIGHT_MODE"}, {1004, "DAY_MODE"},
        {1005, "EXIT_BEGIN"}, {1006, "ROUTE_SEARCH_BEGIN"}, {1007, "ROUTE_SEARCH_END"}, {1008, "1008"},
        {1009, "VOLUME"}, {1010, "PIP_MODE"}, {1011, "SPEED"}, {1012, "1012"}, {1013, "STARTUP_DONE"},
        {1014, "STARTUP_BEGIN"}, {1015, "1015"}, {1016, "START_SET"}, {1017, "GOAL_SET"}, {1018, "RG_UPDATE"},
        {1019, "1019"}, {1020, "MENU_SHOW"}, {1021, "MENU_HIDE"}, {1022, "1022"}, {1023, "ACTIVATE"},
        {1024, "WINDOW_HIDDEN"}, {1025, "WINDOW_SHOWN"}, {1026, "MAP_BUTTONS"}, {1027, "EXIT_DONE"},
        {1031, "CHANGE_ADMIN"}, {1032, "GUIDE_LAYOUT"}, {1033, "SOUND_START"}, {1034, "SOUND_END"},
        {1035, "MSGBOX_SHOW"}, {1036, "MSGBOX_CLOSE"}, {1042, "1042"}, {1043, "1043"}, {1044, "ADDR_1044"},
        {1045, "ADDR_1045"}, {1046, "ADDR_1046"}, {1047, "ADDR_1047"}, {1048, "ADDR_1048"}, {1049, "ADDR_1049"},
        {1050, "GUIDE_VOICE"}, {1051, "CHANGE_ADMIN2"}, {1052, "STARTUP_DONE2"}, {1053, "GUIDE_OPTION"},
        {1055, "1055"}, {1056, "TPEG_MENU"}, {1057, "OVERVIEW_1057"}, {1058, "OVERVIEW_1058"},
        {1059, "DAYNIGHT_SETTING"},
    };
    const auto it = kNames.find(event);
    return it == kNames.end() ? "?" : it->second;
}

bool Number(const Options& o, const char* key, std::int64_t& v)
{
    const auto it = o.find(key);
    if (it == o.end()) {
        std::fprintf(stderr, "navpeer: --%s is required\n", key);
        return false;
    }
    if (!ParseSigned(it->second, v)) {
        std::fprintf(stderr, "navpeer: --%s: not a number: %s\n", key, it->second.c_str());
        return false;
    }
    return true;
}

bool Degrees(const Options& o, const char* key, double& v)
{
    const auto it = o.find(key);
    if (it == o.end()) {
        std::fprintf(stderr, "navpeer: --%s is required\n", key);
        return false;
    }
    char* end = nullptr;
    v = std::strtod(it->second.c_str(), &end);
    if (it->second.empty() || *end != '\0' || !std::isfinite(v)) {
        std::fprintf(stderr, "navpeer: --%s: not a number: %s\n", key, it->second.c_str());
        return false;
    }
    return true;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    const std::size_t at = out.size();
    out.resize(at + 4);
    PutLE32(out.data() + at, v);
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    const std::size_t at = out.size();
    out.resize(at + 2);
    PutLE16(out.data() + at, v);
}

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(sep, from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

bool Police(const Options& o, std::vector<std::uint8_t>& out)
{
    std::vector<std::string> markers;
    if (auto it = o.find("markers"); it != o.end() && !it->second.empty())
        markers = Split(it->second, ';');
    std::int64_t count = static_cast<std::int64_t>(markers.size());
    if (o.count("count") && !Number(o, "count", count))
        return false;
    Put16(out, static_cast<std::uint16_t>(count));
    for (const std::string& m : markers) {
        const std::vector<std::string> f = Split(m, ',');
        std::int64_t v[6] = {};
        bool ok = f.size() == 7;
        for (int i = 0; ok && i < 6; ++i)
            ok = ParseSigned(f[i], v[i]);
        if (!ok) {
            std::fprintf(stderr, "navpeer: --markers: not id,kind,icon,lon,lat,image,label: %s\n", m.c_str());
            return false;
        }
        Put32(out, static_cast<std::uint32_t>(v[0]));
        out.push_back(static_cast<std::uint8_t>(v[1]));
        Put16(out, static_cast<std::uint16_t>(v[2]));
        Put32(out, static_cast<std::uint32_t>(v[3]));
        Put32(out, static_cast<std::uint32_t>(v[4]));
        Put16(out, static_cast<std::uint16_t>(v[5]));
        const std::u16string label = Utf8ToUtf16(f[6]);
        for (std::size_t i = 0; i < 16; ++i)
            Put16(out, i < label.size() && i < 15 ? label[i] : 0);
    }
    return true;
}

std::string Field(const char* name, long long value)
{
    return std::string(" ") + name + "=" + std::to_string(value);
}

std::string Quoted(const char* name, const std::uint8_t* data, std::size_t size)
{
    return std::string(" ") + name + "=\"" + Utf16Text(data, size) + "\"";
}

// A text table (2026, 2028): u32 units per text, u32 count, then the texts. Only the texts the
// data holds whole are printed, whatever the count claims.
std::string TextTable(const char* name, const std::uint8_t* d, std::size_t size)
{
    const std::uint32_t units = GetLE32(d), count = GetLE32(d + 4);
    std::string line = std::string(name) + " size=" + std::to_string(size) + Field("units", units) +
                       Field("count", count);
    const std::uint64_t bytes = std::uint64_t{units} * 2;
    for (std::uint64_t i = 0; bytes != 0 && i < count && (size - kNamesHeadSize) / bytes > i; ++i)
        line += " \"" + Utf16Text(d + kNamesHeadSize + i * bytes, bytes) + "\"";
    return line;
}

} // namespace

const std::vector<Request>& Requests()
{
    return kRequests;
}

const Request* FindRequest(const std::string& name)
{
    std::uint64_t code = 0;
    const bool numeric = ParseUnsigned(name, code);
    for (const Request& r : kRequests)
        if (numeric ? r.code == code : name == r.name)
            return &r;
    return nullptr;
}

bool BuildRecord(const Request& request, const Options& o, std::vector<std::uint8_t>& out)
{
    out.clear();
    std::int64_t a = 0, b = 0;
    switch (request.args) {
    case Args::None:
        return true;
    case Args::U32:
    case Args::I32:
        if (!Number(o, "value", a))
            return false;
        Put32(out, static_cast<std::uint32_t>(a));
        return true;
    case Args::OptU32:
        if (o.count("value")) {
            if (!Number(o, "value", a))
                return false;
            Put32(out, static_cast<std::uint32_t>(a));
        }
        return true;
    case Args::Pos:
        if (!Number(o, "lon", a) || !Number(o, "lat", b))
            return false;
        Put32(out, static_cast<std::uint32_t>(a));
        Put32(out, static_cast<std::uint32_t>(b));
        return true;
    case Args::Wgs84: {
        double lon = 0, lat = 0;
        if (!Degrees(o, "lon", lon) || !Degrees(o, "lat", lat))
            return false;
        Put32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(lon * 10000))));
        Put32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(lat * 10000))));
        return true;
    }
    case Args::Port:
        if (!Number(o, "port", a) || !Number(o, "baud", b))
            return false;
        Put32(out, static_cast<std::uint32_t>(a));
        Put32(out, static_cast<std::uint32_t>(b));
        return true;
    case Args::GpsFix: {
        if (!Number(o, "lon", a) || !Number(o, "lat", b))
            return false;
        std::int64_t heading = 0, speed = 0, valid = 1;
        if ((o.count("heading") && !Number(o, "heading", heading)) || (o.count("speed") && !Number(o, "speed", speed)) ||
            (o.count("valid") && !Number(o, "valid", valid)))
            return false;
        out.assign(32, 0);
        PutLE32(out.data(), static_cast<std::uint32_t>(a));
        PutLE32(out.data() + 4, static_cast<std::uint32_t>(b));
        PutLE16(out.data() + 8, static_cast<std::uint16_t>(heading));
        PutLE16(out.data() + 10, static_cast<std::uint16_t>(speed));
        out[29] = static_cast<std::uint8_t>(valid);
        return true;
    }
    case Args::Nmea: {
        const auto it = o.find("text");
        if (it == o.end()) {
            std::fputs("navpeer: --text is required\n", stderr);
            return false;
        }
        std::string text = it->second;
        // "\n" and "\r" written out in a shell argument are the line ends they name.
        for (std::size_t at; (at = text.find("\\r\\n")) != std::string::npos;)
            text.replace(at, 4, "\r\n");
        out.assign(text.begin(), text.end());
        out.push_back(0);
        return true;
    }
    case Args::Police:
        return Police(o, out);
    }
    return false;
}

std::string DescribeCopyData(ULONG_PTR code, const std::uint8_t* d, std::size_t size)
{
    std::string line;
    switch (code) {
    case WM_USER_START_NAME_REPLY:
        return "start-name size=" + std::to_string(size) + Quoted("text", d, size);
    case WM_USER_GOAL_NAME_REPLY:
        return "goal-name size=" + std::to_string(size) + Quoted("text", d, size);
    case WM_USER_ADDRESS_REPLY:
        return "address size=" + std::to_string(size) + Quoted("text", d, size);
    case WM_USER_ADMIN_NAME_REPLY:
        return "admin-name size=" + std::to_string(size) + Quoted("text", d, size);
    case WM_USER_DEVICE_ID_REPLY:
        return "device-id size=" + std::to_string(size) + Quoted("text", d, size);
    case WM_USER_ROUTE_DISTTIME_REPLY:
        if (size < kDistTimeReplySize)
            break;
        return "route-distance-time size=" + std::to_string(size) + Field("metres", GetLE32(d)) +
               Field("time", GetLE32(d + 4));
    case WM_USER_GPS_TEXT_PUSH: {
        std::string text(reinterpret_cast<const char*>(d), size);
        text.resize(std::strlen(text.c_str()));
        return "gps-text size=" + std::to_string(size) + " text=\"" + text + "\"";
    }
    case WM_USER_POS_RECORD: {
        PosRecord r;
        if (size < sizeof r)
            break;
        std::memcpy(&r, d, sizeof r);
        return "position" + Field("lon", r.lon) + Field("lat", r.lat) + Field("heading", r.heading) +
               Field("speed", r.speed);
    }
    case WM_USER_RG_INFO:
    case WM_USER_NAVI_INFO: {
        NaviInfoRecord r{};
        if (size < sizeof r.rg)
            break;
        std::memcpy(&r, d, std::min(size, sizeof r));
        line = std::string(code == WM_USER_RG_INFO ? "rg-info" : "navi-info") + " size=" + std::to_string(size) +
               Field("speed", r.rg.speed) + Field("turn-distance", r.rg.turnDistance) +
               Quoted("turn-name", d + offsetof(RgInfoRecord, turnName), sizeof r.rg.turnName) +
               Quoted("direction2", d + offsetof(RgInfoRecord, direction2), sizeof r.rg.direction2) +
               Quoted("direction1", d + offsetof(RgInfoRecord, direction1), sizeof r.rg.direction1) +
               Field("turn", r.rg.turnCode) + Field("second-turn", r.rg.secondTurnCode) +
               Field("second-distance", r.rg.secondDistance) + Field("alert", r.rg.alertCode) +
               Field("alert-distance", r.rg.alertDistance);
        if (code == WM_USER_NAVI_INFO && size >= sizeof r)
            line += Field("next", r.guideDistance) + Field("routes", r.routeCount) + Field("value28", r.value28);
        return line;
    }
    case WM_USER_MYPOINT_NAMES:
        if (size < kNamesHeadSize)
            break;
        return TextTable("point-names", d, size);
    case ADDR_REMOTE_TABLE:
        if (size < kNamesHeadSize)
            break;
        return TextTable("address-table", d, size);
    default:
        break;
    }
    return "copydata dwdata=" + std::to_string(code) + " size=" + std::to_string(size) + " hex=" + Hex(d, size);
}

std::string DescribePost(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto w = static_cast<long long>(static_cast<std::int32_t>(wParam));
    const auto l = static_cast<long long>(static_cast<std::int32_t>(lParam));
    switch (message) {
    case WM_USER_TOTDIST_REPLY: return "total-distance" + Field("km", w);
    case WM_USER_MAP_POS_REPLY: return "map-position" + Field("lon", w) + Field("lat", l);
    case WM_USER_SCREEN_STATE_REPLY: return "screen-state" + Field("state", w);
    case WM_USER_CAR_ANGLE_REPLY: return "car-angle" + Field("degrees", w);
    case WM_USER_CURSOR_POS_REPLY: return "cursor-position" + Field("lon", w) + Field("lat", l);
    case WM_USER_DAYNIGHT_REPLY: return "day-night" + Field("style", w);
    case WM_USER_GUIDE_LAYOUT_REPLY: return "guide-layout" + Field("layout", w);
    case WM_USER_ROUTE_STATE_REPLY: return "route-state" + Field("routes", w);
    default: break;
    }
    char line[96];
    std::snprintf(line, sizeof line, "post msg=0x%04X wparam=%" PRIuPTR " lparam=%" PRIdPTR, message, wParam, lParam);
    return line;
}

std::string DescribeBroadcast(WPARAM event, LPARAM value)
{
    return "broadcast " + std::to_string(event) + " " + EventName(event) +
           Field("value", static_cast<std::int32_t>(value));
}

bool ParseUnsigned(const std::string& s, std::uint64_t& v)
{
    if (s.empty() || s[0] == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    v = std::strtoull(s.c_str(), &end, 0);
    return errno == 0 && *end == '\0';
}

bool ParseSigned(const std::string& s, std::int64_t& v)
{
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    v = std::strtoll(s.c_str(), &end, 0);
    if (errno == 0 && *end == '\0')
        return true;
    std::uint64_t u = 0; // 0x8000000000000000 and above: taken as the bit pattern
    if (!ParseUnsigned(s, u))
        return false;
    v = static_cast<std::int64_t>(u);
    return true;
}

std::string Hex(const void* data, std::size_t size)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[p[i] >> 4];
        out += kDigits[p[i] & 15];
    }
    return out;
}

std::string Utf16Text(const void* data, std::size_t size, bool escapeQuotes)
{
    std::u16string units(size / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * 2);
    if (const std::size_t nul = units.find(u'\0'); nul != std::u16string::npos)
        units.resize(nul);
    std::string out;
    for (char c : Utf16ToUtf8(units)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '"':
            out += escapeQuotes ? "\\\"" : "\"";
            break;
        default: out += c;
        }
    }
    return out;
}

} // namespace navpeer
