// The received traffic POIs: each batch rewrites the file with the places in the station's turn,
// and while a screen lists the file (POI access 1) it is held still; the batch that arrived
// meanwhile is written when access returns to 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "DemoFile.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/TpegEventSink.h"
#include "support/DemoRoot.h"

namespace {

using namespace std::chrono_literals;

class BatchSink : public TpegEventSink {
public:
    BatchSink() : TpegEventSink(nullptr) {}
    std::int32_t OnTpegEvent(std::int32_t event, std::int32_t subCode, std::int32_t data) override
    {
        std::lock_guard lock(m_lock);
        if (event == 0x10001 && subCode == 1)
            m_last = data;
        m_changed.notify_all();
        return subCode;
    }
    // Waits for the end of batch n; the bound only stops a hung engine.
    bool WaitForBatch(std::int32_t n)
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, 120s, [&] { return m_last >= n; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::int32_t m_last = 0;
};

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The ids of the file's places in their order.
std::vector<std::uint32_t> PlaceIds(const std::vector<std::uint8_t>& bytes)
{
    DemoFile file;
    std::vector<std::uint32_t> ids;
    if (file.Parse(bytes, "TPP1") != DEMO_OK)
        return ids;
    for (std::uint32_t i = 0; i < file.Count("TPOI", 744); ++i) {
        std::uint32_t id = 0;
        std::memcpy(&id, file.Record("TPOI", i), 4);
        ids.push_back(id);
    }
    return ids;
}

TEST(TrafficPoiAccess, AScreenListingThePoisHoldsTheFileUntilItLeaves)
{
    DemoRoot root;
    ASSERT_TRUE(root.made);
    const std::u16string data = g_Profile.DataFolder();
    const std::filesystem::path file = root.Data() / "TPEG" / "TPEGPOI.bin";
    const std::vector<std::uint32_t> sent = PlaceIds(Bytes(file));
    ASSERT_GE(sent.size(), 2u) << "the demo broadcast carries several places";

    ModuleIfPair* pair = LoadModuleIf((std::u16string(g_Profile.ProgramFolder()) + u"\\TPEGU.dll").c_str());
    ASSERT_NE(pair, nullptr);
    ITpeg* tpeg = static_cast<ITpeg*>(pair->pIf);
    BatchSink sink;
    ASSERT_NE(tpeg->Open(0, 0, 0, &sink, (data + u"\\TPEG").c_str(), (data + u"\\Korea.ggi").c_str(), "PeLu", 1), 0u);
    const BYTE pushed[1] = {1};

    // Batch 1 arrives with nobody listing: the file lists the places from the second one on.
    tpeg->PushData(1, sizeof pushed, pushed);
    ASSERT_TRUE(sink.WaitForBatch(1));
    std::vector<std::uint32_t> first = PlaceIds(Bytes(file));
    ASSERT_EQ(first.size(), sent.size()) << "the file is whole after the batch";
    EXPECT_EQ(first.front(), sent[1]);

    // A screen lists the places: batches 2 and 3 leave the file as it is, byte for byte.
    tpeg->SetPoiAccess(1);
    const std::vector<std::uint8_t> listed = Bytes(file);
    tpeg->PushData(1, sizeof pushed, pushed);
    ASSERT_TRUE(sink.WaitForBatch(2));
    tpeg->PushData(1, sizeof pushed, pushed);
    ASSERT_TRUE(sink.WaitForBatch(3));
    EXPECT_EQ(Bytes(file), listed);

    // A second holder (the main menu below the places screen) takes and releases its own hold:
    // the file stays still while the first hold remains.
    tpeg->SetPoiAccess(1);
    tpeg->SetPoiAccess(0);
    EXPECT_EQ(Bytes(file), listed);

    // The screen leaves: the newest batch held meanwhile is written, no place lost or doubled.
    tpeg->SetPoiAccess(0);
    const std::vector<std::uint32_t> after = PlaceIds(Bytes(file));
    ASSERT_EQ(after.size(), sent.size());
    EXPECT_EQ(after.front(), sent[3 % sent.size()]);
    std::vector<std::uint32_t> a = after, s = sent;
    std::sort(a.begin(), a.end());
    std::sort(s.begin(), s.end());
    EXPECT_EQ(a, s);
    // A release without a hold does not hold the next batch back.
    tpeg->SetPoiAccess(0);
    tpeg->PushData(1, sizeof pushed, pushed);
    ASSERT_TRUE(sink.WaitForBatch(4));
    EXPECT_EQ(PlaceIds(Bytes(file)).front(), sent[4 % sent.size()]);

    tpeg->Close();
    ReleaseModuleIf(pair);
}

} // namespace
