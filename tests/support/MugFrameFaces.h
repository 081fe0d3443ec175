#pragma once
// The faces of a scene object's picture as a built file holds them: for each frame the commonest
// colour, read from the day file (basic6.mug) or the night one (basic6_night.mug, the same layout
// with the night palette's pixels). Header only: the programs that use it link the toolkit.

#include "support/BuildPaths.h"
#include "base/mFile.h"
#include "mug/MugBmp.h"
#include "mug/MugFormat.h"
#include "mug/MugImageObject.h"
#include "mug/MugResource.h"
#include "mug/MugStage.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// The contrast ratio of two colours by the WCAG 2 formula (1 to 21), as ui/DESIGN.md measures it.
inline double WcagContrast(COLORREF a, COLORREF b)
{
    const auto luminance = [](COLORREF c) {
        const auto linear = [](unsigned channel) {
            const double v = channel / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The built day file and night file.
inline std::string BuiltMugPath(bool night)
{
    return std::string(NAV_BINARY_DIR) + (night ? "/ui/basic6_night.mug" : "/bin/basic6.mug");
}

// The commonest of the colours added (the lowest of those as common); the key colour when none
// was. A picture holds long runs of one colour: a run is counted once it ends, so that the map is
// touched once a run, not once a pixel.
class ColourCount {
public:
    void Add(COLORREF c)
    {
        if (m_run && c != m_last)
            Flush();
        m_last = c;
        ++m_run;
    }
    COLORREF Commonest()
    {
        Flush();
        if (m_counts.empty())
            return MUG_KEY_COLOR;
        return std::max_element(m_counts.begin(), m_counts.end(), [](auto& a, auto& b) {
                   return a.second < b.second;
               })->first;
    }
    bool Empty() const { return m_run == 0 && m_counts.empty(); }

private:
    void Flush()
    {
        if (m_run)
            m_counts[m_last] += m_run;
        m_run = 0;
    }
    std::map<COLORREF, long> m_counts;
    COLORREF m_last = 0;
    long m_run = 0;
};

// The commonest colour of each frame of the object's own picture, else of the named picture (a
// strip of the file's resources) it shows, read from file at the places stage (loaded from a file
// of the same layout) gives; with a part (in the frame's own coordinates), of that part of each
// frame alone (the ground under a text another object writes over it). Empty when the object shows
// no picture.
inline std::vector<COLORREF> MugFrameFaces(mFile* file, const MugStage& stage, MugImageObject* o,
                                           const RECT* part = nullptr)
{
    std::vector<COLORREF> faces;
    HBITMAP bitmap = nullptr;
    int frames = std::max<int>(1, o->GetFrameCount());
    if (o->GetDataSize()) {
        bitmap = MugBmp::Load(file, stage.GetObjectImageBase() + o->GetDataOffset(), o->GetDataSize());
    } else if (const MugResource* strip = o->GetResource()) {
        bitmap = MugBmp::Load(file, stage.GetResourceDataBase() + strip->dataOffset, strip->dataSize);
        frames = std::max<int>(1, strip->frameCount);
    }
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) {
        if (bitmap)
            DeleteObject(bitmap);
        return faces;
    }
    const int w = o->GetFrameWidth() ? o->GetFrameWidth() : bm.bmWidth / frames;
    const int h = std::abs(bm.bmHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const int left = part ? std::clamp<int>(part->left, 0, w) : 0, right = part ? std::clamp<int>(part->right, 0, w) : w;
    const int top = part ? std::clamp<int>(part->top, 0, h) : 0, bottom = part ? std::clamp<int>(part->bottom, 0, h) : h;
    for (int f = 0; f < frames; ++f) {
        ColourCount counts;
        for (int y = top; y < bottom; ++y)
            for (int x = f * w + left; x < f * w + right; ++x)
                if (const COLORREF c = GetPixel(dc, x, y); c != MUG_KEY_COLOR)
                    counts.Add(c);
        faces.push_back(counts.Commonest());
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return faces;
}

// A test over the built day file (parameter false) or night file (true), loaded into a stage of its
// own.
class BuiltMugTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        m_file = mFile::Open(Utf8ToUtf16(BuiltMugPath(GetParam())).c_str(), MFILE_READONLY);
        ASSERT_NE(m_file, nullptr);
        ASSERT_EQ(m_stage.LoadMug(m_file), 1);
    }
    void TearDown() override
    {
        m_stage.ReleaseAll();
        if (m_file)
            mFile::Close(m_file);
    }
    mFile* m_file = nullptr;
    MugStage m_stage;
};
