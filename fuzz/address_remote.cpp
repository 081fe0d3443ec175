// Feeds arbitrary text to the address search's remote-controller operations: SetRemoteInputText
// with any claimed length (the buffer always holds at least that many characters, as a caller's
// does) and FindRemoteItem with any text and request code at any step, over a remote table made of
// the input.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "menus/search/CMenuSearchAddr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CMenuSearchAddr* menu = new CMenuSearchAddr;
    if (size < 4)
        return 0;
    const int length = static_cast<int>(static_cast<std::int8_t>(data[0])) + 64;
    const DWORD request = data[1] & 1 ? CMenuSearchAddr::ADDR_REMOTE_SELECT : data[1];
    menu->m_nStep = data[2] % 12;
    menu->m_nScheme = data[3] & 1;
    menu->m_bRoadList = data[3] >> 1 & 1;
    std::u16string text;
    for (std::size_t i = 4; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    std::u16string buffer = text;
    buffer.resize(std::max<std::size_t>(buffer.size(), 200), u'가');
    menu->SetRemoteInputText(buffer.c_str(), length);
    menu->m_Remote.clear();
    for (std::size_t i = 0; i < text.size() && menu->m_Remote.size() < 8; i += 31) {
        AdminLevelRecord r{};
        const std::u16string part = text.substr(i, 31);
        std::memcpy(r.szName, part.data(), part.size() * sizeof(char16_t));
        menu->m_Remote.push_back(r);
    }
    menu->m_dwLevelCount = static_cast<DWORD>(data[2]);
    menu->FindRemoteItem(text.c_str(), request);
    menu->FindRemoteItem(nullptr, request);
    return 0;
}
