/*
 * Wraps SaveDataFile with an error box; the caller learns only whether the content was saved.
 */
#include "mainwindow/SaveFailure.h"

#include <cstring>
#include <wx/msgdlg.h>

#include "mainwindow/TextTable.h"
#include "model/global.h"
#include "storage/Saving.h"

bool SaveTellingFailure(const std::string& path, const std::string& content)
{
    const SaveResult result = SaveDataFile(path, content);
    // Only a result marked firstFailure opens the box, so repeated failures stay silent.
    if (result.firstFailure)
        wxMessageBox(wxString::Format(FileMessage(FileText::CannotSave), Widen(path),
                                      Widen(std::strerror(result.error))),
                     T(204), wxOK | wxICON_ERROR, nullptr);
    return result.saved;
}
