#include "base/SearchRecords.h"

#include <cstdlib>
#include <cstring>

void InitSearchItem(SearchItemRecord* item)
{
    std::memset(item->bytes, 0, 13);
    std::memset(item->bytes + 14, 0, 30);
    item->bytes[13] = SEARCH_ITEM_EMPTY;
    for (void*& p : item->owned)
        p = nullptr;
}

void ClearSearchItem(SearchItemRecord* item)
{
    for (void*& p : item->owned) {
        std::free(p);
        p = nullptr;
    }
    std::memset(item->bytes, 0, 26);
    std::memset(item->bytes + 34, 0, 10);
    item->bytes[13] = SEARCH_ITEM_EMPTY;
}

namespace {

void ClearFields(SearchRequest* request)
{
    std::uint8_t* keep = request->buffer;
    std::memset(static_cast<void*>(request), 0, sizeof *request);
    request->limit336 = 0xFFFFFFFFu;
    request->limit360 = 0xFFFFFFFFu;
    request->buffer = keep;
}

} // namespace

void InitSearchRequest(SearchRequest* request)
{
    request->buffer = nullptr;
    ClearFields(request);
    request->buffer = static_cast<std::uint8_t*>(std::malloc(SEARCH_REQUEST_BUFFER_BYTES));
}

void ResetSearchRequest(SearchRequest* request)
{
    ClearFields(request);
    std::uint8_t* buffer = request->buffer;
    if (buffer && (buffer[0] != 0 || buffer[1] != 0))
        std::memset(buffer, 0, SEARCH_REQUEST_BUFFER_BYTES);
}

void FreeSearchRequest(SearchRequest* request)
{
    std::free(request->buffer);
    request->buffer = nullptr;
}
