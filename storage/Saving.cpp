#include "storage/Saving.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <wx/msgdlg.h>

#include "mainwindow/TextTable.h"
#include "model/global.h"
#include "storage/Files.h"

namespace
{
std::set<std::string> told;
std::set<std::string> toKeep;

std::string KeptNameBase(const std::string& path)
{
    return path + ".unreadable";
}
}  // namespace

std::string KeepBeforeFirstWrite(const std::string& path)
{
    toKeep.insert(path);
    return FirstFreeName(KeptNameBase(path));
}

bool WriteDataFile(const std::string& path, const std::string& content, int* error)
{
    if (toKeep.count(path) != 0) {
        // Gone meanwhile: there is nothing left to keep.
        std::string keptAs;
        int why = 0;
        if (!KeepAside(path, KeptNameBase(path), keptAs, &why) && why != ENOENT) {
            if (error)
                *error = why;
            return false;
        }
        toKeep.erase(path);
    }
    return ReplaceFile(path, content, error);
}

bool SaveDataFile(const std::string& path, const std::string& content)
{
    int error = 0;
    if (WriteDataFile(path, content, &error))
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
    toKeep.clear();
}
