#pragma once
// The map scene "MapMenu" on the stage for the map-screen tests, from one of two files: a uniform
// scene in which every group 0..30 holds objects 0..61 (so every index a step names exists and
// records its visibility, enable, check, select, frame, text and rectangle), or the basic6.mug the
// build compiles from ui/. Read-back helpers give the state of an object or group.

#include "support/BuildPaths.h"
#include "fakes/FakeEngineSet.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/Text.h"

#include <filesystem>
#include <string>
#include <vector>

enum class MapSceneSource { Uniform, Basic6 };

inline const char* MapSceneName(MapSceneSource s) { return s == MapSceneSource::Uniform ? "uniform" : "basic6"; }

class MapSceneOnStage {
public:
    static constexpr int kGroups = 31;
    static constexpr int kObjects = 62;

    explicit MapSceneOnStage(MapSceneSource source)
    {
        if (source == MapSceneSource::Uniform) {
            MugFileDesc desc;
            desc.scenes.push_back(UniformScene(u"MapMenu", kGroups, kObjects));
            desc.scenes.push_back(UniformScene(u"MENU_COMMON_CONTROL", 7, 30));
            m_loaded = g_MugStage.LoadMug(m_file.Open(desc)) == 1;
        } else {
            mFile* file = m_file.OpenExisting(std::string(NAV_BINARY_DIR) + "/bin/basic6.mug");
            m_loaded = file && g_MugStage.LoadMug(file) == 1;
        }
        g_MugStage.SetOwner(&m_owner);
    }
    ~MapSceneOnStage()
    {
        g_MugStage.ReleaseAll();
        g_MugStage.SetOwner(nullptr);
    }
    bool Loaded() const { return m_loaded; }

    static MugObject* Object(int g, int o) { return g_MugStage.GetObject(u"MapMenu", g, o); }
    static bool Visible(int g, int o) { return g_MugStage.IsObjectVisible(u"MapMenu", g, o) != 0; }
    static bool GroupVisible(int g) { return g_MugStage.IsGroupVisible(u"MapMenu", g) != 0; }
    static bool Flag(int g, int o, DWORD flag)
    {
        MugObject* obj = Object(g, o);
        return obj && (obj->GetFlags() & flag) != 0;
    }
    static std::u16string Text(int g, int o)
    {
        char16_t text[256] = {};
        g_MugStage.GetObjectText(u"MapMenu", g, o, text, 256);
        return text;
    }
    static RECT Rect(int g, int o)
    {
        RECT r{};
        g_MugStage.GetObjectRect(u"MapMenu", g, o, &r);
        return r;
    }
    // Drawn: shown in a shown group, not masked (the stage draws no masked object), and larger than
    // a point.
    static bool Drawn(int g, int o)
    {
        const RECT r = Rect(g, o);
        return GroupVisible(g) && Visible(g, o) && !Flag(g, o, MUG_FLAG_MASKED) && r.right - r.left > 1 &&
               r.bottom - r.top > 1;
    }
    // The drawn objects of a group.
    static std::vector<int> DrawnObjects(int g)
    {
        std::vector<int> out;
        for (int o = 0; o < kObjects; ++o)
            if (Object(g, o) && Drawn(g, o))
                out.push_back(o);
        return out;
    }
    // Keeps the state of every group and object of "MapMenu" (after a set-up), and puts it back:
    // each test row starts from the same scene without loading the file again.
    void Capture()
    {
        m_kept.clear();
        for (int g = 0; g < kGroups; ++g) {
            m_groups[g] = GroupVisible(g);
            for (int o = 0; o < kObjects; ++o)
                if (MugObject* obj = Object(g, o))
                    m_kept.push_back({g, o, obj->GetFlags(), obj->GetImageIndex(), Text(g, o), Rect(g, o)});
        }
    }
    void Restore() const
    {
        g_MugStage.ShowScene(u"MapMenu");
        for (int g = 0; g < kGroups; ++g)
            g_MugStage.SetGroupVisible(u"MapMenu", g, m_groups[g]);
        for (const Kept& k : m_kept) {
            g_MugStage.SetObjectFlags(u"MapMenu", k.g, k.o, 0xFFFFFFFFu, k.flags);
            g_MugStage.SetObjectImageIndex(u"MapMenu", k.g, k.o, k.frame);
            g_MugStage.SetObjectText(u"MapMenu", k.g, k.o, k.text.c_str());
            g_MugStage.SetObjectRect(u"MapMenu", k.g, k.o, k.rect.left, k.rect.top, k.rect.right, k.rect.bottom);
        }
    }

    // Every state the steps set, of every group and object, as one text: for comparing before and
    // after a step that must leave the scene alone.
    static std::string Snapshot()
    {
        std::string out;
        for (int g = 0; g < kGroups; ++g) {
            out += "g" + std::to_string(g) + (GroupVisible(g) ? "+" : "-");
            for (int o = 0; o < kObjects; ++o)
                if (MugObject* obj = Object(g, o)) {
                    const RECT r = Rect(g, o);
                    out += " " + std::to_string(o) + ":" + std::to_string(obj->GetFlags()) + "/" +
                           std::to_string(obj->GetImageIndex()) + "/" + Utf16ToUtf8(Text(g, o).c_str()) + "/" +
                           std::to_string(r.left) + "," + std::to_string(r.top);
                }
            out += "\n";
        }
        return out;
    }

private:
    static MugSceneDesc UniformScene(const char16_t* name, int groups, int objects)
    {
        MugSceneDesc scene;
        scene.name = name;
        for (int g = 0; g < groups; ++g) {
            std::vector<MugObjectDesc> list;
            for (int o = 0; o < objects; ++o) {
                const WORD x = static_cast<WORD>(10 * (o % 60)), y = static_cast<WORD>(7 * g);
                list.push_back(MugImage(u"object", static_cast<BYTE>(o), x, y, static_cast<WORD>(x + 8),
                                        static_cast<WORD>(y + 6)));
            }
            scene.groups.push_back(MugGroupOf(u"group", static_cast<BYTE>(g), list));
        }
        return scene;
    }

    struct Kept {
        int g, o;
        DWORD flags;
        BYTE frame;
        std::u16string text;
        RECT rect;
    };
    MugTestFile m_file;
    FakeMugOwner m_owner;
    bool m_loaded = false;
    bool m_groups[kGroups] = {};
    std::vector<Kept> m_kept;
};
