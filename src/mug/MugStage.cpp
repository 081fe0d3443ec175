#include "mug/MugStage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/DebugLog.h"
#include "base/mFile.h"
#include "mug/IMugOwner.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugObject.h"
#include "mug/MugReader.h"
#include "mug/MugScene.h"
#include "mug/MugWindowDC.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/Window.h"

IGraphics* g_pMugDraw = nullptr;
MugStage* g_pMugStage = nullptr;
MugStage g_MugStage;

namespace {

constexpr char16_t kMapMenu[] = u"MapMenu";
constexpr char16_t kMenuMain[] = u"MENU_MAIN";

DWORD HeaderU32(const BYTE* h, DWORD at) { return h[at] | (h[at + 1] << 8) | (h[at + 2] << 16) | (DWORD(h[at + 3]) << 24); }

} // namespace

MugStage::MugStage()
{
    std::memset(m_Header, 0, sizeof m_Header);
    m_Header[0] = MugFormat::kVersion & 0xFF;
    m_Header[1] = (MugFormat::kVersion >> 8) & 0xFF;
    m_Header[2] = (MugFormat::kVersion >> 16) & 0xFF;
    InitializeCriticalSection(&m_csLock);
    g_pMugDraw = nullptr;
    g_pMugStage = this;
}

MugStage::~MugStage()
{
    ReleaseAll();
    DeleteCriticalSection(&m_csLock);
    if (g_pMugStage == this)
        g_pMugStage = nullptr;
}

void MugStage::Lock()
{
    EnterCriticalSection(&m_csLock);
    ++m_nLockEnters;
}

void MugStage::Unlock()
{
    ++m_nLockLeaves;
    LeaveCriticalSection(&m_csLock);
}

namespace {
class StageLock {
public:
    explicit StageLock(MugStage& stage) : m_stage(stage) { m_stage.Lock(); }
    ~StageLock() { m_stage.Unlock(); }
    StageLock(const StageLock&) = delete;
    StageLock& operator=(const StageLock&) = delete;

private:
    MugStage& m_stage;
};
} // namespace

// ---- Loading and scenes ----

int MugStage::LoadMug(mFile* file)
{
    ReleaseAll();
    m_pFile = file;
    MugReader in(file);
    BYTE header[MugFormat::kHeaderSize];
    if (!in.Seek(0) || !in.Read(header, sizeof header)) {
        DebugLog(u"{MugStage} LoadMug header read failed\n");
        return 0;
    }
    std::memcpy(m_Header, header, sizeof header);

    const int sceneCount = header[MugFormat::kHdrSceneCount];
    for (int i = 0; i < sceneCount; ++i) {
        auto* scene = new MugScene(this, m_pWnd);
        if (!scene->ReadRecord(in)) {
            delete scene;
            DebugLog(u"{MugStage} LoadMug scene record %d short, kept %d scenes\n", i, m_nSceneCount);
            break;
        }
        m_pScenes[m_nSceneCount++] = scene;
    }

    // The record count comes from the file: no more records than the table's bytes can hold.
    const DWORD tableAt = HeaderU32(header, MugFormat::kHdrResourceTable);
    DWORD count = HeaderU32(header, MugFormat::kHdrResourceCount);
    const DWORD size = in.Size();
    const DWORD dataBase = HeaderU32(header, MugFormat::kHdrResourceDataBase);
    const DWORD room = tableAt < size ? (size - tableAt) / MugFormat::kResourceRecordMin : 0;
    if (count > room) {
        DebugLog(u"{MugStage} LoadMug resource count %u beyond the file, reading at most %u\n", count, room);
        count = room;
    }
    if (count == 0 || !in.Seek(tableAt))
        return 1;
    m_Resources.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        MugResource r;
        r.id = in.U32();
        BYTE n = in.U8();
        r.name = in.Units(n);
        r.dataOffset = in.U32();
        r.dataSize = in.U32();
        r.type = in.U8();
        r.frameCount = in.U8();
        if (!in.Ok()) {
            DebugLog(u"{MugStage} LoadMug resource record %u short, kept %u\n", i, i);
            break;
        }
        // Data outside the file (or whose position passes 4 GB and wraps) could only be read from
        // the wrong place: such a record is left out.
        if (std::uint64_t(dataBase) + r.dataOffset + r.dataSize > size) {
            DebugLog(u"{MugStage} LoadMug resource record %u data beyond the file, left out\n", i);
            continue;
        }
        m_Resources.push_back(std::move(r));
    }
    return 1;
}

namespace {
// 1 when both files hold the same bytes in [0, length).
bool SameBytes(mFile* a, mFile* b, DWORD length)
{
    std::vector<BYTE> x(0x10000), y(0x10000);
    for (DWORD at = 0; at < length;) {
        const DWORD n = std::min<DWORD>(length - at, static_cast<DWORD>(x.size()));
        if (!mFile::Seek(a, at) || !mFile::Seek(b, at) || mFile::Read(a, x.data(), n) != n ||
            mFile::Read(b, y.data(), n) != n || std::memcmp(x.data(), y.data(), n) != 0)
            return false;
        at += n;
    }
    return true;
}
} // namespace

int MugStage::SetPictureFile(mFile* file)
{
    if (file == m_pFile)
        file = nullptr;
    if (file == m_pPictureFile)
        return 1;
    // Everything before the pixel data (header, scenes, groups, resource table) must be the own
    // file's: the objects and resources read their pictures by the own file's positions.
    if (file) {
        const DWORD size = m_pFile ? mFile::GetSize(m_pFile) : 0;
        const DWORD structure = std::min({GetResourceDataBase(), GetObjectImageBase(), size});
        if (!m_pFile || mFile::GetSize(file) != size || !SameBytes(m_pFile, file, structure)) {
            DebugLog(u"{MugStage} the picture file does not match the scenes' file: pictures unchanged\n");
            return 0;
        }
    }
    m_Cache.Release(g_pMugDraw);
    m_pPictureFile = file;
    return 1;
}

void MugStage::ReleaseAll()
{
    // The object timers go first, then the scrolling texts, then the scenes that own both.
    for (int slot = 0; slot < MUG_TIMER_SLOTS; ++slot)
        if (m_pTimerObjects[slot]) {
            m_pTimerObjects[slot]->SetTimerSlot(MUG_NONE);
            StopObjectTimer(static_cast<BYTE>(slot));
        }
    StopAllMarquees();
    m_pFocusObject = nullptr;
    m_pCaptureObject = nullptr;
    m_pMainScene = m_pOverlayScene = m_pTopScene = nullptr;
    for (int i = 0; i < m_nSceneCount; ++i) {
        delete m_pScenes[i];
        m_pScenes[i] = nullptr;
    }
    m_nSceneCount = 0;
    m_Cache.Release(g_pMugDraw);
    m_Resources.clear();
    m_pFile = nullptr;
    m_pPictureFile = nullptr;
}

int MugStage::GetScreenWidth() const { return m_Header[MugFormat::kHdrScreenWidth] | (m_Header[MugFormat::kHdrScreenWidth + 1] << 8); }

int MugStage::GetScreenHeight() const
{
    return m_Header[MugFormat::kHdrScreenHeight] | (m_Header[MugFormat::kHdrScreenHeight + 1] << 8);
}

DWORD MugStage::GetObjectImageBase() const { return HeaderU32(m_Header, MugFormat::kHdrObjectImageBase); }

DWORD MugStage::GetResourceDataBase() const { return HeaderU32(m_Header, MugFormat::kHdrResourceDataBase); }

MugScene* MugStage::FindScene(const char16_t* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < m_nSceneCount; ++i)
        if (u16cmp(m_pScenes[i]->m_szName, name) == 0)
            return m_pScenes[i];
    return nullptr;
}

MugScene* MugStage::FindLoadedScene(const char16_t* name)
{
    MugScene* s = FindScene(name);
    return s && s->m_bLoaded ? s : nullptr;
}

MugScene* MugStage::LoadScene(const char16_t* name)
{
    // Under the stage's lock: the start-up thread loads scenes while the window's thread draws
    // the start-up screen from the stage (under the same lock).
    StageLock lock(*this);
    MugScene* scene = FindScene(name);
    if (scene) {
        MugReader in(m_pFile);
        scene->LoadGroups(in);
    }
    return scene;
}

int MugStage::ShowScene(const char16_t* name)
{
    if (!name)
        return 0;
    if (m_pMainScene && u16cmp(m_pMainScene->m_szName, name) == 0 && u16cmp(name, kMenuMain) != 0) {
        m_pMainScene->SetVisible(1);
        return 1;
    }
    if (m_pMainScene) {
        if (u16cmp(m_pMainScene->m_szName, kMapMenu) != 0) {
            m_pFocusObject = nullptr;
            ReleaseCapture();
            m_pMainScene->Unload();
        }
        m_pMainScene = nullptr;
    }
    MugScene* scene = LoadScene(name);
    if (!scene)
        return 0;
    m_pMainScene = scene;
    scene->SetVisible(1);
    return 1;
}

int MugStage::SetOverlayScene(const char16_t* name)
{
    if (m_pOverlayScene && name && u16cmp(m_pOverlayScene->m_szName, name) == 0)
        return 1;
    MugScene* scene = LoadScene(name);
    if (!scene)
        return 0;
    m_pOverlayScene = scene;
    scene->SetVisible(0);
    return 1;
}

int MugStage::SetTopScene(const char16_t* name)
{
    if (m_pTopScene && name && u16cmp(m_pTopScene->m_szName, name) == 0)
        return 1;
    MugScene* scene = LoadScene(name);
    if (!scene)
        return 0;
    m_pTopScene = scene;
    scene->SetVisible(1);
    return 1;
}

// ---- Lookup ----

MugGroup* MugStage::GetGroup(const char16_t* scene, int group)
{
    MugScene* s = FindLoadedScene(scene);
    return s ? s->GetGroup(group) : nullptr;
}

MugObject* MugStage::GetObject(const char16_t* scene, int group, int object)
{
    MugGroup* g = GetGroup(scene, group);
    return g ? g->GetObject(object) : nullptr;
}

template <typename Fn>
int MugStage::ForObject(const char16_t* scene, int group, int object, Fn fn)
{
    MugObject* o = GetObject(scene, group, object);
    if (!o)
        return 0;
    fn(o);
    return 1;
}

template <typename Fn>
int MugStage::ForObjectLocked(const char16_t* scene, int group, int object, Fn fn)
{
    StageLock lock(*this);
    return ForObject(scene, group, object, fn);
}

template <typename Fn>
int MugStage::ForRange(const char16_t* scene, int group, int first, int last, Fn fn)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g)
        return 0;
    g->ForRange(first, last, fn);
    return 1;
}

int MugStage::GetObjectCount(const char16_t* scene, int group)
{
    MugGroup* g = GetGroup(scene, group);
    return g ? g->m_nObjectCount : 0;
}

int MugStage::IsGroupVisible(const char16_t* scene, int group)
{
    MugGroup* g = GetGroup(scene, group);
    return g ? g->m_bVisible : 0;
}

int MugStage::IsObjectVisible(const char16_t* scene, int group, int object)
{
    MugObject* o = GetObject(scene, group, object);
    return o && o->IsVisible() ? 1 : 0;
}

int MugStage::GetObjectCheck(const char16_t* scene, int group, int object)
{
    MugObject* o = GetObject(scene, group, object);
    return o && o->IsChecked() ? 1 : 0;
}

WORD MugStage::GetObjectValue(const char16_t* scene, int group, int object, int index)
{
    MugObject* o = GetObject(scene, group, object);
    return o && index >= 0 && index < 3 ? o->GetUserValue(index) : 0xFFFF;
}

int MugStage::GetObjectText(const char16_t* scene, int group, int object, char16_t* out, std::size_t cap)
{
    return ForObject(scene, group, object, [&](MugObject* o) {
        if (!o->GetText(out, cap) && out && cap)
            out[0] = 0;
    });
}

int MugStage::GetObjectRect(const char16_t* scene, int group, int object, RECT* out)
{
    return ForObjectLocked(scene, group, object, [&](MugObject* o) { o->GetRect(out); });
}

int MugStage::HasExclusiveGroup(const char16_t* scene)
{
    MugScene* s = FindLoadedScene(scene);
    return s && s->m_nExclusiveCount != 0 ? 1 : 0;
}

const MugResource* MugStage::FindResource(const char16_t* name) const
{
    if (!name || !*name)
        return nullptr;
    std::u16string_view key(name);
    std::size_t lo = 0, hi = m_Resources.size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        int c = std::u16string_view(m_Resources[mid].name).compare(key);
        if (c == 0)
            return &m_Resources[mid];
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

// ---- Scenes and groups ----

int MugStage::SetSceneVisible(const char16_t* scene, BOOL visible)
{
    MugScene* s = FindLoadedScene(scene);
    if (!s)
        return 0;
    s->SetVisible(visible);
    return 1;
}

int MugStage::SetMainSceneVisible(BOOL visible)
{
    if (!m_pMainScene)
        return 0;
    m_pMainScene->SetVisible(visible);
    return 1;
}

int MugStage::SetGroupVisible(const char16_t* scene, int group, BOOL visible)
{
    StageLock lock(*this);
    MugGroup* g = GetGroup(scene, group);
    if (!g)
        return 0;
    g->SetVisible(visible);
    return 1;
}

int MugStage::SetGroupRangeVisible(const char16_t* scene, int first, int last, BOOL visible)
{
    StageLock lock(*this);
    if (first >= last) {
        // A reversed or one-group range is a caller's mistake; it must not end the program.
        DebugLog(u"{MugStage} SetGroupRangeVisible first %d last %d\n", first, last);
        if (first == last)
            if (MugGroup* g = GetGroup(scene, first))
                g->SetVisible(visible);
        return 0;
    }
    MugScene* s = FindLoadedScene(scene);
    if (!s)
        return 0;
    for (int i = first; i <= last; ++i) {
        MugGroup* g = s->GetGroup(i);
        if (!g)
            return 0;
        g->SetVisible(visible);
    }
    return 1;
}

int MugStage::SetGroupAllVisible(const char16_t* scene, int group, BOOL visible)
{
    StageLock lock(*this);
    MugGroup* g = GetGroup(scene, group);
    if (!g)
        return 0;
    g->SetVisible(visible);
    g->SetAllVisible(visible);
    return 1;
}

int MugStage::SetGroupExclusive(const char16_t* scene, int group, BOOL on)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g)
        return 0;
    BYTE want = on ? 1 : 0;
    if (g->m_bExclusive == want)
        return 0;
    g->m_bExclusive = want;
    MugScene* s = g->m_pScene;
    s->m_nExclusiveCount = static_cast<BYTE>(s->m_nExclusiveCount + (want ? 1 : -1));
    return 1;
}

int MugStage::SetGroupRangeExclusive(const char16_t* scene, int first, int last, BOOL on)
{
    StageLock lock(*this);
    int changed = 0;
    for (int i = first; i <= last && i < MUG_MAX_GROUPS; ++i)
        changed = SetGroupExclusive(scene, i, on);
    return changed;
}

int MugStage::MoveGroupPos(const char16_t* scene, int group, int dx, int dy)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g)
        return 0;
    g->MoveBy(dx, dy);
    return 1;
}

int MugStage::MirrorScene(const char16_t* scene)
{
    MugScene* s = FindLoadedScene(scene);
    if (!s)
        return 0;
    s->Mirror(GetScreenWidth());
    return 1;
}

int MugStage::AnimateGroup(HDC hdc, int mode, const char16_t* scene, int group, const RECT& fromRect,
                           const RECT& toRect, int first, int last, int step3, int step4, int offset)
{
    if (!m_pMainScene)
        return 0;
    MugGroup* g = GetGroup(scene, group);
    if (!g)
        return 0;
    g->SetVisible(1);
    g->Animate(hdc, mode, GetScreenWidth(), GetScreenHeight(), fromRect, toRect, first, last, offset);
    return 1;
}

// ---- Object state ----

int MugStage::SetObjectVisible(const char16_t* scene, int group, int object, BOOL visible)
{
    return ForObjectLocked(scene, group, object, [&](MugObject* o) { o->SetVisible(visible); });
}

int MugStage::SetObjectRangeVisible(const char16_t* scene, int group, int first, int last, BOOL visible)
{
    StageLock lock(*this);
    return ForRange(scene, group, first, last, [&](MugObject* o) { o->SetVisible(visible); });
}

int MugStage::SetObjectEnable(const char16_t* scene, int group, int object, BOOL enable)
{
    return ForObjectLocked(scene, group, object, [&](MugObject* o) { o->SetEnable(enable); });
}

int MugStage::SetObjectRangeEnable(const char16_t* scene, int group, int first, int last, BOOL enable)
{
    return ForRange(scene, group, first, last, [&](MugObject* o) { o->SetEnable(enable); });
}

int MugStage::SetObjectMask(const char16_t* scene, int group, int object, BOOL on)
{
    return ForObject(scene, group, object, [&](MugObject* o) { o->SetMask(on); });
}

int MugStage::SetObjectRangeMask(const char16_t* scene, int group, int first, int last, BOOL on)
{
    return ForRange(scene, group, first, last, [&](MugObject* o) { o->SetMask(on); });
}

int MugStage::SetObjectSelect(const char16_t* scene, int group, int object, BOOL on)
{
    return ForObject(scene, group, object, [&](MugObject* o) { o->SetSelect(on); });
}

int MugStage::SetObjectRangeSelect(const char16_t* scene, int group, int first, int last, BOOL on)
{
    return ForRange(scene, group, first, last, [&](MugObject* o) { o->SetSelect(on); });
}

// The checked state is the flag itself, for every object class.
int MugStage::SetObjectCheck(const char16_t* scene, int group, int object, BOOL on)
{
    return ForObject(scene, group, object,
                     [&](MugObject* o) { o->SetCheck(on); });
}

int MugStage::SetObjectRangeCheck(const char16_t* scene, int group, int first, int last, BOOL on)
{
    return ForRange(scene, group, first, last,
                    [&](MugObject* o) { o->SetCheck(on); });
}

int MugStage::SetObjectFlags(const char16_t* scene, int group, int object, DWORD mask, DWORD bits)
{
    return ForObject(scene, group, object, [&](MugObject* o) { o->SetFlags(mask, bits); });
}

int MugStage::SetObjectDraggable(const char16_t* scene, int group, int object, BOOL on)
{
    return ForObject(scene, group, object, [&](MugObject* o) { o->SetDraggable(on); });
}

int MugStage::SetObjectRangeDraggable(const char16_t* scene, int group, int first, int last, BOOL on)
{
    return ForRange(scene, group, first, last, [&](MugObject* o) { o->SetDraggable(on); });
}

int MugStage::SetObjectValues(const char16_t* scene, int group, int object, WORD value0, WORD value1)
{
    return ForObject(scene, group, object, [&](MugObject* o) {
        o->SetUserValue(0, value0);
        if (value1 != 0xFFFF)
            o->SetUserValue(1, value1);
    });
}

int MugStage::SetObjectValue1(const char16_t* scene, int group, int object, WORD value)
{
    return ForObject(scene, group, object, [&](MugObject* o) { o->SetUserValue(1, value); });
}

int MugStage::SetObjectValue2(const char16_t* scene, int group, int object, WORD value)
{
    return ForObject(scene, group, object, [&](MugObject* o) { o->SetUserValue(2, value); });
}

int MugStage::LinkObject(const char16_t* scene, int group, int object, int other)
{
    MugObject* o = GetObject(scene, group, object);
    MugObject* p = GetObject(scene, group, other);
    if (!o || !p)
        return 0;
    o->SetLink(p);
    return 1;
}

int MugStage::LinkObjectPair(const char16_t* scene, int group, int object, int other1, int other2)
{
    MugObject* o = GetObject(scene, group, object);
    MugObject* p = GetObject(scene, group, other1);
    MugObject* q = GetObject(scene, group, other2);
    if (!o || !p || !q)
        return 0;
    o->SetLinks(p, q);
    return 1;
}

void MugStage::SetFocusObject(const char16_t* scene, int group, int object)
{
    if (!scene) {
        m_pFocusObject = nullptr;
        return;
    }
    if (group == MUG_NONE || object == MUG_NONE)
        return;
    if (MugObject* o = GetObject(scene, group, object))
        m_pFocusObject = o;
}

// ---- Geometry ----

RECT MugStage::SetObjectRect(const char16_t* scene, int group, int object, int left, int top, int right,
                             int bottom)
{
    RECT old = {0, 0, 0, 0};
    ForObject(scene, group, object, [&](MugObject* o) { old = o->SetRect(left, top, right, bottom); });
    return old;
}

int MugStage::SetObjectCenter(const char16_t* scene, int group, int object, int x, int y)
{
    return ForObjectLocked(scene, group, object, [&](MugObject* o) { o->SetCenter(x, y); });
}

RECT MugStage::MoveObjectEdgeTo(const char16_t* scene, int group, int object, int edge, int coordinate)
{
    RECT old = {-1, -1, -1, -1};
    ForObject(scene, group, object, [&](MugObject* o) { old = o->MoveEdgeTo(edge, coordinate); });
    return old;
}

int MugStage::MoveObjectPos(const char16_t* scene, int group, int object, int dx, int dy)
{
    return ForObject(scene, group, object, [&](MugObject* o) { o->MoveBy(dx, dy); });
}

int MugStage::MoveObjectPosEx2(const char16_t* scene, int group, int first, int last, int dx, int dy)
{
    StageLock lock(*this);
    MugScene* s = FindLoadedScene(scene);
    if (!s)
        return 0;
    MugGroup* g = s->GetGroup(group);
    if (!g) {
        DebugLog(u"{MugStage} MoveObjectPosEx2 FindGroup is NULL\n");
        return 0;
    }
    g->MoveRangeBy(first, last, dx, dy);
    return 1;
}

int MugStage::SetObjectDragOrigin(const char16_t* scene, int group, int object, int x, int y)
{
    return ForObject(scene, group, object, [&](MugObject* o) { o->SetDragOrigin(x, y); });
}

int MugStage::SetObjectRangeDragOrigin(const char16_t* scene, int group, int first, int last, int x, int y)
{
    return ForRange(scene, group, first, last, [&](MugObject* o) { o->SetDragOrigin(x, y); });
}

int MugStage::DragObjectRangeWith(const char16_t* scene, int group, int object, int first, int last)
{
    MugGroup* g = GetGroup(scene, group);
    MugObject* lead = g ? g->GetObject(object) : nullptr;
    if (!lead)
        return 0;
    RECT rc;
    lead->GetRect(&rc);
    g->DragRangeTo(first, last, rc.left, rc.top);
    return 1;
}

int MugStage::MirrorObject(const char16_t* scene, int group, int object)
{
    const int width = GetScreenWidth();
    return ForObject(scene, group, object, [&](MugObject* o) { o->Mirror(width); });
}

int MugStage::MirrorObjectRange(const char16_t* scene, int group, int first, int last)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g)
        return 0;
    if (g->m_bFixed)
        return 1;
    const int width = GetScreenWidth();
    g->ForRange(first, last, [&](MugObject* o) { o->Mirror(width); });
    return 1;
}

// ---- Texts ----

int MugStage::SetObjectText(const char16_t* scene, int group, int object, const char16_t* text)
{
    return ForObjectLocked(scene, group, object, [&](MugObject* o) { o->SetText(text); });
}

int MugStage::SetObjectSubText(const char16_t* scene, int group, int object, const char16_t* text)
{
    return ForObjectLocked(scene, group, object, [&](MugObject* o) { o->SetSubText(text); });
}

int MugStage::SetObjectTextColor(const char16_t* scene, int group, int object, COLORREF color)
{
    return ForObjectLocked(scene, group, object, [&](MugObject* o) { o->SetTextColor(color); });
}

int MugStage::ClearObjectText(const char16_t* scene, int group, int object)
{
    return ForObject(scene, group, object, [](MugObject* o) { o->ClearTexts(); });
}

int MugStage::ClearObjectRangeText(const char16_t* scene, int group, int first, int last)
{
    return ForRange(scene, group, first, last, [](MugObject* o) { o->ClearTexts(); });
}

// ---- Input box ----

void MugStage::InitInputBox(const char16_t* scene, int group, int, int fontSize, COLORREF color, BYTE margin)
{
    m_szInputScene[0] = 0;
    if (scene)
        u16cpy(m_szInputScene, MugFormat::kNameUnits, scene);
    m_nInputGroup = group;
    m_nInputFontSize = fontSize;
    m_crInput = color;
    RECT rc = {};
    GetObjectRect(m_szInputScene, group, 0, &rc);
    m_rcInputText = RECT{rc.left + margin, rc.top, rc.right - margin, rc.bottom};
    m_szInput[0] = 0;
    m_nInputFirstVisible = 0;
    m_bInputCursorShown = 1;
}

int MugStage::SetInputBoxText(const char16_t* text, const char16_t* subText, int cursor, BOOL showCursor)
{
    StageLock lock(*this);
    MugObject* o = GetObject(m_szInputScene, m_nInputGroup, 0);
    if (!o)
        return 0;
    o->SetText(text);
    o->SetSubText(subText);
    m_nInputCursor = cursor;
    m_bInputCursorShown = showCursor ? 1 : 0;
    return 1;
}

void MugStage::RedrawInputBox()
{
    if (!IsGroupVisible(m_szInputScene, m_nInputGroup))
        return;
    MugWindowDC dc(m_pWnd);
    DrawObjectEx(dc.Dc(), dc.MemDc(), m_szInputScene, m_nInputGroup, 0, 1);
}

// ---- Immediate drawing ----

int MugStage::DrawObject(HDC hdc, HDC memdc, const char16_t* scene, int group, int object)
{
    MugGroup* g = GetGroup(scene, group);
    MugObject* o = g ? g->GetObject(object) : nullptr;
    if (!o || !g->m_bVisible)
        return 0;
    o->Draw(hdc, memdc, 1, 0);
    return 1;
}

int MugStage::DrawObjectEx(HDC hdc, HDC memdc, const char16_t* scene, int group, int object, int flag)
{
    MugGroup* g = GetGroup(scene, group);
    MugObject* o = g ? g->GetObject(object) : nullptr;
    if (!o || !g->m_bVisible)
        return 0;
    o->Draw(hdc, memdc, 0, flag);
    return 1;
}

int MugStage::DrawObjectRange(HDC hdc, HDC memdc, const char16_t* scene, int group, int first, int last)
{
    MugScene* s = scene && u16cmp(scene, u"MENU_COMMON_CONTROL") == 0 ? m_pOverlayScene : m_pMainScene;
    MugGroup* g = s ? s->GetGroup(group) : nullptr;
    if (!g || !g->m_bVisible)
        return 0;
    g->DrawRange(hdc, memdc, first, last);
    return 1;
}

int MugStage::DrawMainSceneGroup(HDC hdc, HDC memdc, int, int group)
{
    MugGroup* g = m_pMainScene ? m_pMainScene->GetGroup(group) : nullptr;
    if (!g)
        return 0;
    g->Draw(hdc, memdc, 0, 0);
    return 1;
}

// ---- Timers, capture and callbacks ----

BYTE MugStage::StartObjectTimer(MugObject* object, int fps)
{
    if (!object || fps <= 0)
        return MUG_NONE;
    for (int slot = 0; slot < MUG_TIMER_SLOTS; ++slot) {
        if (m_pTimerObjects[slot])
            continue;
        HWND hwnd = m_pWnd ? m_pWnd->GetMugWindow() : nullptr;
        SetTimer(hwnd, MUG_OBJECT_TIMER_BASE + slot, 1000 / fps, MugTimerProc);
        if (MugGroup* g = object->GetGroup()) {
            g->m_bHasTimers = 1;
            if (g->m_pScene)
                g->m_pScene->m_bHasTimers = 1;
        }
        m_pTimerObjects[slot] = object;
        return static_cast<BYTE>(slot);
    }
    return MUG_NONE;
}

void MugStage::StopObjectTimer(BYTE slot)
{
    if (slot >= MUG_TIMER_SLOTS)
        return;
    KillTimer(m_pWnd ? m_pWnd->GetMugWindow() : nullptr, MUG_OBJECT_TIMER_BASE + slot);
    m_pTimerObjects[slot] = nullptr;
}

MugObject* MugStage::GetTimerObject(int slot) const
{
    return slot >= 0 && slot < MUG_TIMER_SLOTS ? m_pTimerObjects[slot] : nullptr;
}

void MugStage::OnObjectTimer(UINT_PTR id)
{
    if (id < MUG_OBJECT_TIMER_BASE || id >= MUG_OBJECT_TIMER_BASE + MUG_TIMER_SLOTS)
        return;
    MugObject* o = m_pTimerObjects[id - MUG_OBJECT_TIMER_BASE];
    if (!o)
        return;
    MugWindowDC dc(m_pWnd);
    o->OnTimer(dc.Dc(), dc.MemDc());
}

void MugTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    if (g_pMugStage)
        g_pMugStage->OnObjectTimer(id);
}

void MugStage::StopAllMarquees()
{
    for (int slot = 0; slot < MUG_MARQUEE_SLOTS; ++slot)
        StopMarquee(slot);
}

void MugStage::ReleaseCapture()
{
    if (!m_pCaptureObject)
        return;
    m_pCaptureObject->SetPressed(0);
    m_pCaptureObject = nullptr;
}

void MugStage::ReportPress(MugObject* o)
{
    MugGroup* g = o->GetGroup();
    if (!m_pfnPress || !g || !g->m_pScene)
        return;
    m_pfnPress(g->m_pScene->m_szName, g->m_nGroupId, o->GetIndex(), o->GetUserValue(0), o->GetUserValue(1),
               o->GetUserValue(2));
}

void MugStage::OwnerDrawObject(MugObject* o, DWORD flags)
{
    MugGroup* g = o->GetGroup();
    if (!m_pfnOwnerDraw || !g || !g->m_pScene)
        return;
    RECT rc;
    o->GetRect(&rc);
    m_pfnOwnerDraw(g->m_pScene->m_szName, g->m_nGroupId, o->GetIndex(), rc.left, rc.top, rc.right, rc.bottom,
                   o->TextPtr(), o->SubTextPtr(), o->GetTextColor(), o->GetFlags(), 0);
}

// ---- Images ----

int MugStage::SetObjectImageIndex(const char16_t* scene, int group, int object, BYTE frame)
{
    return ForObjectLocked(scene, group, object, [&](MugObject* o) { o->SetImageIndex(frame); });
}

int MugStage::StepObjectImageIndex(const char16_t* scene, int group, int object, int delta)
{
    auto* image = dynamic_cast<MugImageObject*>(GetObject(scene, group, object));
    if (!image)
        return 0;
    image->StepImageIndex(delta);
    return 1;
}

int MugStage::SetObjectResBitmap(const char16_t* scene, int group, int object, const char16_t* resource)
{
    StageLock lock(*this);
    const MugResource* r = FindResource(resource);
    MugObject* o = GetObject(scene, group, object);
    if (!r || !o)
        return 0;
    o->SetResource(r);
    return 1;
}

int MugStage::SetObjectResBitmapEx(const char16_t* scene, int group, int first, int last, const char16_t* resource)
{
    MugScene* s = FindLoadedScene(scene);
    const MugResource* r = FindResource(resource);
    if (!s || !r)
        return 0;
    MugGroup* g = s->GetGroup(group);
    if (!g) {
        DebugLog(u"{MugStage} SetObjectResBitmapEx pResInfo is NULL\n");
        return 0;
    }
    g->SetRangeResource(first, last, r);
    return 1;
}

int MugStage::SetObjectResBitmapIndex(const char16_t* scene, int group, int object, const char16_t* resource,
                                      BYTE frame)
{
    StageLock lock(*this);
    MugObject* o = GetObject(scene, group, object);
    if (!o)
        return 0;
    const char16_t* current = o->GetResourceName();
    if (current && resource && u16cmp(current, resource) == 0) {
        o->SetImageIndex(frame);
        return 1;
    }
    const MugResource* r = FindResource(resource);
    if (!r)
        return 0;
    o->SetResource(r);
    o->SetImageIndex(frame);
    return 1;
}

int MugStage::ClearObjectResBitmap(const char16_t* scene, int group, int object)
{
    return ForObjectLocked(scene, group, object, [](MugObject* o) { o->SetResource(nullptr); });
}

void MugStage::ReleaseTexture(TextureId texture)
{
    StageLock lock(*this);
    if (g_pMugDraw)
        g_pMugDraw->ReleaseTexture(texture);
}
