#include "platform/MountWatch.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(MountWatch, ParsesMountinfoLines)
{
    struct Case {
        const char* line;
        bool ok;
        int id;
        const char* mountPoint;
        const char* source;
    };
    const Case cases[] = {
        {"36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue", true, 36,
         "/mnt/parent", "/dev/root"},
        {"22 1 8:17 / /media/Storage\\040Card rw - vfat /dev/sdb1 rw", true, 22, "/media/Storage Card", "/dev/sdb1"},
        {"40 22 0:5 / /run rw shared:5 master:2 - tmpfs tmpfs rw", true, 40, "/run", "tmpfs"},
        {"x 1 8:1 / /a rw - ext4 /dev/a rw", false, 0, "", ""},
        {"41 22 0:5 / /run rw shared:5", false, 0, "", ""},
        {"", false, 0, "", ""},
    };
    for (const Case& c : cases) {
        MountWatch::Mount m;
        ASSERT_EQ(MountWatch::ParseLine(c.line, &m), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(m.id, c.id);
            EXPECT_EQ(m.mountPoint, c.mountPoint);
            EXPECT_EQ(m.source, c.source);
        }
    }
}

TEST(MountWatch, FindsTheMountHoldingAFolder)
{
    TempDir dir;
    auto table = dir / "mountinfo";
    std::string card = (dir / "card").string();
    std::filesystem::create_directories(dir / "card" / "prog");
    std::filesystem::create_directories(dir / "cardboard");
    std::ofstream(table) << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                         << "7 1 8:17 / " << card << " rw - vfat /dev/sdb1 rw\n"
                         << "8 1 8:33 / " << card << "board rw - vfat /dev/sdc1 rw\n"
                         << "9 7 8:49 / " << card << " rw - vfat /dev/sdd1 rw\n"; // stacked on top
    MountWatch w;
    ASSERT_TRUE(w.Open(table.string()));
    MountWatch::Mount m;
    ASSERT_TRUE(w.FindMountOf(card + "/prog", &m));
    EXPECT_EQ(m.id, 9);
    EXPECT_EQ(m.source, "/dev/sdd1");
    ASSERT_TRUE(w.FindMountOf((dir / "cardboard").string(), &m));
    EXPECT_EQ(m.source, "/dev/sdc1"); // a name that only starts like the card is another mount
    ASSERT_TRUE(w.FindMountOf("/usr", &m));
    EXPECT_EQ(m.id, 1);
    EXPECT_EQ(w.IsMounted(8), 1);
    EXPECT_EQ(w.IsMounted(10), 0);

    // A wake-up ends a wait; without one the wait times out.
    EXPECT_EQ(w.Wait(1), MountWatch::WaitResult::Timeout);
    w.Wake();
    EXPECT_EQ(w.Wait(5000), MountWatch::WaitResult::Woken);
    w.Close();
    EXPECT_EQ(w.Wait(1), MountWatch::WaitResult::Error);
    EXPECT_EQ(w.IsMounted(1), -1);
    EXPECT_FALSE(w.Open((dir / "absent").string()));
}

TEST(MountWatch, ReadsTheHostTable)
{
    MountWatch w;
    ASSERT_TRUE(w.Open());
    MountWatch::Mount m;
    ASSERT_TRUE(w.FindMountOf(std::filesystem::current_path().string(), &m));
    EXPECT_EQ(w.IsMounted(m.id), 1);
}

} // namespace
