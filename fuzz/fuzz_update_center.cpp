// The update-center parser on any body a server could send.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "windows/UpdateCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    UpdateCenterEntry entry;
    const bool found = ParseUpdateCenter(body, entry);
    // Nothing is taken from a body without the marker line.
    if (!found && (entry.version || entry.name || !entry.link.empty()))
        std::abort();
    return 0;
}
