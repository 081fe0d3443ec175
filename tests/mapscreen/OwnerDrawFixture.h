#pragma once
// The scenes the owner-draw and text tests draw: "MapMenu" with groups 0..30 of 90 objects each
// and "MENU_COMMON_CONTROL" with groups 0..6 of 14 objects, every object a 40 x 20 image at its
// own place (object o of group g at x = 8 * o, y = 15 * g), loaded into g_MugStage with MapMenu as
// the main scene and the common scene as the overlay; and a reader of the recorded drawing calls
// that gives each drawn text with the engine state it was drawn in.

#include "fakes/FakeGraphics.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"

#include <string>
#include <vector>

inline MugFileDesc OwnerDrawScenes()
{
    auto scene = [](const char16_t* name, int groups, int objects) {
        MugSceneDesc s{name, 0, {}};
        for (int g = 0; g < groups; ++g) {
            std::vector<MugObjectDesc> list;
            for (int o = 0; o < objects; ++o)
                list.push_back(MugImage(u"o", static_cast<BYTE>(o), static_cast<WORD>(8 * o),
                                        static_cast<WORD>(15 * g), static_cast<WORD>(8 * o + 40),
                                        static_cast<WORD>(15 * g + 20)));
            s.groups.push_back(MugGroupOf(u"g", static_cast<BYTE>(g), list));
        }
        return s;
    };
    MugFileDesc desc;
    desc.scenes.push_back(scene(u"MapMenu", 31, 90));
    desc.scenes.push_back(scene(u"MENU_COMMON_CONTROL", 7, 14));
    desc.scenes.push_back(scene(u"MENU_MAIN", 1, 2));
    return desc;
}

// Loads the scenes into g_MugStage for the life of the object.
class OwnerDrawStage {
public:
    OwnerDrawStage()
    {
        m_ok = g_MugStage.LoadMug(m_file.Open(OwnerDrawScenes())) == 1 &&
               g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL") == 1 && g_MugStage.ShowScene(u"MapMenu") == 1;
    }
    ~OwnerDrawStage() { g_MugStage.ReleaseAll(); }
    bool ok() const { return m_ok; }

private:
    MugTestFile m_file;
    bool m_ok = false;
};

// Each DrawTextInRect of the calls as "colour/outline/size/back/flags/font text@l,t,r,b" with the
// text state set before it (colours in hex, flags in hex).
inline std::vector<std::string> DrawnTexts(const std::vector<std::string>& calls)
{
    std::string font = "?", color = "?", outline = "?", size = "?", back = "?";
    auto arg = [](const std::string& call) { return call.substr(call.find('(') + 1, call.size() - call.find('(') - 2); };
    auto hex = [](const std::string& v) {
        char text[16];
        std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(std::stoul(v, nullptr, 16)));
        return std::string(text);
    };
    std::vector<std::string> out;
    for (const std::string& c : calls) {
        if (c.rfind("SetFont(", 0) == 0)
            font = arg(c);
        else if (c.rfind("SetFontSize(", 0) == 0)
            size = arg(c);
        else if (c.rfind("SetTextColor(", 0) == 0)
            color = hex(arg(c));
        else if (c.rfind("SetTextOutlineColor(", 0) == 0)
            outline = hex(arg(c));
        else if (c.rfind("SetTextBackColor(", 0) == 0)
            back = hex(arg(c));
        else if (c.rfind("DrawTextInRect(", 0) == 0) {
            // text,l,t,r,b,flags: the text may hold commas, the last five fields do not.
            std::string a = arg(c);
            std::vector<std::string> tail;
            for (int i = 0; i < 5; ++i) {
                const auto comma = a.rfind(',');
                tail.insert(tail.begin(), a.substr(comma + 1));
                a.resize(comma);
            }
            out.push_back(color + "/" + outline + "/" + size + "/" + back + "/" + tail[4].substr(2) + "/" + font + " " +
                          a + "@" + tail[0] + "," + tail[1] + "," + tail[2] + "," + tail[3]);
        }
    }
    return out;
}
