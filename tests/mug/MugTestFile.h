#pragma once
// Test fixtures for the toolkit: writes a described basic6.mug into a temporary folder and opens
// it the way the program does, plus short builders for objects and groups.

#include <fstream>
#include <string>
#include <vector>

#include "base/mFile.h"
#include "mug/IMugOwner.h"
#include "mug/MugDesc.h"
#include "mug/MugWriter.h"
#include "platform/Text.h"
#include "support/TempDir.h"

class MugTestFile {
public:
    ~MugTestFile() { Close(); }

    // Writes the bytes as basic6.mug and opens it read-only; null on failure.
    mFile* OpenBytes(const std::vector<std::uint8_t>& bytes)
    {
        Close();
        const auto path = m_dir / "basic6.mug";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        m_file = mFile::Open(Utf8ToUtf16(path.string()).c_str(), MFILE_READONLY);
        return m_file;
    }
    mFile* Open(const MugFileDesc& desc) { return OpenBytes(MugWriter::Build(desc)); }
    // Opens a file that exists (the build's basic6.mug) read-only where it lies; null on failure.
    // The built file is some 200 MB: a copy of it for each test was most of those tests' time.
    mFile* OpenExisting(const std::string& path)
    {
        Close();
        m_file = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
        return m_file;
    }
    void Close()
    {
        if (m_file)
            mFile::Close(m_file);
        m_file = nullptr;
    }

private:
    TempDir m_dir;
    mFile* m_file = nullptr;
};

inline MugObjectDesc MugButton(const char16_t* name, BYTE number, WORD l, WORD t, WORD r, WORD b)
{
    MugObjectDesc d;
    d.type = 1;
    d.name = name;
    d.number = number;
    d.left = l;
    d.top = t;
    d.right = r;
    d.bottom = b;
    return d;
}

inline MugObjectDesc MugImage(const char16_t* name, BYTE number, WORD l, WORD t, WORD r, WORD b)
{
    MugObjectDesc d = MugButton(name, number, l, t, r, b);
    d.type = 0;
    d.frameWidth = static_cast<WORD>(r - l);
    d.frameHeight = static_cast<WORD>(b - t);
    return d;
}

inline MugGroupDesc MugGroupOf(const char16_t* name, BYTE number, std::vector<MugObjectDesc> objects, BYTE kind = 0)
{
    MugGroupDesc g;
    g.name = name;
    g.number = number;
    g.kind = kind;
    g.objects = std::move(objects);
    return g;
}

// A scene of groups 0..lastGroup, each with image objects 0..objects-1 of one pixel at the origin:
// the map and overlay scenes of tests whose code only shows, hides and reads objects by number.
inline MugSceneDesc MugGridScene(const char16_t* name, BYTE lastGroup, BYTE objects)
{
    MugSceneDesc scene;
    scene.name = name;
    for (BYTE g = 0; g <= lastGroup; ++g) {
        std::vector<MugObjectDesc> row;
        for (BYTE o = 0; o < objects; ++o)
            row.push_back(MugImage(u"o", o, 0, 0, 1, 1));
        scene.groups.push_back(MugGroupOf(u"g", g, std::move(row)));
    }
    return scene;
}

// An owner window stand-in with a settable screen state and popup flags.
class FakeMugOwner : public IMugOwner {
public:
    HWND GetMugWindow() override { return hwnd; }
    int GetScreenState() override { return screenState; }
    BOOL IsWaitPopupVisible() override { return 0; }
    BOOL IsMsgBoxVisible() override { return 0; }

    HWND hwnd = nullptr;
    int screenState = 2;
};
