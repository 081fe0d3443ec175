#include "MapDisplayEngine.h"

#include "DemoTables.h"

NAV_ENGINE_EXPORTS(IMapDisplay, MapDisplayEngine)

// The display draws the map data through the graphics engine: both must be given, for an
// 800x480 screen.
DWORD MapDisplayEngine::CreateDisplay(const DisplayInitRecord* record)
{
    if (!record || record->dwSize < sizeof(DisplayInitRecord) || record->dwWidth != 800 || record->dwHeight != 480 ||
        !record->pMapData || !record->pGraphics)
        return 0;
    if (record->pThemePath)
        LoadThemeStyle(record->pThemePath);
    std::lock_guard lock(m_lock);
    m_bCreated = true;
    return 1;
}

void MapDisplayEngine::Close()
{
    std::lock_guard lock(m_lock);
    m_bCreated = false;
}

void MapDisplayEngine::InitView(int view, int origin, int width, int height, LONG lon, LONG lat, SHORT level)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return;
    m_views[view].centre = {lon, lat};
    m_views[view].level = level;
    if (view == 0)
        m_cursor = {lon, lat};
}

// An empty or unreadable theme leaves the colours in force (the built-in ones at first).
void MapDisplayEngine::LoadThemeStyle(const char16_t* path)
{
    DemoFile file;
    if (!path || !path[0] || EngineLoad(file, path, "THM1") != DEMO_OK)
        return;
    std::lock_guard lock(m_lock);
    m_colours = DemoTable<DemoColour>(file, "COLR");
}

void MapDisplayEngine::SetNightMode(int view, int night)
{
    std::lock_guard lock(m_lock);
    m_nNight = night;
}

int MapDisplayEngine::GetLevel(int view, MapLevelRecord* record)
{
    std::lock_guard lock(m_lock);
    const int level = ValidView(view) ? m_views[view].level : 0;
    if (record) {
        *record = MapLevelRecord{};
        record->nLevel = static_cast<SHORT>(level);
    }
    return level;
}

int MapDisplayEngine::SetCenter(int view, LONG lon, LONG lat, int mode)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view))
        return 0;
    m_views[view].centre = {lon, lat};
    if (mode & 16) {
        m_car = {lon, lat};
        m_bCarSet = true;
    }
    return 1;
}

int MapDisplayEngine::GetCursorPos(int view, LonLat* position)
{
    std::lock_guard lock(m_lock);
    if (!ValidView(view) || !position)
        return 0;
    *position = view == 0 ? m_cursor : m_views[view].centre;
    return 1;
}

void MapDisplayEngine::SetCursorPos(LONG lon, LONG lat)
{
    std::lock_guard lock(m_lock);
    m_cursor = {lon, lat};
}

int MapDisplayEngine::GetCarPosition(int view, LonLat* position)
{
    std::lock_guard lock(m_lock);
    if (!m_bCarSet || !position)
        return 0;
    *position = m_car;
    return 1;
}

void MapDisplayEngine::SetCarPosition(int view, LONG lon, LONG lat, int heading, int reserved, int value, int kind)
{
    std::lock_guard lock(m_lock);
    m_car = {lon, lat};
    m_bCarSet = true;
}
