#pragma once
// The points of interest the traffic broadcast carries (TPEG\TPEGPOI.bin, "TPP1": TPOI records and
// their JPEG pictures; tools/mkdemo/README.md). The station sends its places in turn, so each
// batch received lists them from another one: batch n starts with place n modulo their count.
// The search engine lists the file the engine writes; while a screen lists it (POI access 1) the
// engine holds the file still and writes the batch that arrived meanwhile when access returns to 0.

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
    // POI access of the screens: 1 holds the file still; 0 writes the batch held meanwhile.
    void SetAccess(int access);
    int Access() const { return m_access; }

    // The file's bytes as batch n gives them (the places from place n on, pictures unchanged).
    std::vector<std::uint8_t> FileOfBatch(std::uint32_t batch) const;

private:
    bool Write(std::uint32_t batch);

    std::string m_hostPath;
    std::uint32_t m_dataVersion = 0;
    std::uint32_t m_placeSize = 0;
    std::vector<std::uint8_t> m_places;   // the TPOI records as the station sends them
    std::vector<std::uint8_t> m_pictures; // the JPEG section, unchanged by the order
    int m_access = 0;
    bool m_bHeld = false;
    std::uint32_t m_heldBatch = 0;
};
