#pragma once
// The names of the Material Design icons (`icon=search`, `icon=zoom_in` in ui/) and their code
// points in the icon font, read once from the icon package's own list of names.

#include <string>

class IconSet {
public:
    // The code point of the icon; 0 for an unknown name (error then says why).
    static char32_t Find(const std::string& name, std::string* error);
};
