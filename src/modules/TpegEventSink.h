#pragma once
// The sink through which the TPEG engine reports new traffic data, on the engine's own thread.
// Each event becomes a private command posted to the main window; events of kinds that carry a
// time or serial value are forwarded only when the value is newer than the last one forwarded.
// Before the main window's start notice is dismissed every event is ignored.
//
//   event    name                   forwarded when                command
//   0x10001  TPEG_EVT_CTT_UPDATE    sub-code 0: newer (link)      CMD_TPEG_CTTL3_UPDATED (206)
//                                   sub-code 1: always            CMD_TPEG_CTTSUM_UPDATED (149)
//   0x10002  TPEG_EVT_TIME          newer (data time)             CMD_TPEG_TIME_REFRESH (154)
//   0x10003  TPEG_EVT_RTM           newer (road-traffic)          CMD_TPEG_RTM_UPDATED (147)
//   0x10005  TPEG_EVT_CAMERA        newer (cameras)               CMD_RECEIVE_CAM_DATA_COMPLETE (143), lParam 0
//   0x10006  TPEG_EVT_NWS           always (value remembered)     CMD_TPEG_NWS_UPDATED (148)
//   0x10008  TPEG_EVT_10008         always                        CMD_TPEG_EVENT_10008 (155)
//   0x10101  TPEG_EVT_RESET_CTTL3   always, logged                CMD_TPEG_RESET_CTTL3 (207)
//   0x10102  TPEG_EVT_RESET_CTTSUM  always, logged                CMD_TPEG_RESET_CTTSUM (208)
// Data 0 is always forwarded and remembered.

#include <cstdint>

#include "modules/IModulesHost.h"

class TpegEventSink {
public:
    // The host tells whether the start notice was dismissed and posts the commands; without a
    // host every event is ignored.
    explicit TpegEventSink(IModulesHost* host) : m_pHost(host) {}
    virtual ~TpegEventSink() = default;

    // Returns the sub-code in every case.
    virtual std::int32_t OnTpegEvent(std::int32_t event, std::int32_t subCode, std::int32_t data);

private:
    bool Newer(std::int32_t& remembered, std::int32_t data);

    IModulesHost* m_pHost;
    std::int32_t m_nRtm = 0;
    std::int32_t m_nNws = 0;
    std::int32_t m_nCttL3 = 0;
    std::int32_t m_nCamera = 0;
    std::int32_t m_nTime = 0;
};
