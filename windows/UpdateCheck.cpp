// The update check and the update notice window's opening.
#include "windows/UpdateCheck.h"

#include <memory>

#include <wx/sstream.h>
#include <wx/url.h>

#include "engine/TimeTexts.h"
#include "mainwindow/VelmoraMain.h"
#include "windows/ShowUpdateMessage.h"

const char* const kUpdateCenterMarker = "# VELMORA_APP";

bool ParseUpdateCenter(const std::string& body, UpdateCenterEntry& entry)
{
    static const std::string kFieldEnd = "-->";
    size_t start = 0;
    for (size_t eol = body.find('\n'); eol != std::string::npos;
         start = eol + 1, eol = body.find('\n', start)) {
        std::string line = body.substr(start, eol - start);
        if (line.find(kUpdateCenterMarker) == std::string::npos)
            continue;
        int field = 1;
        for (size_t end = line.find(kFieldEnd); end != std::string::npos;
             end = line.find(kFieldEnd), ++field) {
            const std::string text = line.substr(0, end);
            if (field == 2)
                entry.version = timetext::stringToInt(text);
            else if (field == 3)
                entry.name = text;
            else if (field == 4)
                entry.link = text;
            line.erase(0, end + kFieldEnd.size());
        }
        return true;
    }
    return false;
}

wxString DownloadUpdateText(const std::string& address)
{
    wxURL url(Widen(address));
    if (url.GetError() != wxURL_NOERR)
        return "ERR";
    // The toolkit's own wait for a silent server runs to minutes.
    url.GetProtocol().SetTimeout(kUpdateDownloadTimeout);
    std::unique_ptr<wxInputStream> in(url.GetInputStream());
    if (!in || !in->IsOk())
        return "ERR";
    wxString text;
    wxStringOutputStream out(&text, wxConvUTF8);
    in->Read(out);
    out.Close();
    return text;
}

wxString VelmoraFrame::downloadUpdateCenter(const std::string& url_to_download_the_file)
{
    return DownloadUpdateText(url_to_download_the_file);
}

void VelmoraFrame::checkForUpdates()
{
    const wxString res = downloadUpdateCenter(updatesCenterUrl);
    if (res == "ERR")
        return;
    UpdateCenterEntry entry;
    if (!ParseUpdateCenter(Narrow(res), entry))
        return;
    // The version name is taken whatever the version, the link only with an
    // offer.
    if (entry.name)
        new_version_code = *entry.name;
    if (entry.version && *entry.version > VERSION) {
        new_version_available = true;
        new_version_link = entry.link;
    }
}

void VelmoraFrame::OpenUpdateNotice()
{
    auto* notice = new ShowUpdateMessage(this, -1);
    notice->SetUpdateData(updateInfoUrl, new_version_link, new_version_code);
    notice->CenterOnParent(wxVERTICAL);
    notice->Show();
    notice->SetFocus();
}
