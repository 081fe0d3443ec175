#pragma once
// The two records the search screens hand to the search engine, and their set-up. Both stay
// inside the program (the engine is a library of ours), so their owned buffers are native
// pointers; the other fields keep their byte offsets. Owned buffers are allocated with
// std::malloc and freed with std::free on both sides.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// A search result or point record, filled by the search engine. Byte 13 is the kind byte; 255
// means empty.
struct SearchItemRecord {
    std::uint8_t bytes[108];
    void* owned[3];
};
static_assert(offsetof(SearchItemRecord, owned) == 108);

// A user point as the search engine returns it is an item record: id at 0, lon at 4, lat at 8,
// symbol at 12, name at 44, the memo, picture and third block as its three owned buffers.
using UserPointRecord = SearchItemRecord;

// A search request or place-information record: two texts, a block, numbers, limits and flags,
// and an owned 8192-byte result buffer.
struct SearchRequest {
    char16_t text0[64];          // +0
    char16_t text128[64];        // +128
    std::uint8_t block256[60];   // +256
    std::uint32_t field316;      // +316
    std::uint32_t field320;      // +320
    std::uint32_t field324;      // +324
    std::uint32_t field328;      // +328
    std::uint32_t field332;      // +332
    std::uint32_t limit336;      // +336, 0xFFFFFFFF = none
    std::uint8_t flag340;        // +340
    std::uint8_t flag341;        // +341
    std::uint8_t flag342;        // +342
    std::uint8_t reserved343[17]; // +343
    std::uint32_t limit360;      // +360, 0xFFFFFFFF = none
    std::uint8_t flag364;        // +364
    std::uint8_t flag365;        // +365
    std::uint8_t* buffer;        // +366, unaligned
};
static_assert(offsetof(SearchRequest, buffer) == 366);

#pragma pack(pop)

// The place information the main window keeps of a selected place is a request record: name at 0,
// address at 128, the third text (a five-character label, then a phone or number) at 256, three
// words at 316, the position {lon, lat} at 328, a word at 336, the no-photo byte at 340 and the
// photo caption buffer at 366.
using PlaceInfoRecord = SearchRequest;

constexpr std::uint8_t SEARCH_ITEM_EMPTY = 255;
constexpr std::size_t SEARCH_REQUEST_BUFFER_BYTES = 8192;

// The owned buffers of an item (index 0..2); the record is packed, so they are read and written
// byte-wise.
void* GetSearchItemBuffer(const SearchItemRecord* item, int index);
void SetSearchItemBuffer(SearchItemRecord* item, int index, void* buffer);

// Kind byte 255; bytes 0..12 and 14..43 and the three pointers 0.
void InitSearchItem(SearchItemRecord* item);
// Frees the three owned buffers and clears their pointers, bytes 0..25 and 34..43; kind byte 255.
void ClearSearchItem(SearchItemRecord* item);
// Everything 0, both limits none, a new 8192-byte buffer (not cleared).
void InitSearchRequest(SearchRequest* request);
// As InitSearchRequest but keeps the buffer, clearing its 8192 bytes when its first unit is not 0.
void ResetSearchRequest(SearchRequest* request);
// Frees the buffer and clears the pointer.
void FreeSearchRequest(SearchRequest* request);
