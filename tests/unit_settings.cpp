// The settings file without a window: the reader's rules, the layout both
// writers write, and a write that fails.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/global.h"
#include "storage/Files.h"
#include "storage/SettingsCodec.h"
#include "support/TestFiles.h"

namespace
{
using settingsfile::Values;

// Replaces every occurrence from left to right, and each search starts after the text just put in,
// so a replacement that holds `from` is not replaced again. For example, ReplaceAll("$D/$D", "$D",
// "/t") gives "/t//t".
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to)
{
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// A sound as the cases compare it, with name and path both as narrow UTF-8 text, so that whole
// vectors can be compared with == and a mismatch can be printed.
struct Listed
{
    std::string name, path;
    bool operator==(const Listed& o) const { return name == o.name && path == o.path; }
};

// Lets gtest print a Listed in a failed EXPECT_EQ as "{name | path}" instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Listed& l)
{
    return os << "{" << l.name << " | " << l.path << "}";
}

// The sound files the cases name: $D stands for the folder that holds them
// and that "%windir%" expands to.
class SettingsFiles
{
public:
    // "LOUD.WAV", "notes.txt" and the folder "folder.wav" do exist, so a case that refuses them
    // shows that the refusal comes from their name or kind, not from a missing file.
    SettingsFiles()
    {
        // Four bytes of content are enough here: the cases expect these files to be accepted, so
        // the reader does not judge a sound by what the file holds.
        for (const char* name : {"bell.wav", "chime.wav", "LOUD.WAV", "notes.txt", "it's.wav"})
            WriteFile(dir.file(name), "RIFF");
        // Holds "ding.wav" for the cases that write "%windir%/media/ding.wav", because "%windir%"
        // is read as this folder.
        mkdir(dir.file("media").c_str(), 0755);
        WriteFile(dir.file("media/ding.wav"), "RIFF");
        mkdir(dir.file("folder.wav").c_str(), 0755);
    }
    // Both the case text and the expected paths go through this, so the two sides name the same
    // files.
    std::string Expand(const std::string& s) const { return ReplaceAll(s, "$D", dir.path()); }

    TempDir dir;
};

// What a writer writes for a sound list of the entries `sounds`.
std::string TextWithSounds(const std::vector<settingsfile::Sound>& sounds)
{
    // Every AudioAlarm is built before any pointer is taken, because emplace_back may reallocate
    // the vector and move the earlier elements, which would leave pointers taken earlier dangling.
    std::vector<AudioAlarm> alarms;
    for (const settingsfile::Sound& s : sounds)
        alarms.emplace_back(s.name, s.path);
    std::vector<AudioAlarm*> list;
    for (AudioAlarm& a : alarms)
        list.push_back(&a);
    // The values are left at their defaults; the callers look only at the sound section.
    return settingsfile::SettingsFileText({}, list);
}
}  // namespace

TEST(SettingsReader, LinesAreReadByTheirSectionKeyAndSoundRules)
{
    SettingsFiles files;
    // These are the defaults the writer writes for {}: LanguageID 0, CheckForUpdates 1,
    // StartWithWindows 0, RunAsAdmin 1. A case that expects these says that no key in its text
    // changed anything.
    const Values defaults;
    const struct {
        const char* name;
        const char* text;
        // Given in the order languageId, checkForUpdates, startWithWindows, runAsAdmin.
        Values values;
        std::vector<Listed> sounds;
    } cases[] = {
        {"the written layout", "##   Velmora configuration file\n###  DO NOT MAKE CHANGES\n\n::GENERAL::\n"
         "LanguageID 1\nCheckForUpdates 0\nStartWithWindows 1\nRunAsAdmin 0\n\n::SOUNDS::\n"
         "Bell=='$D/bell.wav'\n", {1, false, true, false}, {{"Bell", "$D/bell.wav"}}},
        {"keys in any order, blanks and tabs around and inside the value",
         "::GENERAL::\nRunAsAdmin\t0 \n  StartWithWindows \t 1\t\nCheckForUpdates 0 trailing words\n"
         "\tLanguageID \t1\n", {1, false, true, false}, {}},
        {"an equals sign stops the number", "::GENERAL::\nCheckForUpdates=1\nStartWithWindows=1\n",
         {0, false, false, true}, {}},
        {"nothing after the key reads 0", "::GENERAL::\nRunAsAdmin\nCheckForUpdates", {0, false, false, false}, {}},
        {"a key on two lines: the later wins",
         "::GENERAL::\nLanguageID 1\nStartWithWindows 1\nLanguageID 0\nStartWithWindows 0\nStartWithWindows 7\n",
         {0, true, true, true}, {}},
        {"two keys on one line: only the first of the fixed order counts",
         "::GENERAL::\nStartWithWindows 1 LanguageID 1\n", {1, true, false, true}, {}},
        {"a language outside the two columns is English",
         "::GENERAL::\nLanguageID 1\nLanguageID 2\n", {0, true, false, true}, {}},
        {"blanks inside the number join its digits", "::GENERAL::\nLanguageID 1 2\n", {0, true, false, true}, {}},
        {"numbers of 20 digits and more saturate, they do not wrap to 0",
         "::GENERAL::\nCheckForUpdates 18446744073709551616\nStartWithWindows 99999999999999999999\n",
         {0, true, true, true}, {}},
        {"a negative language", "::GENERAL::\nLanguageID 1\nLanguageID -1\n", {0, true, false, true}, {}},
        {"keys above the general section are ignored",
         "LanguageID 1\nRunAsAdmin 0\n::GENERAL::\nCheckForUpdates 0\n", {0, false, false, true}, {}},
        {"key lines in the sound section are sound lines, refused",
         "::GENERAL::\n::SOUNDS::\nLanguageID 1\nRunAsAdmin 0\n", defaults, {}},
        {"a section marker anywhere makes a section line, nothing else on it counts",
         "x ::GENERAL:: LanguageID 1\nRunAsAdmin 0\nLanguageID 1 ::SOUNDS:: RunAsAdmin 1\n"
         "Bell=='$D/bell.wav'\n", {0, true, false, false}, {{"Bell", "$D/bell.wav"}}},
        {"back to the general section after the sounds",
         "::SOUNDS::\nBell=='$D/bell.wav'\n::GENERAL::\nLanguageID 1\nChime=='$D/chime.wav'\n",
         {1, true, false, true}, {{"Bell", "$D/bell.wav"}}},
        {"blanks before the first apostrophe and text after the last",
         "::SOUNDS::\n My bell ==  '$D/bell.wav' (old)\n", defaults, {{" My bell ", "$D/bell.wav"}}},
        {"an empty name", "::SOUNDS::\n=='$D/chime.wav'\n", defaults, {{"", "$D/chime.wav"}}},
        {"the first == splits the line",
         "::SOUNDS::\nA==B=='$D/bell.wav'\n", defaults, {{"A", "$D/bell.wav"}}},
        {"the path runs from the first to the last apostrophe",
         "::SOUNDS::\nQuote=='$D/it's.wav'\n", defaults, {{"Quote", "$D/it's.wav"}}},
        {"one apostrophe, or no ==", "::SOUNDS::\nBell=='$D/bell.wav\nBell='$D/bell.wav'\nBell = = '$D/bell.wav'\n",
         defaults, {}},
        {"%windir% and what precedes it become the system folder",
         "::SOUNDS::\nDing=='%windir%/media/ding.wav'\nDong=='C:%windir%/media/ding.wav'\n"
         "Case=='%WINDIR%/media/ding.wav'\n",
         defaults, {{"Ding", "$D/media/ding.wav"}, {"Dong", "$D/media/ding.wav"}}},
        {"an upper-case extension, another file type, a folder: refused",
         "::SOUNDS::\nLoud=='$D/LOUD.WAV'\nNotes=='$D/notes.txt'\nFolder=='$D/folder.wav'\n", defaults, {}},
        {"a missing file drops its line and the later sounds move up",
         "::SOUNDS::\nA=='$D/bell.wav'\nGone=='$D/gone.wav'\nC=='$D/chime.wav'\n", defaults,
         {{"A", "$D/bell.wav"}, {"C", "$D/chime.wav"}}},
        {"CR LF line ends", "::GENERAL::\r\nLanguageID 1\r\nRunAsAdmin 0\r\n::SOUNDS::\r\nBell=='$D/bell.wav'\r\n",
         {1, true, false, false}, {{"Bell", "$D/bell.wav"}}},
        {"UTF-8 names", "::SOUNDS::\nClopoțel ș=='$D/bell.wav'\n", defaults, {{"Clopoțel ș", "$D/bell.wav"}}},
        {"a stray byte in a name is its Latin-1 letter and the line stays in its place",
         "::SOUNDS::\nCaf\xE9 ș=='$D/bell.wav'\n\xF4\x90\x80\x80=='$D/chime.wav'\nLast=='$D/bell.wav'\n",
         defaults,
         {{"Café ș", "$D/bell.wav"}, {"ô\u0090\u0080\u0080", "$D/chime.wav"}, {"Last", "$D/bell.wav"}}},
        {"an empty file", "", defaults, {}},
    };
    // Each case starts from fresh state. A key that is not read keeps its default. For example,
    // "CheckForUpdates=1" stops at '=' and reads 0, "StartWithWindows=1" also reads 0, and
    // RunAsAdmin keeps its default true, which gives {0, false, false, true}.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new section starts the text outside any section, so keys above "::GENERAL::" are
        // ignored, as one case expects.
        settingsfile::Section section;
        Values v;
        std::vector<settingsfile::Sound> sounds;
        // "$D" is expanded before reading. The folder passed in is what "%windir%" stands for.
        settingsfile::LoadSettingsText(files.Expand(c.text), Widen(files.dir.path()), section, v, sounds);
        EXPECT_EQ(v.languageId, c.values.languageId);
        EXPECT_EQ(v.checkForUpdates, c.values.checkForUpdates);
        EXPECT_EQ(v.startWithWindows, c.values.startWithWindows);
        EXPECT_EQ(v.runAsAdmin, c.values.runAsAdmin);
        std::vector<Listed> got, want;
        // Both sides are compared as narrow text, and the expected paths are expanded the same way
        // the input was.
        for (const auto& s : sounds)
            got.push_back({Narrow(s.name), Narrow(s.path)});
        for (const auto& s : c.sounds)
            want.push_back({s.name, files.Expand(s.path)});
        EXPECT_EQ(got, want);
    }
}

TEST(SettingsReader, APathHoldingNulIsRefused)
{
    // The file check would see only the text before the NUL; the rest would
    // be stored, and after one write a second "%windir%" behind it would
    // name another file.
    SettingsFiles files;
    // The NUL is built as a one-character string, because a literal "\0" inside a quoted string
    // would end that string at the NUL.
    const std::string nul(1, '\0');
    for (const std::string& line :
         {"Bell=='$D/bell.wav" + nul + "junk'", "Bell=='%windir%/bell.wav" + nul + "%windir%/chime.wav'",
          "Bell=='$D/bell.wav" + nul + "'"}) {
        SCOPED_TRACE(line);
        settingsfile::Section section;
        Values v;
        std::vector<settingsfile::Sound> sounds;
        // The Chime line after each refused line must still be read, so refusing one line does not
        // stop the reader.
        settingsfile::LoadSettingsText(files.Expand("::SOUNDS::\n" + line + "\nChime=='$D/chime.wav'\n"),
                                       Widen(files.dir.path()), section, v, sounds);
        // ASSERT rather than EXPECT, because sounds[0] would be out of range on an empty result.
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].name, "Chime");
    }
}

TEST(SettingsReader, WhatTheReaderMakesOfALineComesBackTheSame)
{
    SettingsFiles files;
    // The names hold bytes that are not valid UTF-8. The expected names show that each such byte
    // becomes its Latin-1 letter, while a valid sequence such as C3 A9 stays the single letter é.
    // The three bytes ED A0 80 encode a surrogate, so they become three Latin-1 letters.
    const std::string text = files.Expand("::SOUNDS::\n\xC8\xE9\xC3\xA9 \xFF\x80=='$D/bell.wav'\n"
                                          "\xED\xA0\x80=='%windir%/chime.wav'\n");
    auto read = [&files](const std::string& t) {
        settingsfile::Section section;
        Values v;
        std::vector<settingsfile::Sound> sounds;
        settingsfile::LoadSettingsText(t, Widen(files.dir.path()), section, v, sounds);
        return sounds;
    };
    const std::vector<settingsfile::Sound> first = read(text);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(Narrow(first[0].name), "Èéé ÿ\u0080");
    EXPECT_EQ(Narrow(first[1].name), "í\u00a0\u0080");
    // The text is written from what was read and then read again. Both the names and the path that
    // came from "%windir%" must come back unchanged.
    const std::vector<settingsfile::Sound> again = read(TextWithSounds(first));
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].name, first[i].name) << i;
        EXPECT_EQ(again[i].path, first[i].path) << i;
    }
}

TEST(SettingsReader, ASoundFileNamedInAnotherEncodingIsFoundAndWrittenBackAsItWas)
{
    // The name is a text for the user and reads as every text does; the path
    // names a file by its bytes, whatever they are.
    SettingsFiles files;
    // These file names are not UTF-8. One holds the Latin-1 byte E9, and the other holds bytes
    // that form no character at all.
    WriteFile(files.dir.file("caf\xE9.wav"), "RIFF");
    WriteFile(files.dir.file("\xFF\x80\xC3.wav"), "RIFF");
    const std::string text = files.Expand("::SOUNDS::\nCaf\xE9=='$D/caf\xE9.wav'\n"
                                          "Odd=='$D/\xFF\x80\xC3.wav'\nBell=='$D/bell.wav'\n");
    settingsfile::Section section;
    Values v;
    std::vector<settingsfile::Sound> sounds;
    settingsfile::LoadSettingsText(text, Widen(files.dir.path()), section, v, sounds);
    ASSERT_EQ(sounds.size(), 3u);
    // The name's stray E9 reads as é, as with any other name.
    EXPECT_EQ(Narrow(sounds[0].name), "Café");

    const std::string written = TextWithSounds(sounds);
    // The name is written back as UTF-8 (C3 A9), while the path keeps its raw E9 and FF 80 C3
    // bytes, so the same files are found again.
    EXPECT_NE(written.find(files.Expand("\nCaf\xC3\xA9=='$D/caf\xE9.wav'\nOdd=='$D/\xFF\x80\xC3.wav'\n"
                                        "Bell=='$D/bell.wav'\n")),
              std::string::npos)
        << written;
    // NarrowPath gives back the exact bytes of the file name, not a re-encoded form.
    EXPECT_EQ(NarrowPath(sounds[1].path), files.dir.file("\xFF\x80\xC3.wav")) << "as the system is asked";

    // "%windir%" stands for a system folder of such a name just as well.
    const std::string system = files.dir.file("syst\xE8me");
    mkdir(system.c_str(), 0755);
    WriteFile(system + "/d\xEEng.wav", "RIFF");
    sounds.clear();
    // The system folder is passed through WidenPath, not Widen, because it names a folder by its
    // bytes.
    settingsfile::LoadSettingsText("::SOUNDS::\nDing=='%windir%/d\xEEng.wav'\n", WidenPath(system), section, v,
                                   sounds);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(NarrowPath(sounds[0].path), system + "/d\xEEng.wav");

    // The folder and what follows "%windir%" are joined as bytes: the last
    // byte of the one and the first of the other may make one character,
    // and the path reads as the same path written out whole.
    const std::string cafe = files.dir.file("caf\xC3\xA9");
    mkdir(cafe.c_str(), 0755);
    WriteFile(cafe + "/bell.wav", "RIFF");
    sounds.clear();
    // The folder ends in C3 and the text after "%windir%" begins with A9. Joined, they make "caf"
    // C3 A9, the folder created just above, so the result must equal the path written out whole.
    settingsfile::LoadSettingsText("::SOUNDS::\nBell=='%windir%\xA9/bell.wav'\n",
                                   WidenPath(files.dir.file("caf\xC3")), section, v, sounds);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].path, WidenPath(cafe + "/bell.wav"));
}

TEST(SettingsWriter, LayoutAndReadBack)
{
    SettingsFiles files;
    AudioAlarm bell(Widen("Clopoțel"), Widen(files.dir.file("bell.wav")));
    // The blanks at both ends of the name are written unchanged before "==".
    AudioAlarm chime(" Chime two ", Widen(files.dir.file("media/ding.wav")));
    const std::vector<AudioAlarm*> sounds = {&bell, &chime};

    const std::string text = settingsfile::SettingsFileText({1, false, true, false}, sounds);
    EXPECT_EQ(text, files.Expand("##   Velmora configuration file\n"
                                 "###  DO NOT MAKE CHANGES\n"
                                 "\n"
                                 "::GENERAL::\n"
                                 "LanguageID 1\n"
                                 "CheckForUpdates 0\n"
                                 "StartWithWindows 1\n"
                                 "RunAsAdmin 0\n"
                                 "\n"
                                 "::SOUNDS::\n"
                                 "Clopoțel=='$D/bell.wav'\n"
                                 " Chime two =='$D/media/ding.wav'\n"));
    // Even with no sounds, both section headers are written.
    EXPECT_EQ(settingsfile::SettingsFileText({}, {}),
              "##   Velmora configuration file\n###  DO NOT MAKE CHANGES\n\n::GENERAL::\n"
              "LanguageID 0\nCheckForUpdates 1\nStartWithWindows 0\nRunAsAdmin 1\n\n::SOUNDS::\n");

    // What one writer writes, the reader gives back, whatever the values.
    for (int bits = 0; bits < 16; ++bits) {
        // The 16 values of bits cover every combination: bit 0 gives languageId 0 or 1, and bits 1
        // to 3 give the three flags. For example, bits = 5 gives {1, false, true, false}.
        const Values in{bits & 1, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        settingsfile::Section section;
        // Each field starts at a value different from the one written, so a field the reader
        // failed to set would show as a mismatch.
        Values out{7, !in.checkForUpdates, !in.startWithWindows, !in.runAsAdmin};
        std::vector<settingsfile::Sound> read;
        settingsfile::LoadSettingsText(settingsfile::SettingsFileText(in, sounds), Widen(files.dir.path()),
                                       section, out, read);
        EXPECT_EQ(out.languageId, in.languageId) << bits;
        EXPECT_EQ(out.checkForUpdates, in.checkForUpdates) << bits;
        EXPECT_EQ(out.startWithWindows, in.startWithWindows) << bits;
        EXPECT_EQ(out.runAsAdmin, in.runAsAdmin) << bits;
        // ASSERT, so that the indexing below never reads past the end.
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].name, bell.soundname);
        EXPECT_EQ(read[0].path, bell.soundpath);
        EXPECT_EQ(read[1].name, chime.soundname);
        EXPECT_EQ(read[1].path, chime.soundpath);
    }
}

TEST(SettingsWriter, AFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.file("config.ini");
    // The old file is written in full before any limit is set.
    const std::string old = settingsfile::SettingsFileText({1, false, true, false}, {});
    WriteFile(path, old);
    {
        // Room for less than the new text: the disk fills up halfway.
        const FileSizeLimit limit(40, SIG_IGN);
        // The two header lines alone are 32 + 25 = 57 bytes, more than the 40 allowed, so the
        // write must fail partway.
        EXPECT_FALSE(ReplaceFile(path, settingsfile::SettingsFileText({}, {})));
    }
    EXPECT_EQ(ReadFile(path), old);
    // Entries lists the whole folder, so a temporary file left beside config.ini would make this
    // fail.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"}) << "no temporary is left";

    // The parent folder does not exist, so nothing can be written there.
    EXPECT_FALSE(ReplaceFile(dir.file("missing/config.ini"), settingsfile::SettingsFileText({}, {})));
    // Once the limit is gone, the same replacement succeeds and the new text takes the old one's
    // place.
    EXPECT_TRUE(ReplaceFile(path, settingsfile::SettingsFileText({}, {})));
    EXPECT_EQ(ReadFile(path), settingsfile::SettingsFileText({}, {}));
}

TEST(SettingsReader, AnythingButARegularFileCountsAsMissing)
{
    // A folder once ended the start with an exception, a named pipe kept it
    // waiting for a writer for ever.
    TempDir dir;
    const std::string text = settingsfile::SettingsFileText({1, false, true, false}, {});
    WriteFile(dir.file("file"), text);
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    // A link to the regular file, which is expected to read like the file itself. The dangling
    // link next to it points to nothing and is expected to count as absent.
    ASSERT_EQ(symlink(dir.file("file").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);

    // Something there that cannot be read is told apart from nothing, so
    // that the first write can keep it.
    const struct {
        const char* name;
        // 2 is left for a file that was read but did not match the written text.
        int read;  // 1 read whole, 0 nothing there, 3 something that cannot be read
    } cases[] = {{"file", 1},     {"link", 1},   {"absent", 0},
                 {"dangling", 0}, {"folder", 3}, {"fifo", 3}};
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        // The read runs through InChild with a limit of 10, so a read that blocks, for example on
        // the fifo, cannot stop the test. Per the message, -1 means the child was killed, hung or
        // threw.
        const int got = InChild(10, [&] {
            std::string read;
            switch (settingsfile::ReadSettingsFile(path, read)) {
            case FileRead::Missing:
                return 0;
            case FileRead::Unreadable:
                return 3;
            case FileRead::Read:
                break;
            }
            // The content is compared as well, so the link must reach the file's own text.
            return read == text ? 1 : 2;
        });
        EXPECT_EQ(got, c.read) << c.name << " (-1: killed, hung or threw)";
    }
}
