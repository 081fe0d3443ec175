#include "base/KeyGroup.h"
#include "base/KeyIntNode.h"
#include "base/KeyStrNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes PackOf(const CKeyNode& node)
{
    Bytes out(node.GetPackedSize() + 8, 0xEE);
    BYTE* end = node.Pack(out.data());
    EXPECT_EQ(static_cast<std::size_t>(end - out.data()), node.GetPackedSize());
    out.resize(node.GetPackedSize());
    return out;
}

// A group "G" holding an integer leaf "n" = 0x01020304 and a string leaf "s" = "가A".
CKeyGroup* MakeSample()
{
    auto* g = new CKeyGroup;
    g->SetName(u"G");
    auto* n = new CKeyIntNode;
    n->SetName(u"n");
    n->SetValue(0x01020304);
    auto* s = new CKeyStrNode;
    s->SetName(u"s");
    s->SetText(u"가A");
    g->AddChild(n);
    g->AddChild(s);
    return g;
}

const Bytes kSample = {
    2, 'G', 0, 2, 0,                                  // group "G", two children
    2, 'n', 0, 2, 4, 0, 0x04, 0x03, 0x02, 0x01,       // integer leaf
    2, 's', 0, 1, 4, 0, 0x00, 0xAC, 'A', 0,           // string leaf
};

TEST(KeyTree, PacksExactBytesAndUnpacksThemBack)
{
    CKeyGroup* g = MakeSample();
    EXPECT_EQ(PackOf(*g), kSample);
    delete g;

    CKeyGroup back;
    const BYTE* end = back.Unpack(kSample.data(), kSample.size());
    ASSERT_EQ(end, kSample.data() + kSample.size());
    EXPECT_EQ(std::u16string(back.GetName()), u"G");
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetChild(0)->GetType(), CKeyIntNode::TYPE);
    EXPECT_EQ(static_cast<CKeyIntNode*>(back.GetChild(0))->GetValue(), 0x01020304u);
    EXPECT_EQ(std::u16string(static_cast<CKeyStrNode*>(back.GetChild(1))->GetText()), u"가A");
    EXPECT_EQ(PackOf(back), kSample);
}

TEST(KeyTree, LongNamesAndTextsAreCutToTheirLimits)
{
    std::u16string longName(40, u'n');
    std::u16string longText(300, u't');
    CKeyStrNode s;
    s.SetName(longName.c_str());
    s.SetText(longText.c_str());
    EXPECT_EQ(std::u16string(s.GetName()), longName.substr(0, 31));
    EXPECT_EQ(s.GetPackedSize(), 1u + 62 + 3 + 510);

    // A stored name of 40 units and a text of 300: 62 and 510 bytes are kept, all are skipped.
    Bytes in = {80};
    for (int i = 0; i < 40; ++i) {
        in.insert(in.end(), {'x', 0});
    }
    in.insert(in.end(), {1, 0x58, 0x02});   // type 1, m = 600
    for (int i = 0; i < 300; ++i) {
        in.insert(in.end(), {'y', 0});
    }
    CKeyStrNode back;
    EXPECT_EQ(back.Unpack(in.data(), in.size()), in.data() + in.size());
    EXPECT_EQ(std::u16string(back.GetName()), std::u16string(31, u'x'));
    EXPECT_EQ(std::u16string(back.GetText()), std::u16string(255, u'y'));
}

TEST(KeyTree, RefusesEveryTruncatedStream)
{
    for (std::size_t len = 0; len < kSample.size(); ++len) {
        Bytes cut(kSample.begin(), kSample.begin() + len);
        CKeyGroup g;
        EXPECT_EQ(g.Unpack(cut.data(), cut.size()), nullptr) << "length " << len;
        EXPECT_EQ(g.GetCount(), 0);
    }
}

TEST(KeyTree, GroupContents)
{
    struct Case {
        const char* what;
        Bytes in;
        bool accepted;
        int children;
    } cases[] = {
        {"integer leaf without 4, 0", {0, 1, 0, 0, 2, 4, 1, 1, 2, 3, 4}, false, 0},
        {"unknown child kind", {0, 1, 0, 0, 7, 0, 0}, false, 0},
        {"48 children are refused", {0, 48, 0}, false, 0},
        {"kind 0 (an empty group) is passed over", {0, 2, 0, 2, 'e', 0, 0, 0, 0, 2, 4, 0, 9, 0, 0, 0}, true, 1},
        {"empty group", {0, 0, 0}, true, 0},
    };
    Bytes most = {0, 47, 0};
    for (int i = 0; i < 47; ++i) {
        most.insert(most.end(), {0, 0, 0});
    }
    for (const Case& c : cases) {
        CKeyGroup g;
        const BYTE* end = g.Unpack(c.in.data(), c.in.size());
        EXPECT_EQ(end != nullptr, c.accepted) << c.what;
        EXPECT_EQ(g.GetCount(), c.children) << c.what;
    }
    CKeyGroup g;
    EXPECT_EQ(g.Unpack(most.data(), most.size()), most.data() + most.size()) << "47 entries";
}

TEST(KeyTree, GroupHoldsAtMost48Children)
{
    CKeyGroup g;
    for (int i = 0; i < CKeyGroup::MAX_CHILDREN; ++i) {
        ASSERT_TRUE(g.AddChild(new CKeyIntNode));
    }
    CKeyIntNode extra;
    EXPECT_FALSE(g.AddChild(&extra));
    g.RemoveAll();
    EXPECT_EQ(g.GetCount(), 0);
}

} // namespace

#include "base/KeyRoot.h"

namespace {

TEST(KeyTree, RootIsAGroupOfType255WithALock)
{
    CKeyRoot root;
    EXPECT_EQ(root.GetType(), CKeyRoot::TYPE);
    EnterCriticalSection(root.GetLock());
    EXPECT_EQ(root.Unpack(kSample.data(), kSample.size()), kSample.data() + kSample.size());
    LeaveCriticalSection(root.GetLock());
    EXPECT_EQ(root.GetCount(), 2);
    EXPECT_EQ(root.GetType(), CKeyRoot::TYPE);
}

} // namespace
