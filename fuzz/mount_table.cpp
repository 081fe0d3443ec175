// One line of the mount table (/proc/self/mountinfo), as the storage watch reads it.
#include "platform/MountWatch.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every line of the input, as the watch feeds them one by one.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        MountWatch::Mount mount;
        MountWatch::ParseLine(text.substr(start, end - start), &mount);
        start = end + 1;
    }
    return 0;
}
