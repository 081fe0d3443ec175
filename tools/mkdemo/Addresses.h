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

AddressData MakeAddresses(const City& c);
// Korea.gad, Korea.gadn, Address\Lot<nn>.idx and Address\Road<nn>.idx.
NamedFiles AddressFiles(const City& c);
