#include "platform/IpcFrame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<std::uint8_t> Frame(IpcFrame::Kind kind, std::vector<std::uint8_t> payload = {}) {
    IpcFrame f;
    f.kind = kind;
    f.message = 0x4A;
    f.wParam = 0x1122334455667788ull;
    f.lParam = -2;
    f.dwData = 0xCAFEF00Dull;
    f.payload = std::move(payload);
    return f.Encode();
}

void Poke32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(IpcFrame, EncodesTheDocumentedLayout) {
    const std::vector<std::uint8_t> b = Frame(IpcFrame::Kind::CopyData, {0xAB, 0xCD});
    ASSERT_EQ(b.size(), 42u);
    const std::uint8_t head[] = {'N', 'V', 'I', 'P', 1, 0, 2, 0, 0x4A, 0, 0, 0, 2, 0, 0, 0,
                                 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,
                                 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                 0x0D, 0xF0, 0xFE, 0xCA, 0, 0, 0, 0, 0xAB, 0xCD};
    EXPECT_EQ(0, std::memcmp(b.data(), head, sizeof head));
}

TEST(IpcFrame, DecodesWhatItEncodes) {
    for (IpcFrame::Kind kind : {IpcFrame::Kind::Post, IpcFrame::Kind::CopyData, IpcFrame::Kind::Result,
                                IpcFrame::Kind::Window}) {
        std::vector<std::uint8_t> payload;
        if (kind == IpcFrame::Kind::CopyData) payload.assign(IpcFrame::kMaxPayload, 0x5A);
        if (kind == IpcFrame::Kind::Window) payload = IpcFrame::EncodeWindowInfo(u"Cls", u"길안내");
        const std::vector<std::uint8_t> b = Frame(kind, payload);
        IpcFrame out;
        ASSERT_EQ(IpcFrame::Decode(b.data(), b.size(), out), IpcFrame::Status::Ok) << int(kind);
        EXPECT_EQ(out.kind, kind);
        EXPECT_EQ(out.message, 0x4Au);
        EXPECT_EQ(out.wParam, 0x1122334455667788ull);
        EXPECT_EQ(out.lParam, -2);
        EXPECT_EQ(out.dwData, 0xCAFEF00Dull);
        EXPECT_EQ(out.payload, payload);
    }
}

TEST(IpcFrame, RefusesBadFrames) {
    using S = IpcFrame::Status;
    const std::vector<std::uint8_t> good = Frame(IpcFrame::Kind::CopyData, {1, 2, 3, 4});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        S expected;
    };
    auto with = [&](auto edit) {
        std::vector<std::uint8_t> b = good;
        edit(b);
        return b;
    };
    const Case cases[] = {
        {"empty", {}, S::Short},
        {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 39), S::Short},
        {"payload cut", std::vector<std::uint8_t>(good.begin(), good.end() - 1), S::Short},
        {"announces more than sent", with([](auto& b) { Poke32(b, 12, 1000); }), S::Short},
        {"announces less than sent", with([](auto& b) { Poke32(b, 12, 3); }), S::LengthMismatch},
        {"trailing garbage", with([](auto& b) { b.push_back(0); }), S::LengthMismatch},
        {"garbage", std::vector<std::uint8_t>(64, 0xFF), S::BadMagic},
        {"magic", with([](auto& b) { b[0] = 'X'; }), S::BadMagic},
        {"version", with([](auto& b) { b[4] = 2; }), S::BadVersion},
        {"kind zero", with([](auto& b) { b[6] = 0; }), S::BadKind},
        {"kind unknown", with([](auto& b) { b[6] = 9; }), S::BadKind},
        {"over the cap", with([](auto& b) { Poke32(b, 12, IpcFrame::kMaxPayload + 1); }), S::TooLarge},
        {"huge length", with([](auto& b) { Poke32(b, 12, 0xFFFFFFFF); }), S::TooLarge},
        {"post with payload", with([](auto& b) { b[6] = 1; }), S::TooLarge},
        {"result with payload", with([](auto& b) { b[6] = 3; }), S::TooLarge},
    };
    for (const Case& c : cases) {
        IpcFrame out;
        out.message = 77;
        EXPECT_EQ(IpcFrame::Decode(c.bytes.data(), c.bytes.size(), out), c.expected) << c.what;
        EXPECT_EQ(out.message, 77u) << c.what << ": a refused frame leaves the output alone";
    }
    IpcFrame out;
    EXPECT_EQ(IpcFrame::Decode(nullptr, 100, out), S::Short);
}

TEST(IpcFrame, WindowInfo) {
    std::u16string cls, title;
    ASSERT_TRUE(IpcFrame::DecodeWindowInfo(IpcFrame::EncodeWindowInfo(u"_DEBUG_CONSOLE_CLASS", u"디버그 창"),
                                           cls, title));
    EXPECT_EQ(cls, u"_DEBUG_CONSOLE_CLASS");
    EXPECT_EQ(title, u"디버그 창");
    ASSERT_TRUE(IpcFrame::DecodeWindowInfo(IpcFrame::EncodeWindowInfo(u"", u""), cls, title));
    EXPECT_TRUE(cls.empty() && title.empty());

    const std::vector<std::vector<std::uint8_t>> bad = {
        {},                            // no class length
        {1, 0, 0},                     // cut length
        {2, 0, 0, 0, 'A', 0},          // class longer than the units present
        {0xFF, 0xFF, 0xFF, 0xFF, 'A', 0}, // lying class length
        {0, 0, 0, 0, 'A'},             // odd byte count
    };
    for (const auto& b : bad) EXPECT_FALSE(IpcFrame::DecodeWindowInfo(b, cls, title)) << b.size();
}

} // namespace
