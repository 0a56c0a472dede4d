#include "model/global.h"
#include "storage/Saving.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

wxString langmatrix[nr_of_gui_texts][nr_of_languages];
int lid = 0;
MyTaskBarIcon* m_taskBarIcon = nullptr;

const int MAXTASKS = 100;
task ltasks[100];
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
    ForgetToldSaveFailures();
}

namespace
{
// The characters that carry the bytes of a path that are no UTF-8.
const char32_t kPathByteBase = 0x100000;

bool CarriesPathByte(char32_t cp)
{
    return cp >= kPathByteBase && cp < kPathByteBase + 0x100;
}

// What a byte that is no UTF-8 gives in a text, and in a path.
char32_t StrayLetter(unsigned char b)
{
    return b == 0 ? 0xFFFD : b;
}

char32_t StrayPathByte(unsigned char b)
{
    return kPathByteBase + b;
}

// Widens the run of 7-bit characters other than NUL (and, with `lessThan`,
// other than "<") that starts at in[i], many at a time, into w[k...];
// returns where the run ends, and `k` has moved as far. Needs room in `w`
// for n - i more characters.
size_t WidenPlainRun(const unsigned char* in, size_t i, size_t n, wchar_t* w, size_t& k, bool lessThan)
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    // With no "<" wanted, a NUL stands in for it.
    const __m128i stop = _mm_set1_epi8(lessThan ? '<' : 0);
    for (; i + 16 <= n; i += 16, k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Stored whole: what follows a character that ends the run is
        // written over by the characters that come after it.
        const __m128i low = _mm_unpacklo_epi8(v, zero), high = _mm_unpackhi_epi8(v, zero);
        auto* out = reinterpret_cast<__m128i*>(w + k);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(low, zero));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low, zero));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high, zero));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high, zero));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, stop));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(v) | _mm_movemask_epi8(ends));
        if (mask != 0) {
            const size_t run = static_cast<size_t>(__builtin_ctz(mask));
            k += run;
            return i + run;
        }
    }
#else
    const uint64_t ones = 0x0101010101010101ull, highs = ones << 7;
    const uint64_t lt = ones * static_cast<unsigned char>('<');
    for (; i + 8 <= n; i += 8, k += 8) {
        uint64_t word;
        std::memcpy(&word, in + i, 8);
        const uint64_t x = word ^ lt;
        if (((word | ((word - ones) & ~word)) & highs) != 0 || (lessThan && ((x - ones) & ~x & highs) != 0))
            break;
        for (int j = 0; j < 8; ++j)
            w[k + j] = static_cast<wchar_t>((word >> (8 * j)) & 0xFF);
    }
#endif
    for (; i < n && in[i] != 0 && in[i] < 0x80 && !(lessThan && in[i] == '<'); ++i)
        w[k++] = static_cast<wchar_t>(in[i]);
    return i;
}

// Decodes the `n` bytes at `s`: valid UTF-8 sequences give their characters,
// every other byte what `stray` makes of it. `pathBytes` also counts NUL and
// the characters that carry bytes as no character. With `lineFeeds`, each
// line-feed mark (delimiterForNewLine) gives a line feed: the mark is 7-bit,
// so it reads the same whether it is replaced before the decoding or in it.
template <class Stray>
wxString Decode(const char* s, size_t n, bool pathBytes, bool lineFeeds, Stray stray)
{
    static_assert(sizeof(wchar_t) == 4, "wxString holds whole code points");
    // Every byte gives at most one character. The characters go through a
    // small buffer into the text, which takes its room once: a long text is
    // written where it stays, and a run of 7-bit characters (most of any
    // text) is widened many at a time.
    wxString out;
    out.reserve(n);
    const std::string& mark = delimiterForNewLine;
    const unsigned char* const in = reinterpret_cast<const unsigned char*>(s);
    const size_t kBuffer = 4096;
    wchar_t w[kBuffer];
    size_t k = 0;
    for (size_t i = 0; i < n;) {
        // Room for a whole step of the run, and one more character.
        if (k + 17 > kBuffer) {
            out.append(w, k);
            k = 0;
        }
        i = WidenPlainRun(in, i, std::min(n, i + (kBuffer - 1 - k)), w, k, lineFeeds);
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
        if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ||
                   (pathBytes && CarriesPathByte(cp))))
            ok = false;
        if (ok) {
            w[k++] = static_cast<wchar_t>(cp);
            i += len;
        } else {
            w[k++] = static_cast<wchar_t>(stray(lead));
            ++i;
        }
    }
    out.append(w, k);
    return out;
}

// Encodes `s` as UTF-8; `pathBytes` turns the characters that carry bytes
// back into their bytes.
std::string Encode(const wxString& s, bool pathBytes)
{
    // Encoded by hand so that a value that is no character (which only a
    // faulty source could put into a text) costs that one value, not the text.
    std::string out;
    out.reserve(s.length());
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it) {
        char32_t cp = static_cast<char32_t>(static_cast<wxUniChar>(*it).GetValue());
        if (pathBytes && CarriesPathByte(cp)) {
            out += static_cast<char>(cp - kPathByteBase);
            continue;
        }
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

wxString Widen(const std::string& s)
{
    // Any byte that is no UTF-8 (a file edited in a one-byte encoding, a
    // stray byte in a command's output) gives its Latin-1 letter, so one bad
    // byte never costs the rest; NUL, which no box can hold, the replacement
    // character.
    return Decode(s.data(), s.size(), false, false, StrayLetter);
}

std::string Narrow(const wxString& s)
{
    return Encode(s, false);
}

wxString WidenPath(const std::string& s)
{
    return Decode(s.data(), s.size(), true, false, StrayPathByte);
}

std::string NarrowPath(const wxString& s)
{
    return Encode(s, true);
}

wxString WidenMarked(const char* text, size_t size, bool path, bool marks)
{
    return path ? Decode(text, size, true, marks, StrayPathByte) : Decode(text, size, false, marks, StrayLetter);
}
