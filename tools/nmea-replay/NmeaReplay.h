#pragma once
// The sentence work of nmea-replay, apart from its terminal handling so that tests and the
// benchmark can use it: reading a log, moving its positions, re-checksumming and pacing.

#include <optional>
#include <string>
#include <vector>

namespace NmeaReplay {

// The sentences of a log, in order: comment lines ('#') and blank lines left out, line ends
// taken off.
std::vector<std::string> ReadLog(const std::string& text);

// The UTC time of day of a sentence that carries one (RMC, GGA, GLL, of any talker), in
// milliseconds; none for the others.
std::optional<long> TimeOfDay(const std::string& sentence);

// The sentence with its position moved by dLat and dLon degrees (RMC, GGA and GLL of any
// talker; the hemisphere letters are honoured and may change), and its checksum recomputed.
// Other sentences come back unchanged.
std::string Shift(const std::string& sentence, double dLat, double dLon);

// The sentence with its time of day (RMC, GGA, GLL of any talker) moved on by millis, keeping
// its number of decimals, and the date of an RMC sentence (ddmmyy) moved on by the days that
// passes; its checksum recomputed. Other sentences, and millis 0, come back unchanged. A log
// played again takes the time on from where it ended, so the receiver's clock never runs back.
std::string Later(const std::string& sentence, long long millis);

// How far a log's clock runs from its first time of day to the second after its last, in
// milliseconds (across midnight where it passes it); 0 for a log without times.
long long Span(const std::vector<std::string>& log);

// The first position of the log in signed degrees, when it has one.
bool FirstPosition(const std::vector<std::string>& log, double* lat, double* lon);

// The sentence with its checksum (re)computed: "$" + body + "*" + two hex digits.
std::string WithChecksum(const std::string& sentence);

} // namespace NmeaReplay
