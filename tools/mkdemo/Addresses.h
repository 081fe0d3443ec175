#pragma once
// The address data of both schemes (Addresses.cpp): Korea.gad's "ALVL" beside its "ADMN", Korea.gadn
// and the number index files of the Address folder.

#include <cstdint>
#include <map>
#include <vector>

#include "City.h"
#include "DemoOutput.h"
#include "DemoSearchRecords.h"

struct AddressData {
    std::vector<DemoAddressItem> lotItems;   // "ALVL" of Korea.gad
    std::vector<DemoAddressItem> roadItems;  // "RLVL" of Korea.gadn
    // The number index files by their number (the province's place in the province table).
    std::map<std::uint32_t, std::vector<DemoAddressNumber>> lotNumbers;
    std::map<std::uint32_t, std::vector<DemoAddressNumber>> roadNumbers;
};

// scaled: the places mkdemo --scale adds; their district and town codes become lot-scheme items
// after the demo's.
AddressData MakeAddresses(const City& c, const std::vector<DemoPoi>& scaled = {});
// Korea.gad, Korea.gadn, Address\Lot<nn>.idx and Address\Road<nn>.idx.
// Korea.gax indexes the lot-scheme levels of Korea.gad.
NamedFiles AddressFiles(const City& c, const std::vector<DemoPoi>& scaled = {});
