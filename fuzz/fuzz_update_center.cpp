// What an update server could send: the update-center parser on any body,
// and the notice page's rebuild for the HTML view on any page up to the
// download's cap.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/global.h"
#include "windows/NoticePage.h"
#include "windows/UpdateCheck.h"

namespace
{
// Every character of the rebuilt page is one the view can take.
bool OnlyCharacters(const wxString& page)
{
    for (const wxUniChar c : page) {
        const uint32_t v = c.GetValue();
        if ((v < 0x20 && v != '\t' && v != '\n' && v != '\r' && v != '\f') || (v >= 0x7F && v < 0xA0) ||
            (v >= 0xD800 && v <= 0xDFFF) || (v >= 0xFDD0 && v <= 0xFDEF) || (v & 0xFFFE) == 0xFFFE ||
            v > 0x10FFFF)
            return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    UpdateCenterEntry entry;
    const bool found = ParseUpdateCenter(body, entry);
    // Nothing is taken from a body without the marker line.
    if (!found && (entry.version || entry.name || !entry.link.empty()))
        std::abort();

    // Hostile pages are mostly a piece repeated: an input that starts with
    // the byte 1 stands for the rest of it repeated to the download's cap.
    std::string notice = body;
    if (size > 1 && data[0] == 1) {
        const std::string piece = body.substr(1);
        notice.clear();
        while (notice.size() + piece.size() <= kUpdatePageMaxBytes)
            notice += piece;
    }
    if (notice.size() > kUpdatePageMaxBytes)
        return 0;
    const wxString page = NoticePageOrErr(Widen(notice));
    if (!OnlyCharacters(page))
        std::abort();
    // Elements' markup is short: the page is bounded by its caps.
    if (page != "ERR" && page.size() > kNoticeMaxChars * 6 + static_cast<size_t>(kNoticeMaxElements) * 64)
        std::abort();
    return 0;
}
