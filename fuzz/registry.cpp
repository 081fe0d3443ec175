// Parses arbitrary bytes as a registry file; whatever it keeps must write out and parse back to
// the same store.

#include "platform/RegistryStore.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ostringstream log;
    RegistryStore store;
    store.Parse(text, log, "fuzz");
    std::string written = store.Serialize();
    RegistryStore again;
    if (again.Parse(written, log, "again") != 0 || again.Serialize() != written) {
        std::abort();
    }
    return 0;
}
