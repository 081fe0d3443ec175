// ManDidazAz: the records, their pages and the worker threads.
#include "menus/photo/ManDidazAz.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/DebugLog.h"
#include "platform/Sync.h"
#include "platform/Text.h"
#include "platform/Thread.h"

#include <cstring>

ManDidazAz::ManDidazAz() = default;

ManDidazAz::~ManDidazAz()
{
    Stop();
}

void ManDidazAz::Stop()
{
    if (!m_hThread)
        return;
    m_bStop.store(true);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_bWorking.store(false, std::memory_order_release);
}

void ManDidazAz::StartWorker(DWORD (*proc)(LPVOID), const char16_t* photoFolder, const char16_t* thumbFolder)
{
    Stop(); // one worker at a time: the records have one writer
    SetFolders(photoFolder, thumbFolder);
    m_bStop.store(false);
    m_bWorking.store(true, std::memory_order_release);
    m_hThread = CreateThread(nullptr, 0, proc, this, 0, nullptr);
    if (!m_hThread) {
        DebugLog(u"{ManDidazAz} worker not started\n");
        Finish(proc == &ManDidazAz::DeleteAllThread ? 1 : 0);
    }
}

void ManDidazAz::SetFolders(const char16_t* photoFolder, const char16_t* thumbFolder)
{
    u16cpy(m_szPhotoFolder, MAX_PATH, photoFolder ? photoFolder : u"");
    u16cpy(m_szThumbFolder, MAX_PATH, thumbFolder ? thumbFolder : u"");
}

void ManDidazAz::PrepareScan(const char16_t* photoFolder, const char16_t* thumbFolder)
{
    Stop();
    m_nTop = 0;
    m_nPercentSkips = 0;
    m_nLargeSkips = 0;
    m_nNoRoomSkips = 0;
    m_records.clear();
    m_nCount = static_cast<std::uint16_t>(g_pFrame ? g_pFrame->m_nPhotoCount.load() : 0);
    SetFolders(photoFolder, thumbFolder);
}

void ManDidazAz::StartScan(const char16_t* photoFolder, const char16_t* thumbFolder)
{
    PrepareScan(photoFolder, thumbFolder);
    StartWorker(&ManDidazAz::ScanThread, photoFolder, thumbFolder);
}

void ManDidazAz::StartDeleteAll(const char16_t* photoFolder, const char16_t* thumbFolder)
{
    StartWorker(&ManDidazAz::DeleteAllThread, photoFolder, thumbFolder);
}

DWORD ManDidazAz::ScanThread(LPVOID self)
{
    static_cast<ManDidazAz*>(self)->CheckGTNFile();
    return 0;
}

DWORD ManDidazAz::DeleteAllThread(LPVOID self)
{
    static_cast<ManDidazAz*>(self)->DeleteAllFiles();
    return 0;
}

void ManDidazAz::Finish(LPARAM result)
{
    m_bWorking.store(false, std::memory_order_release);
    if (m_bStop.load())
        return;
    if (g_pFrame)
        PostMessage(g_pFrame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_PHOTO_SCAN_DONE), result);
}

PhotoRecord* ManDidazAz::GetRecord(int index)
{
    if (IsWorking() || index < 0 || index >= m_nCount || static_cast<std::size_t>(index) >= m_records.size())
        return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
}

void ManDidazAz::SetCheck(int index, std::uint32_t value)
{
    if (PhotoRecord* r = GetRecord(index))
        r->check = value;
}

int ManDidazAz::RemoveRecord(int index)
{
    if (!GetRecord(index))
        return -1;
    const auto at = static_cast<std::size_t>(index);
    const std::size_t used = m_nCount;
    std::memmove(&m_records[at], &m_records[at + 1], (used - at - 1) * sizeof(PhotoRecord));
    m_records[used - 1] = PhotoRecord{};
    --m_nCount;
    if (g_pFrame)
        g_pFrame->m_nPhotoCount = m_nCount;
    if (m_nCount > 0 && m_nPage * kPageSize >= m_nCount) {
        --m_nPage;
        m_nTop -= kPageSize;
        return 1;
    }
    return 0;
}

int ManDidazAz::PrevPage()
{
    if (m_nTop < kPageSize)
        return -1;
    m_nTop -= kPageSize;
    --m_nPage;
    return m_nTop;
}

int ManDidazAz::NextPage()
{
    if (m_nCount <= kPageSize || m_nTop >= m_nCount - kPageSize)
        return -1;
    m_nTop += kPageSize;
    ++m_nPage;
    return m_nTop;
}

int ManDidazAz::SetTopIndex(int index)
{
    if (index < 0 || index > m_nCount)
        return -1;
    m_nTop = index;
    m_nPage = index / kPageSize;
    return 1;
}

void ManDidazAz::FreeRecords()
{
    m_records.clear();
    m_records.shrink_to_fit();
    m_nCount = 0;
    m_nTop = 0;
    m_nPage = 0;
    m_nPageSize = kPageSize;
}

int ManDidazAz::DeletePhotoFile(const char16_t* folder, const PhotoRecord* record)
{
    char16_t path[MAX_PATH];
    u16snprintf(path, MAX_PATH, u"%s\\%s", folder, record->name);
    DeleteFile(path);
    return 1;
}

void ManDidazAz::SortByName(PhotoRecord* records, int first, int last)
{
    while (first < last) {
        const PhotoRecord pivot = records[last];
        int store = first;
        for (int k = first; k < last; ++k) {
            if (u16cmp(records[k].name, pivot.name) < 0) {
                std::swap(records[k], records[store]);
                ++store;
            }
        }
        std::swap(records[store], records[last]);
        // The smaller side by recursion, the larger by the loop: the depth stays logarithmic.
        if (store - first < last - store) {
            SortByName(records, first, store - 1);
            first = store + 1;
        } else {
            SortByName(records, store + 1, last);
            last = store - 1;
        }
    }
}
