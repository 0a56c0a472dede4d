// The settings reader on any bytes. What it makes of a text, written and read
// again, gives the same values and the same sound list, for every sound whose
// name the layout can carry (no "==", no "=" at its end, no section marker).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/global.h"
#include "storage/ConfigValues.h"
#include "storage/SettingsCodec.h"

namespace
{
// A folder with a few sound files, for "%windir%" and for plain paths; the
// seed corpus names them as /tmp/velmora-fuzz-sounds/<name>.
const char* const kSounds = "/tmp/velmora-fuzz-sounds";

bool Carried(const wxString& name)
{
    return name.Find("==") == wxNOT_FOUND && !name.EndsWith("=") &&
           name.Find(Widen(conf_generalid)) == wxNOT_FOUND &&
           name.Find(Widen(conf_songsid)) == wxNOT_FOUND;
}

struct Read
{
    settingsfile::Values values;
    std::vector<settingsfile::Sound> sounds;
};

Read Load(const std::string& text)
{
    Read r;
    settingsfile::Section section;
    settingsfile::LoadSettingsText(text, Widen(kSounds), section, r.values, r.sounds);
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    mkdir(kSounds, 0755);
    for (const char* name : {"a.wav", "b.wav", "it's.wav", "x.wav.txt"}) {
        const std::string path = std::string(kSounds) + "/" + name;
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            std::fputs("RIFF", f);
            std::fclose(f);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Read first = Load(text);
    if (first.values.languageId < 0 || first.values.languageId >= nr_of_languages)
        std::abort();

    std::vector<AudioAlarm> alarms;
    alarms.reserve(first.sounds.size());
    for (const settingsfile::Sound& s : first.sounds)
        if (Carried(s.name))
            alarms.emplace_back(s.name, s.path);
    std::vector<AudioAlarm*> list;
    for (AudioAlarm& a : alarms)
        list.push_back(&a);

    const std::string written = settingsfile::SettingsFileText(first.values, list);
    const Read second = Load(written);
    if (second.values.languageId != first.values.languageId ||
        second.values.checkForUpdates != first.values.checkForUpdates ||
        second.values.startWithWindows != first.values.startWithWindows ||
        second.values.runAsAdmin != first.values.runAsAdmin)
        std::abort();
    if (second.sounds.size() != alarms.size())
        std::abort();
    for (size_t i = 0; i < alarms.size(); ++i)
        if (second.sounds[i].name != alarms[i].soundname || second.sounds[i].path != alarms[i].soundpath)
            std::abort();
    if (settingsfile::SettingsFileText(second.values, list) != written)
        std::abort();
    return 0;
}
