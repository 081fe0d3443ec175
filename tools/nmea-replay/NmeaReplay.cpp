#include "NmeaReplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace NmeaReplay {

namespace {

std::vector<std::string> Split(const std::string& body)
{
    std::vector<std::string> f;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = body.find(',', start);
        f.push_back(body.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return f;
        start = comma + 1;
    }
}

std::string Join(const std::vector<std::string>& f)
{
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i)
        out += (i ? "," : "") + f[i];
    return out;
}

// The body between '$' and '*' (or the end).
std::string Body(const std::string& s)
{
    std::size_t star = s.find('*');
    return s.substr(1, star == std::string::npos ? std::string::npos : star - 1);
}

// Where the latitude field sits in each sentence kind (longitude follows two fields later).
int LatField(const std::string& type)
{
    if (type == "RMC")
        return 3;
    if (type == "GGA")
        return 2;
    if (type == "GLL")
        return 1;
    return -1;
}

int TimeField(const std::string& type)
{
    if (type == "RMC" || type == "GGA")
        return 1;
    if (type == "GLL")
        return 5;
    return -1;
}

std::string TypeOf(const std::vector<std::string>& f) { return f[0].size() >= 5 ? f[0].substr(f[0].size() - 3) : ""; }

bool ToDegrees(const std::string& value, const std::string& hemi, double* deg)
{
    if (value.empty())
        return false;
    double v = std::strtod(value.c_str(), nullptr);
    double d = std::floor(v / 100);
    *deg = d + (v - d * 100) / 60;
    if (hemi == "S" || hemi == "W")
        *deg = -*deg;
    return true;
}

void FromDegrees(double deg, int degreeDigits, int decimals, char pos, char neg, std::string* value, std::string* hemi)
{
    char h = deg < 0 ? neg : pos;
    deg = std::fabs(deg);
    int d = static_cast<int>(deg);
    double m = (deg - d) * 60;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0*d%0*.*f", degreeDigits, d, decimals + 3, decimals, m);
    *value = buf;
    *hemi = std::string(1, h);
}

int Decimals(const std::string& value)
{
    std::size_t dot = value.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(value.size() - dot - 1);
}

// Days since 1970 of a civil date, and back.
long long DaysOf(int y, int m, int d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

void DateOf(long long days, int* y, int* m, int* d)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

bool AllDigits(const std::string& s, std::size_t from, std::size_t n)
{
    if (s.size() < from + n)
        return false;
    for (std::size_t i = from; i < from + n; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

} // namespace

std::vector<std::string> ReadLog(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        out.push_back(line);
    }
    return out;
}

std::string WithChecksum(const std::string& sentence)
{
    std::string body = Body(sentence);
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return "$" + body + "*" + hex;
}

std::optional<long> TimeOfDay(const std::string& sentence)
{
    if (sentence.empty() || sentence[0] != '$')
        return std::nullopt;
    auto f = Split(Body(sentence));
    int at = TimeField(TypeOf(f));
    if (at < 0 || static_cast<std::size_t>(at) >= f.size() || f[at].size() < 6)
        return std::nullopt;
    const std::string& t = f[at];
    long h = std::strtol(t.substr(0, 2).c_str(), nullptr, 10);
    long m = std::strtol(t.substr(2, 2).c_str(), nullptr, 10);
    double s = std::strtod(t.substr(4).c_str(), nullptr);
    return (h * 3600 + m * 60) * 1000 + std::lround(s * 1000);
}

std::string Shift(const std::string& sentence, double dLat, double dLon)
{
    if (sentence.empty() || sentence[0] != '$' || (dLat == 0 && dLon == 0))
        return sentence;
    auto f = Split(Body(sentence));
    int at = LatField(TypeOf(f));
    if (at < 0 || static_cast<std::size_t>(at + 3) >= f.size())
        return sentence;
    double lat, lon;
    if (!ToDegrees(f[at], f[at + 1], &lat) || !ToDegrees(f[at + 2], f[at + 3], &lon))
        return sentence;
    FromDegrees(lat + dLat, 2, Decimals(f[at]), 'N', 'S', &f[at], &f[at + 1]);
    FromDegrees(lon + dLon, 3, Decimals(f[at + 2]), 'E', 'W', &f[at + 2], &f[at + 3]);
    return WithChecksum("$" + Join(f));
}

bool FirstPosition(const std::vector<std::string>& log, double* lat, double* lon)
{
    for (const std::string& s : log) {
        if (s.empty() || s[0] != '$')
            continue;
        auto f = Split(Body(s));
        int at = LatField(TypeOf(f));
        if (at < 0 || static_cast<std::size_t>(at + 3) >= f.size())
            continue;
        if (ToDegrees(f[at], f[at + 1], lat) && ToDegrees(f[at + 2], f[at + 3], lon))
            return true;
    }
    return false;
}

std::string Later(const std::string& sentence, long long millis)
{
    if (millis == 0 || sentence.empty() || sentence[0] != '$')
        return sentence;
    auto f = Split(Body(sentence));
    const std::string type = TypeOf(f);
    const int at = TimeField(type);
    if (at < 0 || static_cast<std::size_t>(at) >= f.size() || !AllDigits(f[at], 0, 6))
        return sentence;
    const std::string& t = f[at];
    const int decimals = Decimals(t);
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const long long fraction = decimals > 0 ? std::strtoll(t.substr(7).c_str(), nullptr, 10) : 0;
    const long long ofDay = (std::stoll(t.substr(0, 2)) * 3600 + std::stoll(t.substr(2, 2)) * 60 +
                             std::stoll(t.substr(4, 2))) * 1000 + fraction * 1000 / scale;
    const long long moved = ofDay + millis;
    const long long days = moved >= 0 ? moved / 86400000 : -((-moved + 86399999) / 86400000);
    const long long left = moved - days * 86400000;
    const long long seconds = left / 1000;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02lld%02lld%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    std::string time = buf;
    if (decimals > 0) {
        // The fraction in as many digits as it had (at most the millisecond's three, then zeros).
        std::string digits = std::to_string(left % 1000 + 1000).substr(1);
        digits.resize(static_cast<std::size_t>(decimals), '0');
        time += "." + digits;
    }
    f[at] = time;
    // The RMC's date (field 9, ddmmyy): the days passed added; years 80-99 are the 1900s.
    if (type == "RMC" && days != 0 && f.size() > 9 && f[9].size() == 6 && AllDigits(f[9], 0, 6)) {
        int yy = std::stoi(f[9].substr(4, 2));
        int y = yy >= 80 ? 1900 + yy : 2000 + yy, m = std::stoi(f[9].substr(2, 2)), d = std::stoi(f[9].substr(0, 2));
        DateOf(DaysOf(y, m, d) + days, &y, &m, &d);
        std::snprintf(buf, sizeof buf, "%02d%02d%02d", d, m, y % 100);
        f[9] = buf;
    }
    return WithChecksum("$" + Join(f));
}

long long Span(const std::vector<std::string>& log)
{
    std::optional<long> first;
    long last = 0;
    long long run = 0;
    for (const std::string& s : log) {
        const std::optional<long> t = TimeOfDay(s);
        if (!t)
            continue;
        if (!first) {
            first = *t;
        } else if (*t != last) {
            long long step = *t - last;
            if (step < 0)
                step += 86400000;
            run += step;
        }
        last = *t;
    }
    return first ? run + 1000 : 0;
}

} // namespace NmeaReplay
