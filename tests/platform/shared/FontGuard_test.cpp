// A typeface file cut while it is mapped: its glyphs read as zeros from then on and one line names
// the file, where the read past the new end was a bus error that ended the program. Any other bus
// error still ends it.
#include "platform/shared/FontFile.h"
#include "platform/shared/FontGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <sys/mman.h>
#include <unistd.h>

namespace font_guard_test {

constexpr std::size_t kBytes = 16 * 4096;

std::string WriteFont(const TempDir& dir, const std::string& name)
{
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << std::string(kBytes, 'g');
    return path;
}

// Reads every page as a glyph read would, through a volatile pointer; their sum.
unsigned long ReadAll(const unsigned char* data)
{
    unsigned long sum = 0;
    for (std::size_t i = 0; i < kBytes; i += 4096)
        sum += static_cast<const volatile unsigned char*>(data)[i];
    return sum;
}

TEST(FontGuard, AFontCutWhileMappedReadsAsZerosAndIsNamed)
{
    TempDir dir;
    const std::string cutPath = WriteFont(dir, "Fmdf.gft");
    const FontFile cut(cutPath);
    const FontFile kept(WriteFont(dir, "NanumGothic.ttf"));
    ASSERT_TRUE(cut);
    ASSERT_TRUE(kept);
    EXPECT_EQ(ReadAll(cut.Data()), 16ul * 'g');

    for (const char* how : {"cut to 0 bytes", "cut again after its pages were dropped"}) {
        SCOPED_TRACE(how);
        ASSERT_EQ(::truncate(cutPath.c_str(), 0), 0);
        FontFile::DropPages(); // as a calm moment does: the next read goes to the file
        testing::internal::CaptureStderr();
        EXPECT_EQ(ReadAll(cut.Data()), 0ul) << "zeros in place of the glyphs";
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(FontGuard::WasCut(cut.Data()));
        if (std::string(how) == "cut to 0 bytes") {
            EXPECT_EQ(said, "font: " + cutPath + " was cut while in use: its text is drawn blank\n");
        } else {
            EXPECT_EQ(said, "") << "said once";
        }
    }
    EXPECT_EQ(ReadAll(kept.Data()), 16ul * 'g') << "another typeface reads its own file";
    EXPECT_FALSE(FontGuard::WasCut(kept.Data()));
}

// How a bus error the guard leaves alone ends the program: by the signal itself, or, under a
// sanitizer (whose handler takes the fault first), by its report of the bus error: AddressSanitizer
// aborts, ThreadSanitizer exits with its own status.
bool EndedByTheBusError(int status)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kAddress = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    constexpr bool kAddress = true;
#else
    constexpr bool kAddress = false;
#endif
#else
    constexpr bool kAddress = false;
#endif
#if defined(__SANITIZE_THREAD__)
    constexpr bool kThread = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
    constexpr bool kThread = true;
#else
    constexpr bool kThread = false;
#endif
#else
    constexpr bool kThread = false;
#endif
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGBUS || (kAddress && WTERMSIG(status) == SIGABRT);
    return kThread && WIFEXITED(status) && WEXITSTATUS(status) == 66;
}

// A mapping the guard does not watch (no typeface, or a typeface let go) faults as it always did.
TEST(FontGuard, AnyOtherBusErrorStillEndsTheProgram)
{
    TempDir dir;
    const std::string path = WriteFont(dir, "map.bin");
    {
        const FontFile font(path); // the guard is installed, and the font let go again
        ASSERT_TRUE(font);
    }
    EXPECT_EXIT(
        {
            const int fd = ::open(path.c_str(), O_RDONLY);
            void* at = ::mmap(nullptr, kBytes, PROT_READ, MAP_PRIVATE, fd, 0);
            if (::truncate(path.c_str(), 0) != 0 || at == MAP_FAILED)
                std::_Exit(3);
            std::_Exit(static_cast<int>(ReadAll(static_cast<const unsigned char*>(at)) & 1));
        },
        EndedByTheBusError, "");
}

} // namespace font_guard_test
