#pragma once
// ManDidazAz: the user's photos (MyPhoto\*.jpg of the user-data folder) with their positions, and
// the thumbnail folder MyPhoto\thumb kept in step with them: one thumbnail per photo under the
// photo's name, carrying the photo's position and last-write time. The photo menu creates one per
// visit; scans and the deletion of all photos run on a worker thread each and end by posting
// CMD_PHOTO_SCAN_DONE (lParam 0 after a scan, 1 after deleting all) to the main window.
//
// Threads: the worker writes the records; while it runs GetRecord answers null and IsWorking true,
// and callers leave the records alone. Stop (and the destructor) asks the worker to end at the
// next file and waits for it; a stopped worker posts nothing.

#include "base/CBaseObject.h"
#include "menus/photo/PhotoRecord.h"
#include "platform/FileSystem.h"
#include "platform/Types.h"

#include <atomic>
#include <cstdint>
#include <vector>

class ManDidazAz : public CBaseObject {
public:
    static constexpr int kPageSize = 8;
    static constexpr int kMaxFiles = 30;              // photos, and thumbnails, examined per scan
    static constexpr DWORD kMaxPhotoBytes = 524288;   // larger photos are refused
    static constexpr std::int64_t kDecodeLimit = 3145728;
    static constexpr int kThumbWidth = 174;
    static constexpr int kThumbHeight = 129;
    static constexpr std::size_t kThumbPositionAt = 20; // lon, lat little-endian in the APP0 segment

    ManDidazAz();
    ~ManDidazAz() override;

    // Clears top and both skip counters, detaches the records, copies the folders, takes the main
    // window's photo count and starts the scan (CheckGTNFile) on a worker thread.
    void StartScan(const char16_t* photoFolder, const char16_t* thumbFolder);
    // Deletes every photo and thumbnail on a worker thread.
    void StartDeleteAll(const char16_t* photoFolder, const char16_t* thumbFolder);
    // Asks a running worker to stop and waits for it.
    void Stop();
    bool IsWorking() const { return m_bWorking.load(std::memory_order_acquire); }

    // Null when index is outside the records or a worker is writing them.
    PhotoRecord* GetRecord(int index);
    void SetCheck(int index, std::uint32_t value);
    // -1 outside the records; else the record leaves the list: 1 when the current page was past the
    // end and moved back one page, 0 otherwise.
    int RemoveRecord(int index);
    int PrevPage();
    int NextPage();
    int SetTopIndex(int index);
    void FreeRecords();
    int Count() const { return m_nCount; }
    int Top() const { return m_nTop; }
    int Page() const { return m_nPage; }
    int PercentSkips() const { return m_nPercentSkips; }
    int LargeSkips() const { return m_nLargeSkips; }
    // Thumbnails of the last check that could not be written because the card is full.
    int NoRoomSkips() const { return m_nNoRoomSkips; }

    // Deletes "%s\\%s" (folder, record name). 1.
    static int DeletePhotoFile(const char16_t* folder, const PhotoRecord* record);
    // Ascending by name in UTF-16 code units; quicksort with the last element as pivot.
    static void SortByName(PhotoRecord* records, int first, int last);

    // The photo's position (JpegPositionReader): 1 when found.
    static std::uint8_t ReadJpegPosition(const char16_t* path, std::int32_t* lon, std::int32_t* lat);
    // The position stored in a thumbnail: true when both words at offset 20 are non-zero.
    static bool ReadThumbPosition(const char16_t* path, std::int32_t* lon, std::int32_t* lat);
    // WGS84 degrees, minutes, seconds (longitude, then latitude) to the system's position.
    static void WgsDmsToPos(double lonDeg, double lonMin, double lonSec, double latDeg, double latMin,
                            double latSec, std::int32_t* lon, std::int32_t* lat);
    // The thumbnail file's bytes: the encoded thumbnail with lon and lat as 8 more bytes of its
    // APP0 segment (length + 8). Empty when encoded is shorter than its first 20 bytes.
    static std::vector<std::uint8_t> ThumbFileBytes(const std::vector<std::uint8_t>& encoded, std::int32_t lon,
                                                    std::int32_t lat);
    // The photo decoded (at most kDecodeLimit bytes), stretched into at most width x height keeping
    // its aspect, encoded at quality 100. Empty on failure ("Jpeg Resizing Fail!" logged).
    static std::vector<std::uint8_t> MakeThumbnail(const char16_t* path, int width, int height);

    // What StartScan does before its worker starts (tests run the worker's steps on their own
    // thread after it).
    void PrepareScan(const char16_t* photoFolder, const char16_t* thumbFolder);
    int CheckGTNFile();
    void ScanThumbs();
    int AddThumbFile(const char16_t* photoFolder, const char16_t* thumbFolder, const PhotoRecord* record);
    void DeleteAllFiles();

private:
    static DWORD ScanThread(LPVOID self);
    static DWORD DeleteAllThread(LPVOID self);
    void SetFolders(const char16_t* photoFolder, const char16_t* thumbFolder);
    void StartWorker(DWORD (*proc)(LPVOID), const char16_t* photoFolder, const char16_t* thumbFolder);
    // Marks the records readable and posts CMD_PHOTO_SCAN_DONE (not after a stop).
    void Finish(LPARAM result);
    // The folder's "*.jpg" files as records (directories skipped), at most kMaxFiles; photos also
    // counted into the skips and given their positions.
    std::vector<PhotoRecord> ListFolder(const char16_t* folder, bool photos);
    // Makes one thumbnail during the check; true when it is current afterwards.
    bool MakeOne(const PhotoRecord& photo, int made, int toMake);
    void DeleteJpegs(const char16_t* folder);
    void LogScan(int photos, int thumbs, int made, int current);

    std::vector<PhotoRecord> m_records;
    std::uint16_t m_nCount = 0;
    int m_nPageSize = kPageSize;
    int m_nTop = 0;
    int m_nPage = 0;
    int m_nPercentSkips = 0;
    int m_nLargeSkips = 0;
    int m_nNoRoomSkips = 0;
    HANDLE m_hThread = nullptr;
    char16_t m_szPhotoFolder[MAX_PATH] = {};
    char16_t m_szThumbFolder[MAX_PATH] = {};
    std::atomic<bool> m_bWorking{false};
    std::atomic<bool> m_bStop{false};
};
