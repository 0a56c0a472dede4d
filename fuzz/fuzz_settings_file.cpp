// The settings reader on any bytes. What it makes of a text, written and read
// again, gives the same values and the same sound list, for every sound whose
// name the layout can carry (no "==", no "=" at its end, no section marker).
// A sound file named by any bytes a file name can hold is found, and its
// path is written back and handed to the system as those bytes.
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
    settingsfile::LoadSettingsText(text, WidenPath(kSounds), section, r.values, r.sounds);
    return r;
}

// A sound file whose name is the first bytes of `data` that a file name can
// hold, named by a sound line: it is in the list, and written and read again
// it names the same bytes.
void RequireSoundPathRoundTrip(const std::string& data)
{
    std::string name;
    for (char c : data.substr(0, 200))
        if (c != '/' && c != '\0' && c != '\n')
            name += c;
    // Texts the line gives a meaning of their own.
    if (name.find("%windir%") != std::string::npos || name.find(conf_generalid) != std::string::npos ||
        name.find(conf_songsid) != std::string::npos)
        return;
    const std::string path = std::string(kSounds) + "/x" + name + ".wav";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return;
    std::fclose(f);
    const Read first = Load("::SOUNDS::\nSound=='" + path + "'\n");
    bool same = first.sounds.size() == 1 && NarrowPath(first.sounds[0].path) == path;
    if (same) {
        AudioAlarm alarm(first.sounds[0].name, first.sounds[0].path);
        const std::string written = settingsfile::SettingsFileText(first.values, {&alarm});
        const Read second = Load(written);
        same = written.find("\nSound=='" + path + "'\n") != std::string::npos &&
               second.sounds.size() == 1 && second.sounds[0].path == first.sounds[0].path;
    }
    std::remove(path.c_str());
    if (!same) {
        std::fprintf(stderr, "a sound file's name did not keep its bytes\n");
        std::abort();
    }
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
    RequireSoundPathRoundTrip(text);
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
