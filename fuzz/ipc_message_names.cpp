// The registered message-name table ("messages" of the runtime folder), which any process of the
// user may have written: the parser must skip bad lines, never accept a number twice and always
// leave FirstFree a number nobody has.
#include "platform/IpcMessageNames.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = IpcMessageNames::Parse(text, nullptr);
    std::set<UINT> numbers;
    for (const auto& e : entries) {
        if (e.number < 0xC000 || e.number > 0xFFFF || e.name.empty() || !numbers.insert(e.number).second)
            __builtin_trap();
        if (IpcMessageNames::Find(entries, e.name) != e.number)
            __builtin_trap();
    }
    const UINT free = IpcMessageNames::FirstFree(entries);
    if (free != 0 && numbers.count(free))
        __builtin_trap();
    // What is written back for an entry parses to the same entry.
    if (!entries.empty()) {
        const auto again = IpcMessageNames::Parse(IpcMessageNames::Line(entries[0].number, entries[0].name), nullptr);
        if (again.size() != 1 || again[0].number != entries[0].number || again[0].name != entries[0].name)
            __builtin_trap();
    }
    return 0;
}
