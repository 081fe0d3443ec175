// A data file cut while the navigator runs (another program truncating it, a card going bad), end
// to end: the address menu opened over Korea.gad cut to half shows no levels, the log names the
// file, and the navigator goes on to end normally.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

using namespace std::chrono_literals;

namespace cut_data_files {

using namespace navrun;
namespace fs = std::filesystem;

// The address menu's id (the menu table).
constexpr int kAddressMenu = 6;

class CutDataFilesRun : public NavigatorRun {};

TEST_F(CutDataFilesRun, TheAddressMenuOverKoreaGadCutWhileRunningReadsItAsMissing)
{
    StartOnTheMap(m_tree);
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    // The tree's own copy (a small file), never the build's.
    const fs::path gad = m_tree.Data("Korea.gad");
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(gad)));
    const std::uintmax_t size = fs::file_size(gad);
    fs::resize_file(gad, size / 2);

    EXPECT_EQ(Peer({"cmd", "menu-address"}), "result=1\n");
    const std::string line = LogLine(*navigator, "DemoFile: ", 60s);
    EXPECT_NE(line.find("Korea.gad was cut to " + std::to_string(size / 2) + " of its " + std::to_string(size) +
                        " bytes while open: it is read as missing"),
              std::string::npos)
        << line;
    EXPECT_TRUE(MenuDrawn(*navigator, kAddressMenu)) << "the address menu";
    Exit(*navigator);
}

} // namespace cut_data_files
