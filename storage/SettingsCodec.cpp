/*
 * Turns the four settings and the alarm sound list into the text of the settings file, and reads
 * that text back. LoadSettingsText walks the lines and keeps the current section in a caller-owned
 * Section, so the caller can carry that state across calls. It hands general lines to
 * ReadGeneralLine and sound lines to SoundFromLine. Values that no line sets keep whatever the
 * caller passed in.
 */
#include "storage/SettingsCodec.h"
#include "storage/Files.h"

#include <sstream>

#include "model/global.h"
#include "storage/ConfigValues.h"

namespace settingsfile
{

namespace
{
std::string Flag(bool on)
{
    return on ? "1" : "0";
}

}  // namespace

// The language number goes through a stream so that it is written in decimal; the flags are
// written as "1" or "0".
std::string SettingsFileText(const Values& v, const std::vector<AudioAlarm*>& sounds)
{
    std::ostringstream language;
    language << v.languageId;

    std::string text;
    text += "##   Velmora configuration file\n";
    text += "###  DO NOT MAKE CHANGES\n";
    text += "\n";
    text += conf_generalid + "\n";
    text += conf_idlang + " " + language.str() + "\n";
    text += conf_checkforupdates + " " + Flag(v.checkForUpdates) + "\n";
    text += conf_startwithwindows + " " + Flag(v.startWithWindows) + "\n";
    text += conf_runasadmin + " " + Flag(v.runAsAdmin) + "\n";
    text += "\n";
    text += conf_songsid + "\n";
    // The sound name is narrowed as text and the path as bytes, which mirrors the Widen and
    // WidenPath calls in SoundFromLine.
    for (const AudioAlarm* s : sounds)
        text += Narrow(s->soundname) + "=='" + NarrowPath(s->soundpath) + "'\n";
    return text;
}

void ReadGeneralLine(const std::string& line, Values& values)
{
    const std::string* const keys[4] = {&conf_idlang, &conf_checkforupdates,
                                        &conf_startwithwindows, &conf_runasadmin};
    // Keys are tried in table order and the first one found anywhere in the line wins. For
    // "RunAsAdmin 0", only key 3 matches, and " 0" is what gets parsed.
    for (int k = 0; k < 4; ++k) {
        const size_t at = line.find(*keys[k]);
        if (at == std::string::npos)
            continue;
        const int n = ProcessConfigurationGeneralSettings(line.substr(at + keys[k]->size()));
        switch (k) {
        case 0:
            // Every window picks its texts by this number from a table of
            // two columns: anything else would show a column that is not there.
            values.languageId = (n >= 0 && n < nr_of_languages) ? n : 0;
            break;
        case 1:
            values.checkForUpdates = n != 0;
            break;
        case 2:
            values.startWithWindows = n != 0;
            break;
        default:
            values.runAsAdmin = n != 0;
            break;
        }
        // Stops after the first match, so a single line sets at most one value.
        return;
    }
}

bool SoundFromLine(const std::string& line, const std::string& windowsDir, Sound& out)
{
    const size_t eq = line.find("==");
    if (eq == std::string::npos)
        return false;
    const std::string rest = line.substr(eq + 2);

    // The path runs from the first to the last quote, so a quote inside the path is kept. For
    // "Bell=='a'b.wav'", the path is "a'b.wav".
    const size_t first = rest.find('\'');
    const size_t last = rest.rfind('\'');
    if (first == std::string::npos || last == first)
        return false;
    std::string path = rest.substr(first + 1, last - first - 1);

    const std::string windir = "%windir%";
    const size_t w = path.find(windir);
    // Only the first "%windir%" is replaced, and anything before it is dropped. For
    // "%windir%\Media\x.wav" the result is windowsDir followed by "\Media\x.wav".
    if (w != std::string::npos)
        path = windowsDir + path.substr(w + windir.size());

    // ".wav" may appear anywhere in the path, not only at its end.
    if (!ReadableFile(path) || path.find(".wav") == std::string::npos)
        return false;
    // The name is a text for the user; the path keeps the file's bytes.
    out.name = Widen(line.substr(0, eq));
    out.path = WidenPath(path);
    return true;
}

void LoadSettingsText(const std::string& text, const wxString& windowsDir, Section& section,
                      Values& values, std::vector<Sound>& sounds)
{
    const std::string folder = NarrowPath(windowsDir);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Section markers are checked first, so a marker line is never read as a setting or a
        // sound, even inside the other section.
        if (line.find(conf_generalid) != std::string::npos) {
            section.general = true;
            section.songs = false;
        } else if (line.find(conf_songsid) != std::string::npos) {
            section.songs = true;
            section.general = false;
        } else if (section.general) {
            ReadGeneralLine(line, values);
        } else if (section.songs) {
            Sound s;
            if (SoundFromLine(line, folder, s))
                sounds.push_back(s);
        }
    }
}

FileRead ReadSettingsFile(const std::string& path, std::string& text)
{
    // A folder or a pipe is never opened for its text: reading a pipe would
    // wait for a writer.
    return ReadRegularFile(path, text);
}

}  // namespace settingsfile
