#include "model/global.h"

#include <algorithm>
#include <cstring>
#include <wx/strconv.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

wxString langmatrix[nr_of_gui_texts][nr_of_languages];
int lid = 0;
MyTaskBarIcon* m_taskBarIcon = nullptr;

task ltasks[MAXTASKS];
int tasksNr = -1;
task tmptsk;

std::vector<AudioAlarm*> lsongs;

int selectedRow_in_grid = -1;
int prevSelectedRow_in_grid = -3;
int iINITIAL_SELECTION = -1;
bool taskListInGridUpdating = false;

const std::string sINITIAL_SELECTION = "[SELECTION]";
const std::string delimiterForNewLine = "<;<*nl>;>";
bool ConstructorSuccess = false;
std::string appFolderPath;
std::string tasksFile = "tasks.txt";

std::string settingsFile = "config.ini";
wxString WindowsDir;
const std::string conf_generalid = "::GENERAL::";
const std::string conf_idlang = "LanguageID";
const std::string conf_checkforupdates = "CheckForUpdates";
const std::string conf_startwithwindows = "StartWithWindows";
const std::string conf_runasadmin = "RunAsAdmin";
const std::string conf_songsid = "::SOUNDS::";
bool conf_general = false, conf_songs = false;
bool checkForUpdates_state = true, startWithWindows_state = false, runAsAdmin_state = true;
bool checkForUpdates_state_bk = true, startWithWindows_state_bk = false;
const std::string APP_NAME = "Velmora";

std::string updatesCenterUrl = "http://" VELMORA_UPDATE_HOST "/velmora/updatecenter.txt";
std::string updateInfoUrl = "http://" VELMORA_UPDATE_HOST "/velmora/updatenotification";
const int VERSION = 1;
bool new_version_available = false;
std::string new_version_code, new_version_link;
bool updateWindowOnTop = true;

int last_sec = -1;
wxString soundName, soundPath;
int soundRepetitionTime = 0;
time_t soundStartPlayingTime = 0;

int WINDOW_MODE = 0;
AboutAppFrame* aboutFrame = nullptr;
SettingsFrame* settingsFrame = nullptr;
StopwatchFrame* stopwatchFrame = nullptr;

static const wxString emptyText;

int CurrentLanguage()
{
    return (lid >= 0 && lid < nr_of_languages) ? lid : 0;
}

const wxString& T(int row)
{
    if (row < 0 || row >= nr_of_gui_texts)
        return emptyText;
    return langmatrix[row][CurrentLanguage()];
}

void ResetProgramState()
{
    for (auto& row : langmatrix)
        for (auto& cell : row)
            cell.clear();
    lid = 0;
    m_taskBarIcon = nullptr;
    for (auto& t : ltasks)
        t.ResetValues();
    tasksNr = -1;
    tmptsk.ResetValues();
    for (AudioAlarm* a : lsongs)
        delete a;
    lsongs.clear();
    selectedRow_in_grid = -1;
    prevSelectedRow_in_grid = -3;
    iINITIAL_SELECTION = -1;
    taskListInGridUpdating = false;
    ConstructorSuccess = false;
    appFolderPath.clear();
    tasksFile = "tasks.txt";
    settingsFile = "config.ini";
    WindowsDir.clear();
    conf_general = conf_songs = false;
    checkForUpdates_state = true;
    startWithWindows_state = false;
    runAsAdmin_state = true;
    checkForUpdates_state_bk = true;
    startWithWindows_state_bk = false;
    new_version_available = false;
    new_version_code.clear();
    new_version_link.clear();
    updateWindowOnTop = true;
    last_sec = -1;
    soundName.clear();
    soundPath.clear();
    soundRepetitionTime = 0;
    soundStartPlayingTime = 0;
    WINDOW_MODE = 0;
    aboutFrame = nullptr;
    settingsFrame = nullptr;
    stopwatchFrame = nullptr;
}

namespace
{
// The toolkit's own file-name form: each byte that is no UTF-8 is the
// character U+100000 + byte.
const wxMBConvUTF8& PathConversion()
{
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}
const wxUint32 kPathByteBase = 0x100000;

// True when the byte at s[i] cannot begin a character but the toolkit would
// read it as the start of a value of its own: NUL, and the lead byte of a
// UTF-16 half, of a value past U+10FFFF or of the old five- to seven-byte
// forms (which it reads wrongly, too).
bool BeginsNoCharacter(const std::string& s, size_t i)
{
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const unsigned char next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    return b == 0 || b >= 0xF5 || (b == 0xF4 && next >= 0x90) || (b == 0xED && next >= 0xA0);
}

// Decodes the `n` bytes at `s`: valid UTF-8 sequences give their characters,
// every other byte its Latin-1 letter, NUL the replacement character. With
// `lineFeeds`, each line-feed mark (delimiterForNewLine) gives a line feed:
// the mark is 7-bit, so it reads the same whether it is replaced before the
// decoding or in it.
wxString Decode(const char* s, size_t n, bool lineFeeds)
{
    static_assert(sizeof(wchar_t) == 4, "wxString holds whole code points");
    // Every byte gives at most one character. The characters go through a
    // small buffer into the text, which takes its room once: a long text is
    // written where it stays.
    wxString out;
    out.reserve(n);
    const std::string& mark = delimiterForNewLine;
    const unsigned char* const in = reinterpret_cast<const unsigned char*>(s);
    const size_t kBuffer = 4096;
    wchar_t w[kBuffer];
    size_t k = 0;
    for (size_t i = 0; i < n;) {
        if (k + 1 >= kBuffer) {
            out.append(w, k);
            k = 0;
        }
        // A run of 7-bit characters other than NUL (and "<" when marks are
        // looked for), as much of it as the buffer takes.
        const char lt = lineFeeds ? '<' : '\0';
        const size_t runEnd = FindStop(s, i, std::min(n, i + (kBuffer - 1 - k)), {'\0', lt, lt, lt}, true);
        for (; i < runEnd; ++i)
            w[k++] = static_cast<wchar_t>(in[i]);
        if (i >= n || k + 1 >= kBuffer)
            continue;
        const unsigned char lead = in[i];
        if (lead == '<') {
            // Only a run that looks for marks ends at a "<".
            const bool isMark = n - i >= mark.size() && std::memcmp(in + i, mark.data(), mark.size()) == 0;
            w[k++] = isMark ? L'\n' : L'<';
            i += isMark ? mark.size() : 1;
            continue;
        }
        // NUL, a continuation byte or a lead byte of no UTF-8 form is no
        // character (len 0).
        const size_t len = lead < 0x80 ? 0 : Utf8LeadLength(lead);
        static const char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        char32_t cp = lead & (0xFF >> (len + 1));
        const char32_t least = kLeast[len];
        bool ok = len > 0 && i + len <= n;
        for (size_t j = 1; ok && j < len; ++j) {
            const unsigned char b = static_cast<unsigned char>(s[i + j]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, UTF-16 halves and values past U+10FFFF are no
        // characters: their bytes stand for themselves.
        if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            w[k++] = static_cast<wchar_t>(cp);
            i += len;
        } else {
            w[k++] = static_cast<wchar_t>(lead == 0 ? 0xFFFD : lead);
            ++i;
        }
    }
    out.append(w, k);
    return out;
}

// Encodes `s` as UTF-8.
std::string Encode(const wxString& s)
{
    // Encoded by hand so that a value that is no character (which only a
    // faulty source could put into a text) costs that one value, not the text.
    std::string out;
    out.reserve(s.length());
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it) {
        char32_t cp = static_cast<char32_t>(static_cast<wxUniChar>(*it).GetValue());
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
}  // namespace

size_t Utf8LeadLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                         : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

size_t FindStop(const char* text, size_t from, size_t size, const std::array<char, 4>& stops, bool high)
{
    size_t i = from;
#ifdef __SSE2__
    const __m128i s0 = _mm_set1_epi8(stops[0]), s1 = _mm_set1_epi8(stops[1]);
    const __m128i s2 = _mm_set1_epi8(stops[2]), s3 = _mm_set1_epi8(stops[3]);
    const int highBits = high ? 0xFFFF : 0;
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, s0), _mm_cmpeq_epi8(v, s1)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, s2), _mm_cmpeq_epi8(v, s3)));
        const int mask = _mm_movemask_epi8(hit) | (_mm_movemask_epi8(v) & highBits);
        if (mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < size; ++i) {
        const char c = text[i];
        if ((high && static_cast<unsigned char>(c) >= 0x80) || c == stops[0] || c == stops[1] || c == stops[2] ||
            c == stops[3])
            return i;
    }
    return size;
}

wxString Widen(const std::string& s)
{
    // Any byte that is no UTF-8 (a file edited in a one-byte encoding, a
    // stray byte in a command's output) gives its Latin-1 letter, so one bad
    // byte never costs the rest; NUL, which no box can hold, the replacement
    // character.
    return Decode(s.data(), s.size(), false);
}

std::string Narrow(const wxString& s)
{
    return Encode(s);
}

wxString WidenPath(const std::string& s)
{
    // The toolkit reads the pieces between such bytes; each of them is
    // carried, and the continuation bytes after it are carried by the
    // toolkit as bytes that are no UTF-8.
    wxString out;
    out.reserve(s.size());
    size_t piece = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && !BeginsNoCharacter(s, i))
            continue;
        if (i > piece)
            out += wxString(s.data() + piece, PathConversion(), i - piece);
        if (i < s.size())
            out += wxUniChar(kPathByteBase + static_cast<unsigned char>(s[i]));
        piece = i + 1;
    }
    return out;
}

std::string NarrowPath(const wxString& s)
{
    const wxScopedCharBuffer bytes = s.mb_str(PathConversion());
    return std::string(bytes.data(), bytes.length());
}

wxString WidenMarked(const char* text, size_t size, bool marks)
{
    return Decode(text, size, marks);
}
