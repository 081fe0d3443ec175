#pragma once
// The points of interest the traffic broadcast carries (TPEG\TPEGPOI.bin, "TPP1": TPOI records and
// their JPEG pictures; tools/mkdemo/README.md). The station sends its places in turn, so each
// batch received lists them from another one: batch n starts with place n modulo their count.
// The search engine lists the file the engine writes; while anyone holds it (POI access 1, counted:
// the main menu and the places screen each take and release their own) the engine keeps the file
// still and writes the batch that arrived meanwhile when the last hold is released.

#include <cstdint>
#include <string>
#include <vector>

class PoiBroadcast {
public:
    // Reads what the station sends from the file at the device path; false when there is no usable
    // file (then nothing is ever written).
    bool Load(const std::u16string& devicePath);
    bool Loaded() const { return !m_places.empty(); }

    // A batch arrived: written at once, or held while access is 1.
    void Receive(std::uint32_t batch);
    // POI access of the screens: non-zero takes a hold of the file; 0 releases one, and the last
    // release writes the batch held meanwhile. A release without a hold changes nothing.
    void SetAccess(int access);
    int Access() const { return m_holds > 0 ? 1 : 0; }

    // The file's bytes as batch n gives them (the places from place n on, pictures unchanged).
    std::vector<std::uint8_t> FileOfBatch(std::uint32_t batch) const;

private:
    bool Write(std::uint32_t batch);

    std::string m_hostPath;
    std::uint32_t m_dataVersion = 0;
    std::uint32_t m_placeSize = 0;
    std::vector<std::uint8_t> m_places;   // the TPOI records as the station sends them
    std::vector<std::uint8_t> m_pictures; // the JPEG section, unchanged by the order
    int m_holds = 0; // holds taken and not yet released
    bool m_bHeld = false;
    std::uint32_t m_heldBatch = 0;
};
