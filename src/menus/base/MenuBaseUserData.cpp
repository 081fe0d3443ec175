// The menus' user-data databases and the around-search favourite categories.
//
// Databases: a menu opens what it needs by bit mask on entry and closes it on leaving; the handles
// belong to the module manager and outlast the menus, so a database another menu left open is
// simply used. Each row below names a database: its bit, the folder and file it is opened from,
// the handle, the engine's open and close operations.
#include "menus/base/MenuBase.h"

#include "app/CMainFrame.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
#include "platform/Text.h"

#include <string>

namespace {

constexpr int kUserDataTrafficNoService = 99;

bool TrafficOff()
{
    const int mode = g_Modules.TrafficMode();
    return mode == kUserDataTrafficNoService || mode == 90 || mode == 91;
}

enum class Folder { Data, UserData };

struct DbRow {
    DWORD bit;
    Folder folder;
    const char16_t* file;
    DWORD CModules::*handle;
    DWORD (ISearch::*open)(const char16_t*);
    void (ISearch::*close)(DWORD);
};

//   bit, folder, file, handle, open, close
const DbRow kDbs[] = {
    {MenuBase::USERDATA_TEL, Folder::Data, u"%s\\Tel", &CModules::m_hTelDb, &ISearch::OpenTelDb, &ISearch::CloseTelDb},
    {MenuBase::USERDATA_AROUND, Folder::Data, u"%s\\Korea.gth", &CModules::m_hAroundDb, &ISearch::OpenAroundDb,
     &ISearch::CloseAroundDb},
    {MenuBase::USERDATA_ADDRESS_INDEX, Folder::Data, u"%s\\Address", &CModules::m_hAddressIndexDb,
     &ISearch::OpenAddressIndexDb, &ISearch::CloseAddressIndexDb},
    {MenuBase::USERDATA_RECENT, Folder::UserData, u"%s\\RecentData.bin", &CModules::m_hRecentDb,
     &ISearch::OpenRecentDb, &ISearch::CloseRecentDb},
    {MenuBase::USERDATA_ADMIN_HISTORY, Folder::UserData, u"%s\\AdminHistory.bin", &CModules::m_hAdminHistoryDb,
     &ISearch::OpenAdminHistoryDb, &ISearch::CloseAdminHistoryDb},
    {MenuBase::USERDATA_INPUT_HISTORY, Folder::UserData, u"%s\\InputHistory.bin", &CModules::m_hInputHistoryDb,
     &ISearch::OpenInputHistoryDb, &ISearch::CloseInputHistoryDb},
    {MenuBase::USERDATA_ROAD_ADDRESS, Folder::Data, u"%s\\Korea.gadn", &CModules::m_hRoadAddressDb,
     &ISearch::OpenRoadAddressDb, &ISearch::CloseRoadAddressDb},
    {MenuBase::USERDATA_ROAD_ADDRESS_INDEX, Folder::Data, u"%s\\Address", &CModules::m_hRoadAddressIndexDb,
     &ISearch::OpenRoadAddressIndexDb, &ISearch::CloseRoadAddressIndexDb},
    {MenuBase::USERDATA_USER_TPEG_POI, Folder::UserData, u"%s\\UTPEGPOI.bin", &CModules::m_hUserTpegPoiDb,
     &ISearch::OpenUserTpegPoiDb, &ISearch::CloseUserTpegPoiDb},
    {0, Folder::Data, u"%s\\Korea.gad", &CModules::m_hAddressDb, &ISearch::OpenAddressDb, &ISearch::CloseAddressDb},
};

const DbRow& Row(DWORD bit)
{
    for (const DbRow& row : kDbs)
        if (row.bit == bit)
            return row;
    return kDbs[std::size(kDbs) - 1];
}

// The database's path in a buffer of 260 units; false (logged) when the folder leaves no room.
bool FormatPath(const DbRow& row, char16_t (&path)[MenuBase::kUserDataPathUnits])
{
    const char16_t* folder = row.folder == Folder::Data ? g_Profile.DataFolder() : g_Profile.UserDataFolder();
    const std::u16string full = u16format(row.file, folder);
    if (full.size() >= MenuBase::kUserDataPathUnits) {
        DebugLog(u"{MenuBase} OpenUserData: path too long (%d)\n", static_cast<int>(full.size()));
        return false;
    }
    u16cpy(path, MenuBase::kUserDataPathUnits, full.c_str());
    return true;
}

void OpenRow(const DbRow& row)
{
    DWORD& handle = g_Modules.*row.handle;
    if (handle != 0)
        return;
    ISearch* search = g_Modules.Search();
    char16_t path[MenuBase::kUserDataPathUnits] = {};
    if (!search || !FormatPath(row, path))
        return;
    handle = (search->*row.open)(path);
}

void CloseUserDataHandle(DWORD CModules::*member, void (ISearch::*close)(DWORD))
{
    DWORD& handle = g_Modules.*member;
    if (handle == 0)
        return;
    if (ISearch* search = g_Modules.Search())
        (search->*close)(handle);
    handle = 0;
}

void CloseRow(const DbRow& row)
{
    CloseUserDataHandle(row.handle, row.close);
}

// A traffic-engine file (path kind 20 or 21) into a handle.
template <typename Open>
void OpenTrafficFile(DWORD CModules::*member, int pathKind, Open open)
{
    DWORD& handle = g_Modules.*member;
    if (handle != 0 || TrafficOff())
        return;
    ISearch* search = g_Modules.Search();
    ITpeg* tpeg = g_Modules.Tpeg();
    if (!search || !tpeg)
        return;
    const char16_t* path = tpeg->GetDataPath(pathKind);
    if (!path || !path[0])
        return;
    if (u16len(path) >= MenuBase::kUserDataPathUnits) {
        DebugLog(u"{MenuBase} OpenUserData: path too long (%d)\n", static_cast<int>(u16len(path)));
        return;
    }
    handle = open(*search, path);
}

bool OilOnMap()
{
    return g_pFrame && g_pFrame->m_bOilOnMap;
}

// ---- Around-category lists ----

struct CategoryList {
    DWORD offset; // in the SearchAround section
    int entries;
    const char16_t* fullText;
    int presentKind, fullKind;
};

const CategoryList kUserList{0, 6, u"사용자 주변업종은 %d개까지\n등록할 수 있습니다.\n다른 업종을 해제 하십시오.", 10, 11};
const CategoryList kAroundTabList{24, 3, u"주변업종은 %d개까지\n등록할 수 있습니다.\n다른 업종을 해제 하십시오.", 12, 13};
const CategoryList kOnRouteTabList{36, 3, u"주변업종은 %d개까지\n등록할 수 있습니다.\n다른 업종을 해제 하십시오.", 14, 15};

DWORD UserDataEntry(const CategoryList& list, int i)
{
    return GetLE32(g_Profile.Section(PS_SEARCHAROUND) + list.offset + 4 * i);
}

void SetEntry(const CategoryList& list, int i, DWORD code)
{
    PutLE32(g_Profile.Section(PS_SEARCHAROUND) + list.offset + 4 * i, code);
}

int Has(const CategoryList& list, DWORD code)
{
    for (int i = 0; i < list.entries; ++i)
        if (UserDataEntry(list, i) == code)
            return 1;
    return 0;
}

void Compact(const CategoryList& list)
{
    for (int i = 0; i < list.entries - 1; ++i) {
        if (UserDataEntry(list, i) != MenuBase::kFreeCategory)
            continue;
        for (int j = i; j < list.entries - 1; ++j)
            SetEntry(list, j, UserDataEntry(list, j + 1));
        SetEntry(list, list.entries - 1, MenuBase::kFreeCategory);
    }
}

int Add(MenuBase& menu, const CategoryList& list, DWORD code)
{
    if (Has(list, code)) {
        menu.ShowMessage(list.presentKind, 2, 3, 0, u"이미 등록되어 있습니다.", 0);
        return 0;
    }
    for (int i = 0; i < list.entries; ++i) {
        if (UserDataEntry(list, i) != MenuBase::kFreeCategory)
            continue;
        SetEntry(list, i, code);
        Compact(list);
        return ProfileSave(g_Profile, PROFILE_SAVE_SEARCHAROUND) ? 1 : -2;
    }
    const std::u16string text = u16format(list.fullText, list.entries);
    menu.ShowMessage(list.fullKind, 2, 3, 0, text.c_str(), 0);
    return -1;
}

int Remove(const CategoryList& list, DWORD code)
{
    for (int i = 0; i < list.entries; ++i) {
        if (UserDataEntry(list, i) != code)
            continue;
        SetEntry(list, i, MenuBase::kFreeCategory);
        Compact(list);
        if (ProfileSave(g_Profile, PROFILE_SAVE_SEARCHAROUND))
            return 1;
        --i; // the compacted list moved the next entry into this place
    }
    return 0;
}

} // namespace

void MenuBase::OpenUserData(DWORD mask)
{
    struct Step {
        DWORD bit;
        void (MenuBase::*open)();
    };
    static const Step kOrder[] = {
        {USERDATA_TEL, &MenuBase::OpenTelData},
        {USERDATA_AROUND, nullptr},
        {USERDATA_RESERVED, nullptr},
        {USERDATA_ADDRESS_INDEX, &MenuBase::OpenAddressIndex},
        {USERDATA_RECENT, &MenuBase::OpenRecentData},
        {USERDATA_ADMIN_HISTORY, &MenuBase::OpenAdminHistory},
        {USERDATA_ROAD_ADDRESS, &MenuBase::OpenRoadAddressData},
        {USERDATA_ROAD_ADDRESS_INDEX, &MenuBase::OpenRoadAddressIndex},
        {USERDATA_INPUT_HISTORY, &MenuBase::OpenInputHistory},
    };
    for (const Step& step : kOrder) {
        if (!(mask & step.bit))
            continue;
        if (step.bit == USERDATA_AROUND)
            OpenAroundSearchData();
        else if (step.open)
            (this->*step.open)();
    }
    if (g_Modules.TrafficMode() == kUserDataTrafficNoService)
        return;
    if (mask & USERDATA_TPEG_POI)
        OpenTpegPoiData();
    if (mask & USERDATA_USER_TPEG_POI)
        OpenUserTpegPoi();
    if ((mask & USERDATA_OIL_PRICE) && OilOnMap())
        OpenOilPriceData();
}

void MenuBase::CloseUserData(DWORD mask)
{
    struct Step {
        DWORD bit;
        void (MenuBase::*close)();
    };
    static const Step kOrder[] = {
        {USERDATA_TEL, &MenuBase::CloseTelData},
        {USERDATA_RESERVED, nullptr},
        {USERDATA_ADDRESS_INDEX, &MenuBase::CloseAddressIndex},
        {USERDATA_RECENT, &MenuBase::CloseRecentData},
        {USERDATA_ADMIN_HISTORY, &MenuBase::CloseAdminHistory},
        {USERDATA_ROAD_ADDRESS, &MenuBase::CloseRoadAddressData},
        {USERDATA_ROAD_ADDRESS_INDEX, &MenuBase::CloseRoadAddressIndex},
        {USERDATA_INPUT_HISTORY, &MenuBase::CloseInputHistory},
    };
    for (const Step& step : kOrder)
        if ((mask & step.bit) && step.close)
            (this->*step.close)();
    if (g_Modules.TrafficMode() == kUserDataTrafficNoService)
        return;
    if (mask & USERDATA_TPEG_POI)
        CloseTpegPoiData();
    if (mask & USERDATA_USER_TPEG_POI)
        CloseUserTpegPoi();
    if (mask & USERDATA_OIL_PRICE)
        CloseOilPriceData();
}

void MenuBase::OpenTelData() { OpenRow(Row(USERDATA_TEL)); }
void MenuBase::OpenAddressIndex() { OpenRow(Row(USERDATA_ADDRESS_INDEX)); }
void MenuBase::OpenRecentData() { OpenRow(Row(USERDATA_RECENT)); }
void MenuBase::OpenAdminHistory() { OpenRow(Row(USERDATA_ADMIN_HISTORY)); }
void MenuBase::OpenInputHistory() { OpenRow(Row(USERDATA_INPUT_HISTORY)); }
void MenuBase::OpenRoadAddressData() { OpenRow(Row(USERDATA_ROAD_ADDRESS)); }
void MenuBase::OpenRoadAddressIndex() { OpenRow(Row(USERDATA_ROAD_ADDRESS_INDEX)); }
void MenuBase::OpenUserTpegPoi()
{
    if (!TrafficOff())
        OpenRow(Row(USERDATA_USER_TPEG_POI));
}
void MenuBase::OpenAddressData() { OpenRow(Row(0)); }

void MenuBase::OpenTpegPoiData()
{
    OpenTrafficFile(&CModules::m_hTpegPoiDb, 20,
                    [](ISearch& s, const char16_t* path) { return s.OpenTpegPoiDb(path, g_Modules.m_bTpegOpen); });
}

void MenuBase::OpenOilPriceData()
{
    if (!OilOnMap())
        return;
    OpenTrafficFile(&CModules::m_hOilPriceDb, 21, [](ISearch& s, const char16_t* path) { return s.OpenOilPriceDb(path, 0); });
}

void MenuBase::CloseTelData() { CloseRow(Row(USERDATA_TEL)); }
void MenuBase::CloseAroundSearchData() { CloseRow(Row(USERDATA_AROUND)); }
void MenuBase::CloseAddressIndex() { CloseRow(Row(USERDATA_ADDRESS_INDEX)); }
void MenuBase::CloseRecentData() { CloseRow(Row(USERDATA_RECENT)); }
void MenuBase::CloseAdminHistory() { CloseRow(Row(USERDATA_ADMIN_HISTORY)); }
void MenuBase::CloseInputHistory() { CloseRow(Row(USERDATA_INPUT_HISTORY)); }
void MenuBase::CloseRoadAddressData() { CloseRow(Row(USERDATA_ROAD_ADDRESS)); }
void MenuBase::CloseRoadAddressIndex() { CloseRow(Row(USERDATA_ROAD_ADDRESS_INDEX)); }
void MenuBase::CloseTpegPoiData() { CloseUserDataHandle(&CModules::m_hTpegPoiDb, &ISearch::CloseTpegPoiDb); }
void MenuBase::CloseUserTpegPoi() { CloseRow(Row(USERDATA_USER_TPEG_POI)); }
void MenuBase::CloseOilPriceData() { CloseUserDataHandle(&CModules::m_hOilPriceDb, &ISearch::CloseOilPriceDb); }
void MenuBase::CloseAddressData() { CloseRow(Row(0)); }

int MenuBase::HasUserAroundCategory(DWORD code) { return Has(kUserList, code); }
int MenuBase::AddUserAroundCategory(DWORD code) { return Add(*this, kUserList, code); }
int MenuBase::RemoveUserAroundCategory(DWORD code) { return Remove(kUserList, code); }
void MenuBase::CompactUserAroundCategories() { Compact(kUserList); }
int MenuBase::HasAroundCategory(DWORD code) { return Has(kAroundTabList, code); }
int MenuBase::AddAroundCategory(DWORD code) { return Add(*this, kAroundTabList, code); }
int MenuBase::RemoveAroundCategory(DWORD code) { return Remove(kAroundTabList, code); }
void MenuBase::CompactAroundCategories() { Compact(kAroundTabList); }
int MenuBase::HasOnRouteCategory(DWORD code) { return Has(kOnRouteTabList, code); }
int MenuBase::AddOnRouteCategory(DWORD code) { return Add(*this, kOnRouteTabList, code); }
int MenuBase::RemoveOnRouteCategory(DWORD code) { return Remove(kOnRouteTabList, code); }
void MenuBase::CompactOnRouteCategories() { Compact(kOnRouteTabList); }
