#include "platform/IpcMessageNames.h"

#include "platform/Text.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

constexpr UINT kFirst = 0xC000;
constexpr UINT kLast = 0xFFFF;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool ParseHex16(std::string_view s, unsigned& out)
{
    out = 0;
    for (char c : s) {
        const int d = HexDigit(c);
        if (d < 0)
            return false;
        out = out * 16 + static_cast<unsigned>(d);
    }
    return true;
}

std::u16string Folded(const std::u16string& s)
{
    std::u16string out = s;
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
    return out;
}

// The fields of one line, or the reason it is refused.
const char* ParseLine(std::string_view line, UINT& number, std::u16string& name)
{
    if (line.size() < 9 || line[4] != ' ' || (line.size() - 5) % 4 != 0)
        return "not <number> <name>";
    unsigned value = 0;
    if (!ParseHex16(line.substr(0, 4), value))
        return "number is not 4 hex digits";
    if (value < kFirst)
        return "number below C000";
    number = value;
    name.clear();
    for (std::size_t at = 5; at < line.size(); at += 4) {
        unsigned unit = 0;
        if (!ParseHex16(line.substr(at, 4), unit))
            return "name is not hex UTF-16 units";
        if (unit == 0)
            return "name holds a unit 0";
        name.push_back(static_cast<char16_t>(unit));
    }
    return nullptr;
}

} // namespace

std::vector<IpcMessageNames::Entry> IpcMessageNames::Parse(std::string_view text, const BadLine& bad)
{
    std::vector<Entry> entries;
    std::vector<bool> taken(kLast - kFirst + 1, false);
    std::unordered_map<std::u16string, bool> names;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        Entry e;
        const char* reason = ParseLine(line, e.number, e.name);
        if (!reason && taken[e.number - kFirst])
            reason = "number already given to another name";
        if (!reason && !names.emplace(Folded(e.name), true).second)
            reason = "name listed before";
        if (reason) {
            if (bad)
                bad(lineNo, reason);
            continue;
        }
        taken[e.number - kFirst] = true;
        entries.push_back(std::move(e));
    }
    return entries;
}

UINT IpcMessageNames::Find(const std::vector<Entry>& entries, const std::u16string& name)
{
    for (const Entry& e : entries)
        if (u16iequal(e.name, name))
            return e.number;
    return 0;
}

UINT IpcMessageNames::FirstFree(const std::vector<Entry>& entries)
{
    std::vector<bool> taken(kLast - kFirst + 1, false);
    for (const Entry& e : entries)
        taken[e.number - kFirst] = true;
    for (UINT n = kFirst; n <= kLast; ++n)
        if (!taken[n - kFirst])
            return n;
    return 0;
}

std::string IpcMessageNames::Line(UINT number, const std::u16string& name)
{
    std::string out;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X ", number & 0xFFFFu);
    out += buf;
    for (char16_t c : name) {
        std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
        out += buf;
    }
    out += '\n';
    return out;
}
