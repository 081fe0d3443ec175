// Storage that fails under the navigator, end to end in a device tree of the test's own: a typeface
// cut to nothing while the map draws its names, stores that are no file (a folder, a FIFO, a link
// to the endless /dev/zero), a read-only settings file, and a full card under MyBox and the photo
// browser. Each time the navigator names what failed, says what was not saved, loses nothing and
// goes on to end normally.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"
#include "support/SmallCard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace failing_storage {

using namespace navrun;
namespace fs = std::filesystem;

// ui/MENU_MAIN.ui: the search hub's photo button, the traffic hub's travel button;
// ui/MENU_TPEG_POI.ui group 2 object 3: the first row's information cell;
// ui/MENU_COMMON_CONTROL.ui: the MyBox button (group 9) and the message box's single button.
constexpr POINT kPhotoButton{553, 290};
constexpr POINT kPoiTravel{245, 290};
constexpr POINT kPoiFirstInfo{320, 80};
constexpr POINT kPoiMyBoxButton{710, 216};
constexpr POINT kPoiMessageOk{400, 318};

class FailingStorage : public NavigatorRun {
protected:
    fs::path UserData() const { return fs::path(m_tree.Root()) / "UserData"; }
    // Reads the navigator's lines until it ended (the time only bounds a hang); its exit code, -1
    // when it ended by a signal or not at all.
    static int WaitForEnd(ChildProcess& navigator)
    {
        const auto end = std::chrono::steady_clock::now() + 120s;
        while (std::chrono::steady_clock::now() < end) {
            if (navigator.ReadLine(1s))
                continue;
            if (const int code = navigator.Wait(0ms); code != -1)
                return code;
        }
        return navigator.Wait(10s);
    }
};

// Fmdf.gft, the map names' typeface, cut to 0 bytes while the map is up: the names drawn after it
// read the face past its new end. The log names the file, the map goes on answering, and the
// navigator ends normally.
TEST_F(FailingStorage, ATypefaceCutWhileTheMapDrawsIsNamedAndTheRunGoesOn)
{
    StartOnTheMap(m_tree);
    // The tree's own copy, never the build's file behind the link.
    const fs::path font = m_tree.Data("font/Fmdf.gft");
    const fs::path build = fs::canonical(font);
    fs::remove(font);
    fs::copy_file(build, font);
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    fs::resize_file(font, 0);

    // Names at other levels need glyphs not drawn yet: zoom in and out until one is read.
    std::string cut;
    for (int k = 0; k < 12 && cut.empty(); ++k) {
        Key(k % 6 < 3 ? -1 : -2);
        cut = LogLine(*navigator, "was cut while in use", 10s);
    }
    EXPECT_NE(cut.find("font: " + font.string() + " was cut while in use"), std::string::npos) << cut;
    EXPECT_FALSE(Screenshot(*navigator).empty()) << "the map still answers";
    Exit(*navigator);
}

// The recent places a folder; the default point group a link to /dev/zero and the learned routes a
// FIFO without a writer, both read at start-up. The start-up ends, each store is named as
// unreadable, none is read, copied or moved, and the navigator ends normally. (The point group is
// written anew as the default group: the link, not /dev/zero, is replaced.)
TEST_F(FailingStorage, StoresThatAreNoFileAreLeftAsTheyAreAndTheRunGoesOn)
{
    m_tree.LayDemoUserData();
    StartOnTheMap(m_tree);
    fs::remove_all(UserData() / "RecentData.bin");
    fs::create_directory(UserData() / "RecentData.bin");
    fs::remove(UserData() / "MyPoint" / "기본.mgf");
    fs::create_symlink("/dev/zero", UserData() / "MyPoint" / "기본.mgf");
    fs::remove(UserData() / "Korea.gsr");
    ASSERT_EQ(::mkfifo((UserData() / "Korea.gsr").c_str(), 0644), 0);

    auto navigator = Start();
    EXPECT_TRUE(LogShows(*navigator, "기본.mgf cannot be read, left as it is", 60s));
    EXPECT_TRUE(LogShows(*navigator, "Korea.gsr cannot be read", 60s));
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start-up never finished";
    EXPECT_EQ(Peer({"cmd", "menu-recent"}), "result=1\n");
    EXPECT_TRUE(LogShows(*navigator, "RecentData.bin cannot be read", 60s));
    Exit(*navigator);
    EXPECT_TRUE(fs::is_directory(UserData() / "RecentData.bin"));
    EXPECT_TRUE(fs::is_fifo(UserData() / "Korea.gsr"));
    EXPECT_FALSE(fs::exists(UserData() / "Korea_err.gsr")) << "nothing copied from the FIFO";

    // A route file that is a folder is refused, the run goes on and ends.
    fs::create_directory(UserData() / "Route" / "집.rp");
    auto second = Start({"--open-route", (UserData() / "Route" / "집.rp").string(), "--exit-after", "4"});
    EXPECT_EQ(WaitForEnd(*second), 0);
}

// The registry (read while the program is built) and the start sound (played once the start-up is
// done) each a FIFO that never has a writer: neither is waited on. The registry is said unreadable
// and left a FIFO, the start sound is said not played, and the navigator ends by itself.
TEST_F(FailingStorage, AFifoAsTheRegistryOrTheStartSoundNeverHoldsTheStart)
{
    StartOnTheMap(m_tree);
    const fs::path registry = m_tree.Program("registry.txt");
    const bool had = fs::exists(registry);
    const std::string kept = had ? ReadAll(registry) : std::string();
    fs::remove(registry);
    ASSERT_EQ(::mkfifo(registry.c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((UserData() / "splash.wav").c_str(), 0644), 0);
    auto navigator = Start({"--exit-after", "1"});
    EXPECT_TRUE(LogShows(*navigator, "cannot read the registry", 60s));
    EXPECT_TRUE(LogShows(*navigator, "splash.wav cannot be played", 60s));
    EXPECT_EQ(WaitForEnd(*navigator), 0);
    EXPECT_TRUE(fs::is_fifo(registry)) << "nothing written over the registry that was not read";
    EXPECT_TRUE(fs::is_fifo(UserData() / "splash.wav"));
    fs::remove(registry);
    if (had)
        std::ofstream(registry) << kept;
}

// The settings file marked read-only: the level changed on the map and the save at the end are
// refused and said, and the file keeps its bytes and its mark.
TEST_F(FailingStorage, AReadOnlySettingsFileIsKeptWithItsMark)
{
    StartOnTheMap(m_tree);
    const fs::path settings = UserData() / "Pelu_config2.bin";
    ASSERT_TRUE(fs::exists(settings));
    const std::string before = ReadAll(settings);
    fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-1);
    Exit(*navigator);
    EXPECT_EQ(ReadAll(settings), before);
    EXPECT_EQ(fs::status(settings).permissions() & fs::perms::owner_write, fs::perms::none);
    fs::permissions(settings, fs::perms::owner_write, fs::perm_options::add);
}

class FullCard : public FailingStorage {
protected:
    void SetUp() override
    {
        if (const std::string why = SmallCardUnavailable(); !why.empty())
            GTEST_SKIP() << why;
        m_launcher = SmallCardLauncher(WriteSmallCardScript(m_tmp.path()), UserData(), 4u << 20);
    }
};

// The photo browser on a full card: no thumbnail can be written; it says the card is full, not
// that there are no photos, and once there is room a later visit makes them.
TEST_F(FullCard, ThePhotoBrowserSaysTheCardIsFullAndTriesAgainLater)
{
    m_tree.LayDemoUserData();
    StartOnTheMap(m_tree);
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    // The search hub's photo button: from the map through the hub, or from the hub it returned to.
    auto enter = [&](bool fromMap) {
        if (fromMap) {
            Key(-13);
            EXPECT_TRUE(LogShows(*navigator, "{Menu} enter 1 MENUID_SEARCH_MAIN", 60s));
        }
        HandPace();
        Tap(kPhotoButton.x, kPhotoButton.y);
        EXPECT_TRUE(LogShows(*navigator, "{Menu} enter 33 MENUID_DIDAZAZ", 60s));
        return LogLine(*navigator, "{MenuDidazAz} photos ", 60s);
    };
    EXPECT_NE(enter(true).find("photos 0"), std::string::npos);
    EXPECT_TRUE(LogShows(*navigator, "{MsgBox} 저장공간이 부족하여", 60s)) << "the card is full, said";
    ASSERT_TRUE(LogShows(*navigator, "{Voice} 효과음: 222", 60s)) << "the notice closes by itself";
    Key(-22);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} return 1 MENUID_SEARCH_MAIN", 60s));

    ASSERT_TRUE(FreeSmallCard(navigator->pid(), UserData()));
    EXPECT_NE(enter(false).find("photos 5"), std::string::npos) << "the thumbnails made on the next visit";
    Exit(*navigator);
}

// MyBox on a full card: the place is not kept and the box says so; with room, the same place is
// kept.
TEST_F(FullCard, MyBoxSaysAnEntryWasNotSavedAndKeepsItOnceThereIsRoom)
{
    m_env.push_back("NAV_TPEG_INTERVAL=2");
    m_tree.LayDemoUserData();
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "fuel prices on the map", 90s)) << "no traffic batch arrived";
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 27", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kPoiTravel.x, kPoiTravel.y, "{Menu} enter 31").empty()) << "the travel button";
    ASSERT_FALSE(TapForLine(*navigator, kPoiFirstInfo.x, kPoiFirstInfo.y, "{MenuTpegPoi} information 0 ").empty());

    const std::string refused = TapForLine(*navigator, kPoiMyBoxButton.x, kPoiMyBoxButton.y, "{MenuTpegPoi} MyBox ");
    EXPECT_NE(refused.find("answer 3"), std::string::npos) << refused;
    ASSERT_TRUE(LogShows(*navigator, "{MsgBox} MyBox 저장에 실패하였습니다.", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kPoiMessageOk.x, kPoiMessageOk.y, "{MenuTpegPoi} message 3 answered").empty());

    ASSERT_TRUE(FreeSmallCard(navigator->pid(), UserData()));
    const std::string kept = TapForLine(*navigator, kPoiMyBoxButton.x, kPoiMyBoxButton.y, "{MenuTpegPoi} MyBox ");
    EXPECT_NE(kept.find("answer 2"), std::string::npos) << kept;
    ASSERT_TRUE(LogShows(*navigator, "{MsgBox} MyBox에 등록되었습니다.", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kPoiMessageOk.x, kPoiMessageOk.y, "{MenuTpegPoi} message 3 answered").empty());
    Exit(*navigator);
}

} // namespace failing_storage
