// ManDidazAz: the scan of the photo and thumbnail folders, the making of thumbnails and the
// deletion of all photos (all on the worker thread).
#include "menus/photo/ManDidazAz.h"

#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/SystemInfo.h"
#include "base/mFile.h"
#include "menus/base/CWaitPopupWnd.h"
#include "platform/Text.h"

#include <algorithm>
#include <string>

namespace {

constexpr double kThumbMemoryMB = 4.0; // free virtual memory needed to make a thumbnail

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

bool IsFile(const WIN32_FIND_DATA& fd)
{
    return !(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && u16cmp(fd.cFileName, u".") != 0 &&
           u16cmp(fd.cFileName, u"..") != 0;
}

} // namespace

void ManDidazAz::LogScan(int photos, int thumbs, int made, int current)
{
    DebugLog(u"{ManDidazAz} scan photos %d thumbs %d made %d current %d\n", photos, thumbs, made, current);
}

std::vector<PhotoRecord> ManDidazAz::ListFolder(const char16_t* folder, bool photos)
{
    std::vector<PhotoRecord> out;
    char16_t pattern[MAX_PATH];
    u16snprintf(pattern, MAX_PATH, u"%s\\*.jpg", folder);
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(pattern, &fd);
    if (find == INVALID_HANDLE_VALUE)
        return out;
    do {
        if (!IsFile(fd))
            continue;
        if (photos && u16chr(fd.cFileName, u'%')) {
            ++m_nPercentSkips;
            continue;
        }
        if (photos && (fd.nFileSizeHigh != 0 || fd.nFileSizeLow > kMaxPhotoBytes)) {
            ++m_nLargeSkips;
            continue;
        }
        // A name the record cannot hold whole would stand for another file (and be deleted as it).
        if (u16len(fd.cFileName) >= PhotoRecord::kNameUnits) {
            DebugLog(u"{ManDidazAz} name too long, left out: %s\n", fd.cFileName);
            continue;
        }
        if (static_cast<int>(out.size()) >= kMaxFiles)
            break;
        PhotoRecord r{};
        u16cpy(r.name, PhotoRecord::kNameUnits, fd.cFileName);
        r.time = fd.ftLastWriteTime;
        r.thumb = photos ? 0 : 1;
        if (photos) {
            char16_t path[MAX_PATH];
            u16snprintf(path, MAX_PATH, u"%s\\%s", folder, r.name);
            r.hasPosition = ReadJpegPosition(path, &r.lon, &r.lat);
            if (!r.hasPosition)
                r.lon = r.lat = 0;
        }
        out.push_back(r);
    } while (!m_bStop.load() && FindNextFile(find, &fd));
    FindClose(find);
    if (!out.empty())
        SortByName(out.data(), 0, static_cast<int>(out.size()) - 1);
    return out;
}

bool ManDidazAz::MakeOne(const PhotoRecord& photo, int made, int toMake)
{
    char16_t text[128];
    u16snprintf(text, 128, u"이미지 파일 생성 중입니다.\n( %d / %d )", made, toMake);
    WaitPopupSetText(g_pWaitPopup, text);
    if (GetAvailVirtualMB() < kThumbMemoryMB) {
        DebugLog(u"Unless Mem 4Mb %s\n", photo.name);
        return false;
    }
    if (!AddThumbFile(m_szPhotoFolder, m_szThumbFolder, &photo)) {
        const bool full = GetLastError() == ERROR_DISK_FULL;
        m_nNoRoomSkips += full ? 1 : 0;
        DebugLog(u"Fail AddThumbFile %s%s\n", photo.name, full ? u": the card is full" : u"");
        // Not made: the check is not done, and the next visit tries again.
        if (g_pFrame)
            g_pFrame->m_bPhotoCheckDone = 0;
        return false;
    }
    return true;
}

int ManDidazAz::CheckGTNFile()
{
    char16_t pattern[MAX_PATH];
    u16snprintf(pattern, MAX_PATH, u"%s\\*.jpg", m_szPhotoFolder);
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(pattern, &fd);
    if (find == INVALID_HANDLE_VALUE) {
        DebugLog(u"jpg 파일이 존재하지 않습니다!(Return 1)");
        m_records.clear();
        m_nCount = 0;
        LogScan(0, 0, 0, 0);
        Finish(0);
        return 0;
    }
    FindClose(find);

    int photoCount = 0, thumbCount = 0, made = 0;
    if (!(g_pFrame && g_pFrame->m_bPhotoCheckDone.exchange(1))) {
        CreateDirectory(m_szThumbFolder, nullptr); // the thumbnails' folder may not exist yet
        const std::vector<PhotoRecord> photos = ListFolder(m_szPhotoFolder, true);
        const std::vector<PhotoRecord> thumbs = ListFolder(m_szThumbFolder, false);
        photoCount = static_cast<int>(photos.size());
        thumbCount = static_cast<int>(thumbs.size());
        // The two sorted lists merged by name, a photo before its thumbnail.
        std::vector<PhotoRecord> merged;
        merged.reserve(photos.size() + thumbs.size());
        std::merge(photos.begin(), photos.end(), thumbs.begin(), thumbs.end(), std::back_inserter(merged),
                   [](const PhotoRecord& a, const PhotoRecord& b) { return u16cmp(a.name, b.name) < 0; });
        int matches = 0;
        for (std::size_t k = 0; k + 1 < merged.size(); ++k)
            matches += u16cmp(merged[k].name, merged[k + 1].name) == 0 && !merged[k].thumb && merged[k + 1].thumb;

        if (g_pFrame)
            g_pFrame->m_bPhotoBusy = 1;
        WaitPopupSetText(g_pWaitPopup, u"JPG 이미지를 확인 중입니다.");
        WaitPopupShow(g_pWaitPopup);
        int current = 0;
        for (std::size_t k = 0; k < merged.size() && !m_bStop.load(); ++k) {
            const PhotoRecord& e = merged[k];
            if (k + 1 < merged.size() && !e.thumb && merged[k + 1].thumb && u16cmp(e.name, merged[k + 1].name) == 0) {
                if (SameTime(e.time, merged[k + 1].time))
                    ++current;
                else
                    current += MakeOne(e, ++made, photoCount - matches);
                ++k;
            } else if (e.thumb) {
                DeletePhotoFile(m_szThumbFolder, &e);
            } else {
                current += MakeOne(e, ++made, photoCount - matches);
            }
        }
        if (m_bStop.load() && g_pFrame)
            g_pFrame->m_bPhotoCheckDone = 0; // left half-done: the next visit compares again
        // (A thumbnail that could not be written cleared it too, in MakeOne.)
        if (g_pFrame)
            g_pFrame->m_nPhotoCount = static_cast<DWORD>(current);
        m_nCount = static_cast<std::uint16_t>(current);
        WaitPopupHide(g_pWaitPopup);
        if (g_pFrame)
            g_pFrame->m_bPhotoBusy = 0;
    }
    ScanThumbs();
    LogScan(photoCount, thumbCount, made, m_nCount);
    Finish(0);
    return 1;
}

void ManDidazAz::ScanThumbs()
{
    m_nTop = 0;
    m_nPage = 0;
    m_nPageSize = kPageSize;
    const int wanted = std::min<int>(m_nCount, kMaxFiles);
    m_records.assign(static_cast<std::size_t>(wanted), PhotoRecord{});
    int filled = 0;
    char16_t pattern[MAX_PATH];
    u16snprintf(pattern, MAX_PATH, u"%s\\*.jpg", m_szThumbFolder);
    WIN32_FIND_DATA fd;
    HANDLE find = wanted > 0 ? FindFirstFile(pattern, &fd) : INVALID_HANDLE_VALUE;
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!IsFile(fd) || u16len(fd.cFileName) >= PhotoRecord::kNameUnits)
                continue;
            PhotoRecord& r = m_records[static_cast<std::size_t>(filled++)];
            u16cpy(r.name, PhotoRecord::kNameUnits, fd.cFileName);
            r.time = fd.ftLastWriteTime;
            char16_t path[MAX_PATH];
            u16snprintf(path, MAX_PATH, u"%s\\%s", m_szThumbFolder, r.name);
            r.hasPosition = ReadThumbPosition(path, &r.lon, &r.lat) ? 1 : 0;
            if (!r.hasPosition)
                r.lon = r.lat = 0;
        } while (filled < wanted && FindNextFile(find, &fd));
        FindClose(find);
    }
    // The records are the thumbnails found, however many an earlier scan counted.
    m_records.resize(static_cast<std::size_t>(filled));
    m_nCount = static_cast<std::uint16_t>(filled);
    if (filled > 0)
        SortByName(m_records.data(), 0, filled - 1);
}

int ManDidazAz::AddThumbFile(const char16_t* photoFolder, const char16_t* thumbFolder, const PhotoRecord* record)
{
    char16_t path[MAX_PATH];
    u16snprintf(path, MAX_PATH, u"%s\\%s", photoFolder, record->name);
    const std::vector<std::uint8_t> bytes = ThumbFileBytes(MakeThumbnail(path, kThumbWidth, kThumbHeight),
                                                           record->lon, record->lat);
    if (bytes.empty())
        return 0;
    u16snprintf(path, MAX_PATH, u"%s\\%s", thumbFolder, record->name);
    mFile* f = mFile::Create(path, MFILE_CREATE_ALWAYS);
    if (!f) {
        const DWORD why = GetLastError();
        DebugLog(u"Error AddThumbFile(%s):(%d)\n", record->name, static_cast<int>(why));
        SetLastError(why);
        return 0;
    }
    // One write of the whole layout: a short write leaves no half thumbnail behind.
    const DWORD written = mFile::Write(f, bytes.data(), static_cast<DWORD>(bytes.size()));
    const DWORD why = written == bytes.size() ? 0 : GetLastError();
    mFile::Close(f);
    if (written != bytes.size()) {
        DebugLog(u"AddThumbFile WriteFile Failed!\n");
        mFile::Delete(path);
        SetLastError(why); // the caller tells a full card by it
        return 0;
    }
    if (!SetFileTime(path, &record->time, &record->time, &record->time))
        DebugLog(u"AddTumbFile SetFileTime:%d\n", static_cast<int>(GetLastError()));
    return 1;
}

void ManDidazAz::DeleteJpegs(const char16_t* folder)
{
    char16_t pattern[MAX_PATH];
    u16snprintf(pattern, MAX_PATH, u"%s\\*.jpg", folder);
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(pattern, &fd);
    if (find == INVALID_HANDLE_VALUE)
        return;
    std::vector<std::u16string> names;
    do {
        if (IsFile(fd))
            names.emplace_back(fd.cFileName);
    } while (FindNextFile(find, &fd));
    FindClose(find);
    for (const std::u16string& name : names) {
        char16_t path[MAX_PATH];
        u16snprintf(path, MAX_PATH, u"%s\\%s", folder, name.c_str());
        DeleteFile(path);
    }
}

void ManDidazAz::DeleteAllFiles()
{
    DeleteJpegs(m_szPhotoFolder);
    DeleteJpegs(m_szThumbFolder);
    FreeRecords();
    if (g_pFrame)
        g_pFrame->m_nPhotoCount = 0;
    Finish(1);
}
