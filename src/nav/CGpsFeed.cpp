// NMEA text fed by another program (copy-data code 1051) in place of the serial port; the main
// window stops the reader before it feeds.

#include "nav/CGps.h"

void CGps::FeedGpsData(const BYTE* block, DWORD size)
{
    if (!block)
        return;
    // The text ends at its first zero byte: what follows is the sender's padding, and kept in the
    // line buffer it would spoil the next block's first sentence.
    DWORD length = 0;
    while (length < size && block[length] != 0)
        ++length;
    char line[256];
    // As much as fits at a time, then the complete lines out, so a long block loses nothing.
    while (length > 0) {
        int taken = m_FeedBuffer.Append(block, static_cast<int>(length));
        block += taken;
        length -= static_cast<DWORD>(taken);
        while (m_FeedBuffer.GetLine(line, 255, true) > 0) {
            switch (m_FeedParser.DecodeNmea(line)) {
            case NMEA_FIX_VALID:
            case NMEA_FIX_INVALID:
                PublishFix(m_FeedParser, false);
                break;
            case NMEA_SATS_COMPLETE:
                CopySatellites(m_FeedParser);
                break;
            case NMEA_BAD:
            case NMEA_ERROR:
                MarkBadSentence();
                break;
            default:
                break;
            }
        }
        if (taken == 0)
            break; // cannot happen: a full buffer without a line end is emptied by Append
    }
}
