// The theme screen's theme files and driver-course files: the *.bin files of the user-data
// folders "Theme" and "DriverCourse" (at most 30, sorted by their UTF-16 units), each opened
// through the search engine's theme handle to read its header or list its items.
#include "menus/search/CMenuSearchTheme.h"

#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int kFileIcon = 100;
constexpr int kItemIcon = 1;
constexpr int kThemeFilesResultGroup = 8, kThemeFilesPlaceGroup = 10;
constexpr int kThemeFilesCellDetail = 4, kCellOpen = 5, kThemeFilesCellRoute = 10005;
// A file name is kept in a 50-unit field with its terminator: longer names are not listed.
constexpr std::size_t kFileNameUnits = PlaceRecord::NAME_UNITS - 1;
constexpr const char16_t* kVersionMessage = u"버젼이 맞지 않습니다.\nVelcadia를 통해\n변경 가능합니다.";

ISearch* ThemeFilesEngine() { return g_Modules.Search(); }

const char16_t* FolderOf(DWORD kind)
{
    if (kind == CMenuSearchTheme::kKindSharedThemes)
        return u"Theme";
    if (kind == CMenuSearchTheme::kKindDriverCourses)
        return u"DriverCourse";
    return nullptr;
}

} // namespace

int CMenuSearchTheme::CompareThemeFileNames(const char16_t* a, const char16_t* b)
{
    for (;; ++a, ++b) {
        const auto ua = static_cast<std::uint16_t>(*a), ub = static_cast<std::uint16_t>(*b);
        if (ua != ub)
            return ua < ub ? -1 : 1;
        if (ua == 0)
            return 0;
    }
}

std::u16string CMenuSearchTheme::DisplayedFileName(const std::u16string& file)
{
    const std::size_t dot = file.rfind(u'.');
    return dot == std::u16string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::u16string CMenuSearchTheme::FileDateText(const FILETIME& time)
{
    SYSTEMTIME st{};
    FileTimeToSystemTime(&time, &st);
    char16_t text[PlaceRecord::ADDR_UNITS] = {};
    u16snprintf(text, std::size(text), u"[%d년 %d월 %d일 생성]", st.wYear, st.wMonth, st.wDay);
    return text;
}

std::u16string CMenuSearchTheme::ThemeFilePath(const std::u16string& name) const
{
    const char16_t* folder = FolderOf(m_dwSearchKind);
    if (!folder)
        return u"";
    char16_t path[260] = {};
    u16snprintf(path, std::size(path), u"%s\\%s\\%s", g_Profile.UserDataFolder(), folder, name.c_str());
    return path;
}

int CMenuSearchTheme::ListThemeFiles()
{
    m_aFiles.clear();
    m_aResults.clear();
    m_nResultTop = 0;
    const char16_t* folder = FolderOf(m_dwSearchKind);
    if (folder) {
        char16_t pattern[260] = {};
        u16snprintf(pattern, std::size(pattern), u"%s\\%s\\*.bin", g_Profile.UserDataFolder(), folder);
        WIN32_FIND_DATA data{};
        HANDLE find = FindFirstFile(pattern, &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    continue;
                const std::size_t units = u16len(data.cFileName);
                if (units > kFileNameUnits) {
                    DebugLog(u"{MenuSearchTheme} file name too long, not listed: %s\n", data.cFileName);
                    continue;
                }
                m_aFiles.push_back({data.cFileName, FileDateText(data.ftLastWriteTime), data.ftLastWriteTime});
            } while (m_aFiles.size() < static_cast<std::size_t>(kMaxFiles) && FindNextFile(find, &data));
            FindClose(find);
        }
    }
    std::sort(m_aFiles.begin(), m_aFiles.end(), [](const ThemeFile& a, const ThemeFile& b) {
        return CompareThemeFileNames(a.name.c_str(), b.name.c_str()) < 0;
    });
    for (const ThemeFile& f : m_aFiles) {
        // The entry has the layout of a place: the file name at 8, the date at 108, the time at 220.
        PlaceRecord entry{};
        u16cpy(entry.szName, PlaceRecord::NAME_UNITS, f.name.c_str());
        u16cpy(entry.szAddr, PlaceRecord::ADDR_UNITS, f.date.c_str());
        entry.dwCategory = f.created.dwHighDateTime;
        entry.dwFlags = f.created.dwLowDateTime;
        entry.byPlainPoint = 0;
        m_aResults.push_back(entry);
        DebugLog(u"{MenuSearchTheme} file %s %s\n", f.name.c_str(), f.date.c_str());
    }
    m_dwResultCount = static_cast<DWORD>(m_aFiles.size());
    return static_cast<int>(m_dwResultCount);
}

void CMenuSearchTheme::FillFileRows()
{
    const int rows = std::min(kResultRows, static_cast<int>(m_aResults.size()) - m_nResultTop);
    int written = 0;
    for (int i = 0; i < rows; ++i) {
        const PlaceRecord& entry = m_aResults[static_cast<std::size_t>(m_nResultTop + i)];
        MugListRowDesc desc;
        desc.textCount = 2;
        desc.group = kThemeFilesResultGroup;
        u16cpy(desc.scene, std::size(desc.scene), m_szScene);
        desc.imageColumnCount = 1;
        desc.columnImage[0] = kFileIcon;
        desc.columnImageIsIcon[0] = 1;
        const char16_t* texts[2] = {entry.szName, entry.szAddr};
        MugListRowRecord record;
        record.row = i;
        record.buttonsShown = 1;
        record.buttons[1] = kCellOpen;
        record.buttons[3] = m_dwSearchKind == kKindDriverCourses ? kThemeFilesCellRoute : 0;
        SetListRow(&desc, texts, &record, 0);
        ++written;
    }
    ClearListRows(m_szScene, kThemeFilesResultGroup, written);
}

bool CMenuSearchTheme::OpenThemeFile(int row)
{
    std::memset(m_szFilePath, 0, sizeof m_szFilePath);
    if (row < 0 || row >= static_cast<int>(m_aResults.size()))
        return false;
    const std::u16string path = ThemeFilePath(m_aResults[static_cast<std::size_t>(row)].szName);
    u16cpy(m_szFilePath, std::size(m_szFilePath), path.c_str());
    if (!g_Modules.OpenThemeSearch(m_szFilePath)) {
        ShowMessage(5, 0, 3, 0, kVersionMessage, 0);
        return false;
    }
    if (ISearch* s = ThemeFilesEngine())
        s->ThemeReadHeader(g_Modules.m_hThemeDb, &m_ThemeDetail);
    return true;
}

bool CMenuSearchTheme::OpenSelectedFile()
{
    m_aPlaces.clear();
    m_nPlaceTop = 0;
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_aResults.size()))
        return false;
    const PlaceRecord entry = m_aResults[static_cast<std::size_t>(m_nSelected)];
    const std::u16string path = ThemeFilePath(entry.szName);
    u16cpy(m_szFilePath, std::size(m_szFilePath), path.c_str());
    if (!g_Modules.OpenThemeSearch(m_szFilePath)) {
        ShowMessage(5, 0, 3, 0, kVersionMessage, 0);
        return false;
    }
    ISearch* s = ThemeFilesEngine();
    if (!s || !g_Modules.m_hThemeDb) {
        std::memset(m_szFilePath, 0, sizeof m_szFilePath);
        return true;
    }
    const DWORD theme = g_Modules.m_hThemeDb;
    s->ThemeReset(theme);
    s->PoiCancelSearch(g_Modules.m_hPoiDb);
    s->ThemeSetPath(theme, u"");
    m_dwResultCount = static_cast<DWORD>(std::max(0, s->ThemeGetItemCount(theme)));
    s->ThemeMoveFirst(theme);
    if (m_dwResultCount == 0)
        return true;
    const std::u16string title = DisplayedFileName(entry.szName);
    FillThemeItemList(title.c_str(), entry.szAddr);
    return true;
}

void CMenuSearchTheme::FillThemeItemList(const char16_t* title, const char16_t* subtitle)
{
    u16cpy(m_szDetailTitle, std::size(m_szDetailTitle), title ? title : u"");
    u16cpy(m_szDetailSubtitle, std::size(m_szDetailSubtitle), subtitle ? subtitle : u"");
    m_dwDetailKind = 10;
    m_dwDetailIcon = kFileIcon;
    FillThemeItemRows();
}

void CMenuSearchTheme::FillThemeItemRows()
{
    ISearch* s = ThemeFilesEngine();
    m_aPlaces.clear();
    const int rows = std::min(kPlaceRows, static_cast<int>(m_dwResultCount) - m_nPlaceTop);
    for (int i = 0; s && i < rows; ++i) {
        ThemeItemRecord item{};
        const int got = s->ThemeGetRecord(g_Modules.m_hThemeDb, &item);
        if (got) {
            PlaceRecord place{};
            // The item's name has 64 units; the place keeps 49 and its terminator.
            u16ncpy(place.szName, PlaceRecord::NAME_UNITS, item.szName, ThemeItemRecord::NAME_UNITS);
            place.lon = item.lon;
            place.lat = item.lat;
            place.dwAddrCode = item.wAdminCode;
            char16_t address[64] = {};
            g_Modules.GetAddressOfPos(LonLat{item.lon, item.lat}, address, std::size(address));
            u16snprintf(place.szAddr, PlaceRecord::ADDR_UNITS, u"[%s]", address);
            place.dwDetailIndex = static_cast<DWORD>(m_nPlaceTop + i);
            m_aPlaces.push_back(place);
        }
        if (!s->ThemeMoveNext(g_Modules.m_hThemeDb))
            break;
    }
    FillPlaceRows();
}

void CMenuSearchTheme::ClearDetailRecord()
{
    delete[] m_ThemeDetail.pText;
    m_ThemeDetail = ThemeDetailRecord{};
}
