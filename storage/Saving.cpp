/*
 * Keeps two sets of paths for the whole run: files whose current content must be renamed aside
 * before the first write replaces it, and files whose save has already failed.
 * KeepBeforeFirstWrite adds to the first set, WriteDataFile empties it path by path, SaveDataFile
 * fills the second, and ForgetToldSaveFailures clears both.
 */
#include "storage/Saving.h"

#include <cerrno>
#include <set>

#include "storage/Files.h"

namespace
{
std::set<std::string> failed;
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
        // Reached only after the rename worked or found no file, so a failed rename is tried again
        // on the next write.
        toKeep.erase(path);
    }
    return ReplaceFile(path, content, error);
}

SaveResult SaveDataFile(const std::string& path, const std::string& content)
{
    SaveResult result;
    result.saved = WriteDataFile(path, content, &result.error);
    // A successful save inserts nothing, and insert reports true only when the path is new to the
    // set, so each later failure of the same file gives false.
    result.firstFailure = !result.saved && failed.insert(path).second;
    return result;
}

void ForgetToldSaveFailures()
{
    failed.clear();
    toKeep.clear();
}
