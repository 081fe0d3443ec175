#include "modules/TpegEventSink.h"

#include "base/DebugLog.h"

namespace {

enum : std::int32_t {
    TPEG_EVT_CTT_UPDATE = 0x10001,
    TPEG_EVT_TIME = 0x10002,
    TPEG_EVT_RTM = 0x10003,
    TPEG_EVT_CAMERA = 0x10005,
    TPEG_EVT_NWS = 0x10006,
    TPEG_EVT_10008 = 0x10008,
    TPEG_EVT_RESET_CTTL3 = 0x10101,
    TPEG_EVT_RESET_CTTSUM = 0x10102,
};

enum : int {
    CMD_RECEIVE_CAM_DATA_COMPLETE = 143,
    CMD_TPEG_RTM_UPDATED = 147,
    CMD_TPEG_NWS_UPDATED = 148,
    CMD_TPEG_CTTSUM_UPDATED = 149,
    CMD_TPEG_TIME_REFRESH = 154,
    CMD_TPEG_EVENT_10008 = 155,
    CMD_TPEG_CTTL3_UPDATED = 206,
    CMD_TPEG_RESET_CTTL3 = 207,
    CMD_TPEG_RESET_CTTSUM = 208,
};

}  // namespace

bool TpegEventSink::Newer(std::int32_t& remembered, std::int32_t data)
{
    if (data != 0 && remembered >= data)
        return false;
    remembered = data;
    return true;
}

std::int32_t TpegEventSink::OnTpegEvent(std::int32_t event, std::int32_t subCode, std::int32_t data)
{
    if (!m_pHost || !m_pHost->NoticeDone())
        return subCode;
    int command = 0;
    LPARAM lParam = data;
    switch (event) {
    case TPEG_EVT_CTT_UPDATE:
        if (subCode == 0 && Newer(m_nCttL3, data))
            command = CMD_TPEG_CTTL3_UPDATED;
        else if (subCode == 1)
            command = CMD_TPEG_CTTSUM_UPDATED;
        break;
    case TPEG_EVT_TIME:
        if (Newer(m_nTime, data))
            command = CMD_TPEG_TIME_REFRESH;
        break;
    case TPEG_EVT_RTM:
        if (Newer(m_nRtm, data))
            command = CMD_TPEG_RTM_UPDATED;
        break;
    case TPEG_EVT_CAMERA:
        if (Newer(m_nCamera, data)) {
            command = CMD_RECEIVE_CAM_DATA_COMPLETE;
            lParam = 0;
        }
        break;
    case TPEG_EVT_NWS:
        m_nNws = data;
        command = CMD_TPEG_NWS_UPDATED;
        break;
    case TPEG_EVT_10008: command = CMD_TPEG_EVENT_10008; break;
    case TPEG_EVT_RESET_CTTL3:
        DebugLog(u"**Reset:TPEG_CTTL3\n");
        command = CMD_TPEG_RESET_CTTL3;
        break;
    case TPEG_EVT_RESET_CTTSUM:
        DebugLog(u"**Reset:TPEG_CTTSUM\n");
        command = CMD_TPEG_RESET_CTTSUM;
        break;
    default: break;
    }
    if (command)
        m_pHost->PostCommand(command, lParam);
    return subCode;
}
