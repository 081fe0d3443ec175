#include "menus/search/AddressProvinces.h"

#include "base/SortRecords.h"
#include "modules/ISearch.h"

std::vector<AdminLevelRecord> ReadProvinces(ISearch* search, DWORD db)
{
    if (!search || !search->AddrGoRoot(db))
        return {};
    search->AddrEnterByIndex(db, 0);
    search->AddrSetInitialFilter(db, 0);
    const int n = static_cast<int>(search->AddrGetLevelCount(db) & 0xFFFF);
    std::vector<AdminLevelRecord> records(static_cast<std::size_t>(n));
    search->AddrMoveFirst(db);
    for (AdminLevelRecord& r : records) {
        r.byArea = 1;
        search->AddrReadItem(db, &r);
        search->AddrMoveNext(db);
    }
    SortRecordsByKey(records.data(), n);
    return records;
}
