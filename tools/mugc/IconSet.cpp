#include "IconSet.h"

#include <fstream>
#include <map>
#include <string>

namespace {

// Lines of the list read:  "name": e8b6,
std::map<std::string, char32_t> Load(std::string* error)
{
    std::map<std::string, char32_t> names;
    std::ifstream in(NAV_ICON_NAMES);
    if (!in) {
        if (error)
            *error = std::string("cannot read the icon names ") + NAV_ICON_NAMES;
        return names;
    }
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t open = line.find('"');
        const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        const std::size_t colon = close == std::string::npos ? close : line.find(':', close);
        if (colon == std::string::npos)
            continue;
        const unsigned long code = std::strtoul(line.c_str() + colon + 1, nullptr, 16);
        if (code != 0)
            names.emplace(line.substr(open + 1, close - open - 1), static_cast<char32_t>(code));
    }
    return names;
}

} // namespace

char32_t IconSet::Find(const std::string& name, std::string* error)
{
    static std::string loadError;
    static const std::map<std::string, char32_t> names = Load(&loadError);
    if (names.empty()) {
        if (error)
            *error = loadError;
        return 0;
    }
    const auto it = names.find(name);
    if (it == names.end()) {
        if (error)
            *error = "no icon named " + name;
        return 0;
    }
    return it->second;
}
