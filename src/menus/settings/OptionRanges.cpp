#include "menus/settings/OptionRanges.h"

#include "base/DebugLog.h"
#include "menus/settings/CMenuOptionDisplay.h"
#include "menus/settings/CMenuOptionEtc.h"
#include "menus/settings/CMenuOptionGuide.h"
#include "menus/settings/CMenuOptionRoute.h"
#include "menus/settings/MenuOptionBase2.h"

#include <algorithm>
#include <memory>

OptionRange& OptionRangeTable::RowOf(const char16_t* label, const BYTE* field)
{
    const auto offset = static_cast<DWORD>(field - g_Profile.Image());
    for (OptionRange& row : m_rows)
        if (row.fileOffset == offset)
            return row;
    m_rows.push_back(OptionRange{label, offset, {}});
    return m_rows.back();
}

void OptionRangeTable::Add(const char16_t* label, const BYTE* field, std::initializer_list<OptionChoice> choices)
{
    OptionRange& row = RowOf(label, field);
    for (const OptionChoice& c : choices)
        if (std::find(row.values.begin(), row.values.end(), static_cast<BYTE>(c.value)) == row.values.end())
            row.values.push_back(static_cast<BYTE>(c.value));
}

void OptionRangeTable::Keep(const BYTE* field, std::initializer_list<BYTE> values)
{
    OptionRange& row = RowOf(u"", field);
    for (BYTE v : values)
        if (std::find(row.values.begin(), row.values.end(), v) == row.values.end())
            row.values.push_back(v);
}

const std::vector<OptionRange>& OptionRanges()
{
    static const std::vector<OptionRange> rows = [] {
        OptionRangeTable table;
        CMenuOptionDisplay::AddOptionRanges(table);
        CMenuOptionGuide::AddOptionRanges(table);
        CMenuOptionRoute::AddOptionRanges(table);
        CMenuOptionEtc::AddOptionRanges(table);
        return table.Rows();
    }();
    return rows;
}

int RepairOptionBytes(CProfile& profile)
{
    const auto defaults = std::make_unique<CProfile>();
    int repaired = 0;
    CProfile::Guard guard(profile);
    for (const OptionRange& row : OptionRanges()) {
        BYTE& stored = profile.FileByte(row.fileOffset);
        if (std::find(row.values.begin(), row.values.end(), stored) != row.values.end())
            continue;
        const BYTE value = defaults->FileByte(row.fileOffset);
        DebugLog(u"[profile] %s (byte %u) holds %u, no choice of its item: %u taken\n", row.label,
                 static_cast<unsigned>(row.fileOffset), static_cast<unsigned>(stored), static_cast<unsigned>(value));
        stored = value;
        ++repaired;
    }
    return repaired;
}
