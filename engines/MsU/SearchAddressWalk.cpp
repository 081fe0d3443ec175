// The address search of the stand-in: the walk and name search of each address handle, the number
// index of each index handle (AddressTree.h), and the apartments of an area.
#include "SearchEngine.h"

#include "DemoTables.h"
#include "base/DebugLog.h"

DWORD SearchEngine::OpenRoadAddressDb(const char16_t* path)
{
    std::lock_guard lock(m_lock);
    return OpenFile(path, "GADN", true);
}

AddressTree* SearchEngine::Tree(DWORD handle, bool road)
{
    Db* db = Get(handle, road ? "GADN" : "GAD1");
    // A file cut while open has no levels (DemoFile::Whole logs it once).
    if (!db || !db->file.Whole())
        return nullptr;
    if (!db->tree) {
        // The lot scheme's levels have an index beside them, Korea.gax for Korea.gad.
        AddressIndex index;
        const std::size_t dot = db->path.find_last_of(u'.');
        if (!road && dot != std::u16string::npos && db->path.find(u'\\', dot) == std::u16string::npos) {
            const std::u16string path = db->path.substr(0, dot) + u".gax";
            if (!index.Open(path.c_str(), db->file, "ALVL"))
                DebugLog(u"MsU: no usable index %s for the address levels (missing, damaged or of other data): they "
                         u"are scanned\n",
                         path.c_str());
        }
        db->tree = std::make_unique<AddressTree>(db->file, road ? "RLVL" : "ALVL", std::move(index));
    }
    return db->tree.get();
}

AddressNumbers* SearchEngine::Numbers(DWORD handle, bool road)
{
    Db* db = Get(handle, road ? "RIDX" : "AIDX");
    if (!db)
        return nullptr;
    if (!db->numbers)
        db->numbers = std::make_unique<AddressNumbers>(road ? 27u : 24u);
    return db->numbers.get();
}

// The index handle names the Address folder; file n is Lot<nn>.idx or Road<nn>.idx in it.
int SearchEngine::OpenNumbers(DWORD handle, bool road, DWORD file)
{
    std::lock_guard lock(m_lock);
    AddressNumbers* n = Numbers(handle, road);
    Db* db = Get(handle, road ? "RIDX" : "AIDX");
    return n && db ? n->Open(db->path.c_str(), file) : 0;
}

namespace {

// The 8-digit code of a ten-digit one: upper half x 1000 + lower half / 100.
DWORD AreaOf(DWORD tenDigit)
{
    return tenDigit / 100000 * 1000 + tenDigit % 100000 / 100;
}

// A code with zero parts at its end stands for everything under it.
bool InAdminArea(DWORD area, DWORD code)
{
    if (area % 1000 != 0)
        return code == area;
    if (area % 1000000 != 0)
        return code / 1000 == area / 1000;
    return code / 1000000 == area / 1000000;
}

} // namespace

int SearchEngine::PoiSearchCategoryInArea(DWORD db, DWORD category, DWORD areaCode)
{
    std::lock_guard lock(m_lock);
    const PagesReleased released{*this};
    if (!Get(db, "GPI1") || areaCode == 0)
        return 0;
    const PoiTable pois = Pois();
    std::vector<std::uint32_t> found;
    // A group or top (a "전체" row) takes the places of every category under it.
    const CategoryTree tree(PoiFile());
    const auto consider = [&](std::uint32_t i) {
        const DemoPoi p = pois[i];
        if (tree.Takes(category, p.category) && InAdminArea(areaCode, AreaOf(p.adminCode)))
            found.push_back(i);
        return true;
    };
    if (const PlaceIndex* index = Index()) {
        RecordSet places(static_cast<std::uint32_t>(pois.size()));
        index->AddCategory(category, places);
        tree.ForEachUnder(category, [&](std::uint32_t under) { index->AddCategory(under, places); });
        places.ForEach(consider);
    } else {
        for (std::uint32_t i = 0; i < pois.size(); ++i)
            consider(i);
    }
    return KeepSet(db, 0, found);
}
