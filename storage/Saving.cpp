#include "storage/Saving.h"

#include <cstring>
#include <set>
#include <wx/msgdlg.h>

#include "mainwindow/TextTable.h"
#include "model/global.h"
#include "storage/Files.h"

namespace
{
std::set<std::string> told;
}

bool SaveDataFile(const std::string& path, const std::string& content)
{
    int error = 0;
    if (ReplaceFile(path, content, &error))
        return true;
    TellSaveFailure(path, error);
    return false;
}

void TellSaveFailure(const std::string& path, int error)
{
    if (!told.insert(path).second)
        return;
    wxMessageBox(wxString::Format(FileMessage(FileText::CannotSave), Widen(path),
                                  Widen(std::strerror(error))),
                 T(204), wxOK | wxICON_ERROR, nullptr);
}

void ForgetToldSaveFailures()
{
    told.clear();
}
