#pragma once
// The table of registered message names shared by the processes of one user: the text file
// "messages" of the runtime folder, one name a line:
//   <number: 4 hex digits, C000..FFFF> <space> <name: UTF-16 units, 4 hex digits each, at least one>
// Any process may have written it (or anything else may lie there), so it is parsed strictly: a
// line that is not exactly that, names a unit 0, repeats a number already given to another name
// or repeats a name already listed is skipped with its reason. No number is ever handed out twice.

#include "platform/Types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class IpcMessageNames {
public:
    struct Entry {
        UINT number = 0;
        std::u16string name;
    };
    // Called for each skipped line with its number (from 1) and the reason.
    using BadLine = std::function<void(std::size_t line, const char* reason)>;

    static std::vector<Entry> Parse(std::string_view text, const BadLine& bad);
    // The number of the name (ASCII letters compared without case), 0 when it is not listed.
    static UINT Find(const std::vector<Entry>& entries, const std::u16string& name);
    // The lowest number from 0xC000 that no entry has, 0 when all are taken.
    static UINT FirstFree(const std::vector<Entry>& entries);
    // The line for a new entry, with its newline.
    static std::string Line(UINT number, const std::u16string& name);
};
