// NMEA text fed by another program (copy-data code 1051) in place of the serial port; the main
// window stops the reader before it feeds. The decoding of lines, shared with the port reader.

#include "nav/CGps.h"

#include <cstring>

int CGps::DecodeBytes(NmeaLineBuffer& lines, CNmeaParser& parser, const BYTE* bytes, DWORD n, bool listener)
{
    // As much as fits at a time, then the complete lines out, so that no byte of a long chunk is
    // lost (a full buffer always makes room).
    while (n > 0) {
        const int taken = lines.Append(bytes, static_cast<int>(n));
        bytes += taken;
        n -= static_cast<DWORD>(taken);
        if (!DecodeLines(lines, parser, listener))
            return 0;
        if (taken == 0)
            break; // cannot happen
    }
    return 1;
}

namespace {

// NMEA text is '$'..'Z' only: a sentence holding a blank, '!', a lower-case letter or a byte from
// 0x80 up is no sentence of ours. The checksum's hexadecimal digits may be written in either case.
bool IsNmeaText(const char* line)
{
    const char* star = std::strrchr(line, '*');
    for (const char* p = line; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        const bool hex = star && p > star && c >= 'a' && c <= 'f';
        if ((c < 0x24 || c > 0x5A) && !hex)
            return false;
    }
    return true;
}

} // namespace

int CGps::DecodeLines(NmeaLineBuffer& lines, CNmeaParser& parser, bool listener)
{
    char line[256];
    int n = 0;
    while ((n = lines.GetLine(line, sizeof line - 1, true)) > 0) {
        if (lines.Cut()) {
            // Never a sentence: what is left of it could still pass its checksum by chance.
            m_Rejects.Note(NmeaReject::Overlong);
            MarkBadSentence();
            continue;
        }
        // A zero byte is foreign too: the line goes on past it, the text checks would not.
        if (std::memchr(line, '\0', static_cast<std::size_t>(n)) || !IsNmeaText(line)) {
            // Only this sentence goes; the fix and the sentences around it stay.
            m_Rejects.Note(NmeaReject::ForeignByte);
            continue;
        }
        switch (parser.DecodeNmea(line)) {
        case NMEA_FIX_VALID:
        case NMEA_FIX_INVALID:
            PublishFix(parser, listener);
            break;
        case NMEA_SATS_COMPLETE:
            CopySatellites(parser);
            break;
        case NMEA_BAD:
        case NMEA_ERROR:
            MarkBadSentence();
            break;
        case NMEA_FAULT:
            return 0;
        default:
            break;
        }
    }
    return 1;
}

void CGps::FeedGpsData(const BYTE* block, DWORD size)
{
    if (!block)
        return;
    m_FeedParser.SetRejectLog(&m_Rejects);
    // The text ends at its first zero byte: what follows is the sender's padding, and kept in the
    // line buffer it would spoil the next block's first sentence.
    DWORD length = 0;
    while (length < size && block[length] != 0)
        ++length;
    DecodeBytes(m_FeedBuffer, m_FeedParser, block, length, false);
}
