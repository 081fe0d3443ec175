// Objects written back as records: what a group of basic6.mug holds comes out byte for byte, and
// reads back the same; the scrolling text's parameters are those of its last preparation.
#include "mug/MugObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "base/ByteOrder.h"
#include "base/mFile.h"
#include "fakes/FakeGraphics.h"
#include "mug/MugButtonObject.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugPolygonObject.h"
#include "mug/MugReader.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "mug/TestBmp.h"
#include "platform/Text.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One group of an image, a button and a polygon with every field of their records set.
MugFileDesc SaveFixture()
{
    MugObjectDesc image = MugImage(u"icon_save", 0, 10, 20, 70, 50);
    image.text = u"저장";
    image.transparent = 0;
    image.opacity = 60;
    image.userValue[0] = 7;
    image.userValue[1] = 0x1234;
    image.userValue[2] = 9;
    image.behavior = 6;
    for (int i = 0; i < 32; ++i)
        image.stateTable[i] = static_cast<BYTE>(i * 3);
    image.fps = 4;
    image.mirrorable = 0;
    image.hitEdges = 5;
    image.hitMargin = 8;
    image.tag = 42;
    image.frameCount = 2;
    image.stateFrames[1] = 1;
    image.fileName = u"save";
    image.image = SolidBmp(120, 30, RGB(1, 2, 3));
    image.imageKind = 0;
    image.noMirror = 0;
    image.textOffsetX = 3;
    image.textOffsetY = 4;

    MugObjectDesc button = MugButton(u"btn_ok", 1, 100, 100, 180, 140);
    button.borderWidth = 3;
    button.borderColor = 0x112233;
    button.fillColor = 0x445566;
    button.filled = 1;
    button.behavior = 4;

    MugObjectDesc polygon = MugButton(u"area", 2, 5, 6, 40, 30);
    polygon.type = 3;
    polygon.points = {{5, 6}, {40, 6}, {40, 30}, {5, 30}};
    polygon.fillColor = 0x0000FF;

    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{u"MENU_MAIN", 0, {MugGroupOf(u"g0", 0, {image, button, polygon})}});
    return desc;
}

Bytes ReadHost(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Saves every object of the list into a new file and returns its bytes.
Bytes SaveAll(const std::vector<MugObject*>& objects, const std::filesystem::path& path)
{
    mFile* out = mFile::Create(Utf8ToUtf16(path.string()).c_str(), 0);
    if (!out)
        return {};
    for (MugObject* o : objects)
        EXPECT_EQ(o->SaveToMug(out), 1);
    mFile::Close(out);
    return ReadHost(path);
}

TEST(MugObjectSave, LoadSaveLoadRoundTrip)
{
    const Bytes original = MugWriter::Build(SaveFixture());
    ASSERT_FALSE(original.empty());
    MugTestFile file;
    FakeMugOwner owner;
    MugStage stage;
    stage.SetOwner(&owner);
    ASSERT_EQ(stage.LoadMug(file.OpenBytes(original)), 1);
    ASSERT_EQ(stage.ShowScene(u"MENU_MAIN"), 1);
    std::vector<MugObject*> loaded;
    for (int i = 0; i < 3; ++i)
        loaded.push_back(stage.GetObject(u"MENU_MAIN", 0, i));
    ASSERT_NE(loaded[2], nullptr);

    // The entries come out as the group holds them: after the scene's group name, number, header
    // and reserved bytes.
    TempDir dir;
    const Bytes saved = SaveAll(loaded, dir / "saved.bin");
    const std::size_t entries = GetLE32(original.data() + 68 + 62) + 60 + 1 + 11 + 300;
    ASSERT_LE(entries + saved.size(), original.size());
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), original.begin() + static_cast<long>(entries)));

    // Read back, the objects save the same bytes again and hold the same values.
    mFile* in = mFile::Open(Utf8ToUtf16((dir / "saved.bin").string()).c_str(), MFILE_READONLY);
    ASSERT_NE(in, nullptr);
    MugReader reader(in);
    std::vector<std::unique_ptr<MugObject>> again;
    for (int i = 0; i < 3; ++i) {
        const BYTE type = reader.U8();
        std::unique_ptr<MugObject> o;
        if (type == 0)
            o = std::make_unique<MugImageObject>();
        else if (type == 1)
            o = std::make_unique<MugButtonObject>();
        else if (type == 3)
            o = std::make_unique<MugPolygonObject>();
        ASSERT_NE(o, nullptr) << int(type);
        ASSERT_TRUE(o->LoadFromMug(reader));
        again.push_back(std::move(o));
    }
    mFile::Close(in);
    EXPECT_EQ(std::u16string(again[0]->GetName()), u"icon_save");
    EXPECT_EQ(std::u16string(again[0]->TextPtr()), u"저장");
    EXPECT_EQ(again[0]->GetUserValue(1), 0x1234);
    EXPECT_EQ(again[0]->GetTag(), 42);
    auto* image = dynamic_cast<MugImageObject*>(again[0].get());
    EXPECT_EQ(image->GetDataSize(), dynamic_cast<MugImageObject*>(loaded[0])->GetDataSize());
    EXPECT_EQ(image->GetTextOffsetY(), 4);
    EXPECT_EQ(dynamic_cast<MugPolygonObject*>(again[2].get())->GetPointCount(), 4);
    std::vector<MugObject*> raw;
    for (auto& o : again)
        raw.push_back(o.get());
    EXPECT_EQ(SaveAll(raw, dir / "again.bin"), saved);
    EXPECT_EQ(loaded[0]->SaveToMug(nullptr), 0);
}

TEST(MugObjectSave, MarqueeParamsAreThoseOfTheLastPreparation)
{
    FakeGraphics graphics;
    MugStage::SetDrawInterface(&graphics);
    MugImageObject o;
    o.SetRect(10, 10, 110, 40);
    o.SetTextOffsetX(6);
    o.SetText(u"서울특별시 중구 세종대로");
    o.PrepareMarquee(0, 2, 20, 0x123456, 0, 1, 3, 0x654321);
    DWORD params[8] = {};
    o.GetMarqueeParams(params);
    const DWORD expected[8] = {16, 10, 105, 40, 20, 3, 0x123456, 0x654321};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(params[i], expected[i]) << i;
    o.ReleaseMarqueeTextures();
    MugStage::SetDrawInterface(nullptr);
}

} // namespace
