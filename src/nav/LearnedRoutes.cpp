#include "nav/LearnedRoutes.h"

#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/ReplacingFile.h"
#include "base/mFile.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/HostFile.h"
#include "platform/LastError.h"
#include "platform/Text.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool SameTrip(const LearnedRouteRecord& a, const LearnedRouteRecord& b)
{
    return std::llabs(std::int64_t{a.point[0].lon} - b.point[0].lon) < kLearnedLonTolerance &&
           std::llabs(std::int64_t{a.point[1].lon} - b.point[1].lon) < kLearnedLonTolerance &&
           std::llabs(std::int64_t{a.point[0].lat} - b.point[0].lat) < kLearnedLatTolerance &&
           std::llabs(std::int64_t{a.point[1].lat} - b.point[1].lat) < kLearnedLatTolerance && IsSameRouteKind(a.option.dwWord2, b.option.dwWord2);
}

// "<folder>\\Korea_err.gsr" beside "<folder>\\Korea.gsr".
std::u16string AsidePath(const char16_t* path)
{
    std::u16string aside = path;
    const std::size_t dot = aside.rfind(u'.');
    aside.insert(dot == std::u16string::npos ? aside.size() : dot, u"_err");
    return aside;
}

}  // namespace

// ---- Records ----

// Fields of a record, in file order: offset, size (4 or 1).
void EncodeLearnedRecord(const LearnedRouteRecord& r, BYTE* out)
{
    std::memset(out, 0, kLearnedRecordSize);
    PutLE32(out + 0, r.dwTime);
    out[4] = r.byCountClass;
    for (int i = 0; i < kLearnedMaxPoints; ++i) {
        BYTE* p = out + 8 + i * 12;
        PutLE32(p + 0, static_cast<std::uint32_t>(r.point[i].lon));
        PutLE32(p + 4, static_cast<std::uint32_t>(r.point[i].lat));
        PutLE32(p + 8, r.point[i].dwFlags);
    }
    out[248] = r.bySaved;
    PutLE32(out + 252, r.option.dwWord1);
    PutLE32(out + 256, r.option.dwWord2);
}

bool DecodeLearnedRecord(const BYTE* in, LearnedRouteRecord* r)
{
    if ((in[4] & 0x1F) > kLearnedMaxPoints)
        return false;
    std::memset(r, 0, sizeof *r);
    r->dwTime = GetLE32(in + 0);
    r->byCountClass = in[4];
    for (int i = 0; i < kLearnedMaxPoints; ++i) {
        const BYTE* p = in + 8 + i * 12;
        r->point[i].lon = static_cast<std::int32_t>(GetLE32(p + 0));
        r->point[i].lat = static_cast<std::int32_t>(GetLE32(p + 4));
        r->point[i].dwFlags = GetLE32(p + 8);
    }
    r->bySaved = in[248];
    r->option.dwWord1 = GetLE32(in + 252);
    r->option.dwWord2 = GetLE32(in + 256);
    return true;
}

int LearnedTimeClass(DWORD t)
{
    const std::uint32_t dayOfWeek = t & 7;
    if (t == 0 || dayOfWeek == 0 || dayOfWeek == 6)
        return 4;
    const std::uint32_t hour = (t >> 3) & 0x1F;
    if (hour >= 6 && hour <= 8)
        return 1;
    if (hour >= 17 && hour <= 19)
        return 2;
    return 3;
}

int MakeDepartureTimeWord(const SYSTEMTIME& t, DWORD* word)
{
    if (t.wYear == 0 && t.wMonth == 0 && t.wDay == 0 && t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0)
        return 0;
    *word = (*word & 0xF8000000u) | (t.wDayOfWeek & 7u) | ((t.wHour & 0x1Fu) << 3) | ((t.wDay & 0x1Fu) << 8) |
            ((t.wMonth & 0xFu) << 13) | (((t.wYear + 48u) % 1024u) << 17);
    return 1;
}

bool IsSameRouteKind(DWORD a, DWORD b)
{
    return ((a ^ b) & 0xFFCu) == 0;
}

// ---- Table ----

void CLearnedRoutes::Remove(int i)
{
    if (i < 0 || i >= Count())
        return;
    for (int k = i; k + 1 < Count(); ++k)
        m_table[k] = m_table[k + 1];
    std::memset(&m_table[m_nCount - 1], 0, sizeof(LearnedRouteRecord));
    --m_nCount;
}

void CLearnedRoutes::DropLearningRecord()
{
    if (m_nCount != 0 && m_table[m_nCount - 1].PointCount() >= 3)
        Remove(Count() - 1);
}

LearnedRouteRecord* CLearnedRoutes::StartRecord(LearnedRoutePoint start, LearnedRoutePoint goal,
                                                RouteOption option, DWORD timeWord)
{
    if (m_nCount == static_cast<DWORD>(kLearnedMaxRecords)) {
        const LearnedRouteRecord& last = m_table[m_nCount - 1];
        if (m_aside.held && !(last.bySaved & 1) && last.PointCount() == 2) {
            // Started earlier on this trip and never left its route: the end of the trip would
            // purge it, so the new record takes its slot and the table loses nothing more.
            --m_nCount;
        } else {
            if (m_aside.held)
                DebugLog(u"{RouteSearch} learned routes full: the record set aside is dropped\n");
            m_aside.record = m_table[0];
            m_aside.held = true;
            Remove(0);
        }
    }
    LearnedRouteRecord& r = m_table[m_nCount++];
    std::memset(&r, 0, sizeof r);
    r.dwTime = timeWord;
    r.SetPointCount(2);
    r.point[0] = start;
    r.point[1] = goal;
    r.option = option;
    return &r;
}

void CLearnedRoutes::PutAsideBack()
{
    if (!m_aside.held || m_nCount >= static_cast<DWORD>(kLearnedMaxRecords))
        return;
    for (int k = Count(); k > 0; --k)
        m_table[k] = m_table[k - 1];
    m_table[0] = m_aside.record;
    ++m_nCount;
    m_aside = LearnedAside{};
}

bool CLearnedRoutes::AddDeviation(LONG lon, LONG lat, bool byChoice)
{
    if (m_nCount == 0)
        return false;
    LearnedRouteRecord& r = m_table[m_nCount - 1];
    const int n = r.PointCount();
    if (n >= kLearnedMaxPoints)
        return false;
    r.point[n] = {lon, lat, byChoice ? 1u : 0u};
    r.SetPointCount(n + 1);
    return true;
}

// ---- File ----

int CLearnedRoutes::Load(const char16_t* path)
{
    if (!mFile::Exists(path)) {
        // Nothing there, or something that cannot even be looked at (a link to itself): said, and
        // left as it is.
        if (!ReplaceableTarget(ToHostPath(path)))
            DebugLog(u"{RouteSearch} Korea.gsr cannot be read (a link that leads nowhere): left as it is\n");
        return 0;
    }
    mFile* f = mFile::Open(path, MFILE_READONLY);
    if (!f) {
        // A folder, a FIFO, a device or a file that cannot be opened: nothing of it is read, copied
        // or moved, and the table stays empty.
        DebugLog(u"{RouteSearch} Korea.gsr cannot be read (%u): left as it is\n", static_cast<unsigned>(GetLastError()));
        return 0;
    }
    const DWORD size = mFile::GetSize(f);
    BYTE head[kLearnedHeaderSize];
    if (size < kLearnedHeaderSize || mFile::Read(f, head, kLearnedHeaderSize) != kLearnedHeaderSize) {
        mFile::Close(f);
        // Nothing of it is usable: it is moved aside (one generation), as the settings file is, and
        // the next save writes a new one.
        const std::u16string aside = AsidePath(path);
        const bool moved = ReplacingFile::SetAside(path, aside.c_str()) != 0;
        DebugLog(u"{RouteSearch} Korea.gsr refused: %u bytes, shorter than its header%s\n", size,
                 moved ? u": set aside as Korea_err.gsr" : u": left as it is");
        return 0;
    }
    const std::uint32_t stated = GetLE32(head + 8);
    const std::uint32_t room = (size - kLearnedHeaderSize) / kLearnedRecordSize;
    std::uint32_t count = stated;
    bool damaged = false;
    if (count > room || count > kLearnedMaxRecords) {
        count = std::min<std::uint32_t>(std::min<std::uint32_t>(stated, room), kLearnedMaxRecords);
        DebugLog(u"{RouteSearch} Korea.gsr states %u records, holds %u: %u read\n", stated, room, count);
        damaged = true;
    }
    m_header.dwMagic = GetLE32(head + 0);
    m_header.dwReserved = GetLE32(head + 4);
    std::memset(m_table, 0, sizeof(LearnedRouteRecord) * kLearnedMaxRecords);
    m_nCount = 0;
    m_aside = LearnedAside{};
    DebugLog(u"학습경로 저장개수 %2d\n", static_cast<int>(count));
    BYTE raw[kLearnedRecordSize];
    for (std::uint32_t i = 0; i < count; ++i) {
        if (mFile::Read(f, raw, kLearnedRecordSize) != kLearnedRecordSize) {
            DebugLog(u"{RouteSearch} Korea.gsr: record %u unreadable\n", i + 1);
            damaged = true;
            break;
        }
        LearnedRouteRecord& r = m_table[m_nCount];
        if (!DecodeLearnedRecord(raw, &r)) {
            DebugLog(u"{RouteSearch} Korea.gsr: record %u refused, %d points\n", i + 1, raw[4] & 0x1F);
            damaged = true;
            continue;
        }
        ++m_nCount;
        DebugLog(u"[%2d:%2d:%2d][ %8d : %8d ][ %8d : %8d ]\n", Count(), r.PointCount(), r.TimeClass(), r.point[0].lon,
                 r.point[0].lat, r.point[1].lon, r.point[1].lat);
    }
    mFile::Close(f);
    // The header's count is what the table holds now: a record started later differs from it.
    m_header.dwCount = m_nCount;
    if (damaged) {
        // The damaged file is kept whole by a rename on the same card (a copy of a large damaged
        // file could fill the card), and what was read of it is written as the new file, so that
        // the next start reads it again.
        const std::u16string aside = AsidePath(path);
        const bool moved = ReplacingFile::SetAside(path, aside.c_str()) != 0;
        const bool rewritten = moved && Save(path) != 0;
        DebugLog(u"{RouteSearch} Korea.gsr damaged%s%s\n", moved ? u": set aside as Korea_err.gsr" : u": left as it is",
                 rewritten ? u", the records read written anew" : u"");
    }
    return Count();
}

int CLearnedRoutes::WriteRecords(const char16_t* path, const BYTE* skip, int n)
{
    std::vector<BYTE> bytes(kLearnedHeaderSize);
    BYTE raw[kLearnedRecordSize];
    int next = 0;
    std::uint32_t written = 0;
    for (int i = 0; i < Count(); ++i) {
        if (next < n && skip[next] == i) {
            ++next;
            continue;
        }
        if (!skip)
            m_table[i].bySaved |= 1;
        EncodeLearnedRecord(m_table[i], raw);
        bytes.insert(bytes.end(), raw, raw + kLearnedRecordSize);
        ++written;
    }
    PutLE32(bytes.data() + 0, kLearnedMagic);
    PutLE32(bytes.data() + 4, m_header.dwReserved);
    PutLE32(bytes.data() + 8, written);

    ReplacingFile out(path);
    mFile* f = out.Open();
    if (!f) {
        DebugLog(u"{RouteSearch} Korea.gsr cannot be written\n");
        return 0;
    }
    const bool ok = mFile::Write(f, bytes.data(), static_cast<DWORD>(bytes.size())) == bytes.size();
    if (!out.Commit(ok)) {
        DebugLog(u"{RouteSearch} Korea.gsr not written; the previous file is kept\n");
        return 0;
    }
    if (!skip) {
        m_header.dwMagic = kLearnedMagic;
        m_header.dwCount = written;
    }
    return 1;
}

int CLearnedRoutes::Save(const char16_t* path)
{
    return WriteRecords(path, nullptr, 0);
}

int CLearnedRoutes::Rewrite(const char16_t* path, const BYTE* skip, int n)
{
    static const BYTE kNone = 0xFF;
    return WriteRecords(path, skip && n > 0 ? skip : &kNone, skip ? n : 0);
}

// ---- End of a trip ----

// The owner's lock for one step (nothing when the table has no owner's lock).
class CLearnedRoutes::Hold {
public:
    explicit Hold(ILearnedTableLock* lock) : m_lock(lock)
    {
        if (m_lock)
            m_lock->Lock();
    }
    ~Hold()
    {
        if (m_lock)
            m_lock->Unlock();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    ILearnedTableLock* m_lock;
};

bool CLearnedRoutes::IsInProgress(const LearnedRouteRecord& record) const
{
    return m_nCount != 0 && std::memcmp(&m_table[m_nCount - 1], &record, sizeof record) == 0;
}

CLearnedRoutes::MergePlan CLearnedRoutes::PrepareMerge(const LearnedRouteRecord* expected)
{
    MergePlan plan;
    if (expected && m_nCount != 0 && !IsInProgress(*expected)) {
        DebugLog(u"{RouteSearch} SaveSMRT: the trip's record changed during the question; not saved\n");
        return plan;
    }
    if (m_nCount == 0) {
        DebugLog(u"{RouteSearch} SaveSMRT 학습경로개수 Error _%d\n", 0);
        return plan;
    }
    // A full table loses its oldest record, once a trip: set aside already when the trip's record
    // took its place.
    if (m_nCount == static_cast<DWORD>(kLearnedMaxRecords) && !m_aside.held) {
        DebugLog(u"학습경로개수가 %d를 넘어 가장 오래된 학습경로를 삭제합니다.\n", kLearnedMaxRecords);
        Remove(0);
    }
    LearnedRouteRecord& latest = m_table[m_nCount - 1];
    const int c = LearnedTimeClass(latest.dwTime);
    for (int i = 0; i < Count() - 1; ++i) {
        LearnedRouteRecord& old = m_table[i];
        if (!SameTrip(old, latest))
            continue;
        const int ci = old.TimeClass() != 0 ? old.TimeClass() : LearnedTimeClass(old.dwTime);
        if (ci == c) {
            plan.sameTrip = i;
            plan.older = old;
            break;
        }
        old.SetTimeClass(ci);
        latest.SetTimeClass(c);
    }
    plan.ready = true;
    plan.latest = latest;
    return plan;
}

bool CLearnedRoutes::ApplyMerge(const char16_t* path, const MergePlan& plan, int answer)
{
    if (plan.sameTrip >= 0) {
        // The question was asked without the lock: the table may have changed meanwhile.
        const bool same = IsInProgress(plan.latest) && plan.sameTrip < Count() - 1 &&
                          std::memcmp(&m_table[plan.sameTrip], &plan.older, sizeof plan.older) == 0;
        if (!same) {
            DebugLog(u"{RouteSearch} SaveSMRT: the learned routes changed during the question; not saved\n");
            return false;
        }
        if (answer == 2) {
            DropLearningRecord();
            return false;
        }
        Remove(plan.sameTrip);
    }
    if (Save(path) && m_aside.held) {
        DebugLog(u"학습경로개수가 %d를 넘어 가장 오래된 학습경로를 삭제합니다.\n", kLearnedMaxRecords);
        m_aside = LearnedAside{};
    }
    return true;
}

void CLearnedRoutes::MergeAndSave(const char16_t* path, ILearnedRouteUi& ui)
{
    Merge(path, ui, nullptr);
}

void CLearnedRoutes::Merge(const char16_t* path, ILearnedRouteUi& ui, const LearnedRouteRecord* expected)
{
    MergePlan plan;
    {
        Hold hold(m_lock);
        plan = PrepareMerge(expected);
        if (!plan.ready) {
            PutAsideBack();
            return;
        }
    }
    int answer = 0;
    if (plan.sameTrip >= 0)
        answer = ui.Ask(u"이전 학습경로를\n새로운 학습경로로 변경할까요?", u"학습경로", 0, 1, 2);
    {
        Hold hold(m_lock);
        const bool saved = ApplyMerge(path, plan, answer);
        PutAsideBack();
        if (!saved)
            return;
    }
    ui.PlayPrompt(u"CT00006");
    ui.PlayPrompt(u"CT00091");
}

bool CLearnedRoutes::DecideTripEnd(int learn, LearnedRouteRecord* inProgress)
{
    if (!TripStarted())
        return false;
    if (learn == 0 || (m_nCount > 0 && ((m_table[m_nCount - 1].option.dwWord2 >> 3) & 7) == 2)) {
        DropLearningRecord();
        PutAsideBack();
        return false;
    }
    for (int i = Count() - 1; i >= 0; --i)
        if (m_table[i].PointCount() == 2)
            Remove(i);
    // Nothing left to learn: no record started, or the trip's went with the purge (the last record
    // is then one read or saved before, never to be merged again).
    if (!TripStarted() || m_nCount == 0 || (m_table[m_nCount - 1].bySaved & 1)) {
        PutAsideBack();
        return false;
    }
    *inProgress = m_table[m_nCount - 1];
    return true;
}

void CLearnedRoutes::DropIfStill(const LearnedRouteRecord& inProgress)
{
    Hold hold(m_lock);
    if (IsInProgress(inProgress))
        DropLearningRecord();
    PutAsideBack();
}

void CLearnedRoutes::FinishTrip(const char16_t* path, int learn, int learningSetting, ILearnedRouteUi& ui)
{
    LearnedRouteRecord inProgress{};
    {
        Hold hold(m_lock);
        if (!DecideTripEnd(learn, &inProgress))
            return;
    }
    ui.CloseMenus();
    switch (learningSetting) {
    case 0:
        DropIfStill(inProgress);
        break;
    case 1:
        Merge(path, ui, &inProgress);
        ui.Ask(u"현재 경로를 학습하였습니다.", u"학습경로", 0, 3, 0);
        break;
    case 2:
        if (ui.Ask(u"현재 경로를\n학습하시겠습니까?", u"학습경로", 30000, 1, 2) == 1)
            Merge(path, ui, &inProgress);
        else
            DropIfStill(inProgress);
        break;
    default:
        break;
    }
}
