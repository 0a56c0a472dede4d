// The UI text table's content: exact texts of the rows other code depends on,
// which rows are written at all, and the Romanian letters.
// This file is UTF-8.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "mainwindow/TextTable.h"
#include "model/global.h"

namespace
{
// FromUTF8 decodes the bytes as UTF-8 whatever the process locale is, so the Romanian letters in
// these literals compare equal to the table's texts.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// Rows the table writes, as inclusive ranges.
const std::pair<int, int> kWrittenRanges[] = {
    {0, 1},     {6, 21},    {26, 36},   {41, 102},  {121, 132}, {136, 137}, {156, 169},
    {180, 186}, {190, 194}, {200, 211}, {220, 224}, {250, 252}, {261, 263},
};

// Rows written as empty text in both languages.
const std::pair<int, int> kEmptyRanges[] = {
    {51, 52}, {55, 57}, {69, 72}, {85, 89}, {94, 94}, {127, 132}, {160, 167}, {252, 252},
};

// Rows whose Romanian text is the English one.
const int kSameInBothLanguages[] = {0, 1, 61, 80, 99, 100, 156, 157, 158, 159, 185, 186, 201};

// Turns inclusive ranges into the set of every row they cover; for example {51, 52}, {55, 57}
// gives 51, 52, 55, 56, 57. Overlapping ranges merge, so the size asserts below would catch a
// mistyped range that overlaps another.
std::set<int> Expand(const std::pair<int, int>* begin, const std::pair<int, int>* end)
{
    std::set<int> rows;
    for (auto r = begin; r != end; ++r)
        for (int row = r->first; row <= r->second; ++row)
            rows.insert(row);
    return rows;
}

std::set<int> WrittenRows()
{
    return Expand(std::begin(kWrittenRanges), std::end(kWrittenRanges));
}

std::set<int> EmptyWrittenRows()
{
    return Expand(std::begin(kEmptyRanges), std::end(kEmptyRanges));
}

class TextTable : public ::testing::Test
{
protected:
    // Each test starts from a reset program state and a freshly filled table. The tests change
    // lid, so TearDown resets again and no test leaks its language into the next.
    void SetUp() override
    {
        ResetProgramState();
        FillTextTable();
    }
    void TearDown() override { ResetProgramState(); }
};
}  // namespace

TEST_F(TextTable, RowsOtherCodeDependsOnHaveTheirExactTexts)
{
    // A null Romanian text means only the English column of that row is checked.
    const struct {
        int row;
        const char* english;
        const char* romanian;
    } cases[] = {
        {0, "Velmora", "Velmora"},
        {1, "1.0.0", "1.0.0"},
        {33, "Finished", "Terminat"},
        {78,
         "*One command per line (multiple cmds can be combined by using the & operator).\n"
         "** Each command is executed independently of the rest of the commands.",
         "* O singură comandă per linie (se pot îmbina multiple comenzi prin folosirea "
         "operatorului &).\n** Fiecare comandă este executată independent de restul comenzilor."},
        {95, "Y", "A"},
        {96, "M", "L"},
        {97, "D", "Z"},
        {98, "H", "O"},
        {99, "M", "M"},
        {100, "S", "S"},
        {136, "English", "Engleză"},
        {137, "Romanian", "Română"},
        {138, "", ""},
        {181,
         "<html><head><title>About</title><meta charset=\"UTF-8\"></head><body>"
         "<font size=\"3\" color=\"red\"></font><br/>",
         nullptr},
        {186, "</body><html>", "</body><html>"},
        {205, "The number of tasks that can be managed by the program is restricted to 100!",
         "Numărul de sarcini care pot fi gestionate de aplicație este limitat la 100!"},
        {207, "status code: ", nullptr},
        {263, "Velmora: free stopwatch and alarm clock", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Column 0 holds English and column 1 holds Romanian, the same order lid uses in T.
        EXPECT_EQ(langmatrix[c.row][0], U(c.english));
        if (c.romanian != nullptr) {
            EXPECT_EQ(langmatrix[c.row][1], U(c.romanian));
        }
    }
    // Row 78 is told apart from user text by comparing with both columns,
    // so the two must differ.
    EXPECT_NE(langmatrix[78][0], langmatrix[78][1]);
    // The backslash of the sound folder is one character, not an escape.
    EXPECT_TRUE(langmatrix[184][0].EndsWith("<i>%windir%\\media</i>)</font></body><html>"));
    EXPECT_TRUE(langmatrix[184][1].EndsWith("<i>%windir%\\media</i>)</font></body><html>"));
}

TEST_F(TextTable, LookupFollowsTheLanguageSelector)
{
    // T reads the column chosen by lid, so each check runs after lid is set.
    lid = 0;
    EXPECT_EQ(T(263), "Velmora: free stopwatch and alarm clock");
    lid = 1;
    EXPECT_EQ(T(205), U("Numărul de sarcini care pot fi gestionate de aplicație este limitat la 100!"));
    EXPECT_EQ(T(137), U("Română"));
}

TEST_F(TextTable, AboutPageSectionsCarryVersionAndFixedPieces)
{
    const struct {
        int row;
        int language;
        const char* head;
        const char* inside;
        const char* tail;
    } cases[] = {
        {182, 0,
         "<font size=\"4\"><u>Application details</u>:</font><br/><br/>"
         "<font size=\"3\" color=\"red\">Version: 1.0.0<br/>",
         "<br/>Languages: English, Romanian<br/>Compatibility: Windows 10/8/7<br/>", "</font><br/>"},
        {182, 1,
         "<font size=\"4\"><u>Detalii aplicație</u>:</font><br/><br/>"
         "<font size=\"3\" color=\"red\">Versiune: 1.0.0<br/>",
         "<br/>Limbi: Engleză, Română<br/>Compatibilitate: Windows 10/8/7<br/>", "</font><br/>"},
        {184, 0,
         "<font size=\"4\"><u>Resources used</u>:</font><br/><br/>"
         "<font size=\"3\" color=\"red\"> - Icons' source: ",
         "<br/> - Songs' source: the media files incorporated in the Windows operating system ",
         "</font></body><html>"},
        {184, 1,
         "<font size=\"4\"><u>Resurse folosite</u>:</font><br/><br/>"
         "<font size=\"3\" color=\"red\"> - Sursă pictograme: ",
         "<br/> - Sursă melodii: fișierele media încorporate în cadrul sistemului de operare "
         "Windows (localizate în folderul ",
         "</font></body><html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " language " << c.language);
        // A reference into the table, so the checks see the stored text itself.
        const wxString& text = langmatrix[c.row][c.language];
        EXPECT_TRUE(text.StartsWith(U(c.head))) << text;
        EXPECT_NE(text.Find(U(c.inside)), wxNOT_FOUND) << text;
        EXPECT_TRUE(text.EndsWith(U(c.tail))) << text;
    }
}

TEST_F(TextTable, OnlyTheWrittenRowsHoldText)
{
    const std::set<int> written = WrittenRows();
    const std::set<int> empty = EmptyWrittenRows();
    // The counts tie the range tables to their sums: the written ranges cover
    // 2+16+11+62+12+2+14+7+5+12+5+3+3 = 154 rows, and the empty ranges cover 2+3+4+5+1+6+8+1 = 30.
    ASSERT_EQ(written.size(), 154u);
    ASSERT_EQ(empty.size(), 30u);

    // Every row below nr_of_gui_texts is checked, in every language. A row holds text exactly when
    // it is written and is not one of the rows written empty, so any row outside the ranges must
    // stay empty.
    for (int row = 0; row < nr_of_gui_texts; ++row) {
        SCOPED_TRACE(row);
        const bool holdsText = written.count(row) != 0 && empty.count(row) == 0;
        for (int language = 0; language < nr_of_languages; ++language) {
            EXPECT_EQ(langmatrix[row][language].empty(), !holdsText) << "language " << language;
        }
    }
}

TEST_F(TextTable, RowsWrittenEmptyStayEmpty)
{
    // These rows are written yet hold nothing, so they are checked on their own, apart from the
    // unwritten rows.
    for (int row : EmptyWrittenRows()) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(langmatrix[row][0].empty());
        EXPECT_TRUE(langmatrix[row][1].empty());
    }
    // Two languages, so the language list ends right after them.
    EXPECT_TRUE(langmatrix[138][0].empty());
    EXPECT_TRUE(langmatrix[138][1].empty());
}

TEST_F(TextTable, RomanianIsATranslationExceptWhereTheTextIsLanguageFree)
{
    // Rows whose text is not tied to a language, such as the name, the version and the H/M/S
    // letters, are listed as identical in both columns.
    const std::set<int> same(std::begin(kSameInBothLanguages), std::end(kSameInBothLanguages));
    const std::set<int> empty = EmptyWrittenRows();
    for (int row : WrittenRows()) {
        // Empty rows are equal in both languages by definition, so they would wrongly fail the
        // not-equal check.
        if (empty.count(row) != 0)
            continue;
        SCOPED_TRACE(row);
        if (same.count(row) != 0) {
            EXPECT_EQ(langmatrix[row][1], langmatrix[row][0]);
        } else {
            // Any other written row must really differ, so that an untranslated English copy in
            // the Romanian column is caught.
            EXPECT_NE(langmatrix[row][1], langmatrix[row][0]);
        }
    }
}

TEST_F(TextTable, RomanianUsesCommaBelowLettersNeverCedillas)
{
    // These are s and t with cedilla, in lower and upper case; Romanian text must use the
    // comma-below forms instead.
    const wxUniChar cedillas[] = {0x015F, 0x0163, 0x015E, 0x0162};
    bool sawCommaBelow = false;
    for (int row = 0; row < nr_of_gui_texts; ++row) {
        const wxString& text = langmatrix[row][1];
        // Each cedilla letter is searched for separately, so a failure names the row in which it
        // was found.
        for (wxUniChar c : cedillas) {
            EXPECT_EQ(text.Find(c), wxNOT_FOUND) << "row " << row;
        }
        // These are lower-case s and t with comma below; finding either in any row is enough.
        if (text.Find(wxUniChar(0x0219)) != wxNOT_FOUND || text.Find(wxUniChar(0x021B)) != wxNOT_FOUND)
            sawCommaBelow = true;
    }
    // Guards against the whole column having lost its non-ASCII letters.
    EXPECT_TRUE(sawCommaBelow);
}

TEST_F(TextTable, FileMessagesInBothLanguagesTakeWhatTheyName)
{
    const struct {
        FileText which;
        const char* places;  // the conversions, in order
    } cases[] = {
        {FileText::CannotSave, "ss"},
        {FileText::KeptUnreadable, "ss"},
        {FileText::KeptUnreadableSettings, "ss"},
        {FileText::KeptUntaken, "sdds"},
        {FileText::AlreadyRunning, "s"},
        {FileText::CannotLock, "s"},
    };
    for (const auto& c : cases) {
        // FileText is an enum class, so it is cast to int for the trace to print it.
        SCOPED_TRACE(static_cast<int>(c.which));
        // FileMessage picks its text by lid, so lid is switched between the two calls.
        lid = 0;
        const wxString english = FileMessage(c.which);
        lid = 1;
        const wxString romanian = FileMessage(c.which);
        EXPECT_NE(english, romanian);
        for (const wxString& text : {english, romanian}) {
            std::string places;
            // The letter after each '%' is gathered, giving a string such as "sdds" for two
            // strings around two integers; a '%' at the very end records '?', so it cannot match
            // the expected pattern.
            for (size_t at = text.find('%'); at != wxString::npos; at = text.find('%', at + 1))
                places += at + 1 < text.size() ? static_cast<char>(text[at + 1]) : '?';
            EXPECT_EQ(places, c.places) << text;
            const std::string given = c.places;
            // The arguments are chosen to suit the checked pattern: one path, two paths, or a
            // path, 51, 52 and a second path.
            const wxString filled = given == "s"    ? wxString::Format(text, "/first")
                                    : given == "ss" ? wxString::Format(text, "/first", "/second")
                                                      : wxString::Format(text, "/first", 51, 52, "/second");
            EXPECT_TRUE(filled.Contains("/first") && (given == "s" || filled.Contains("/second"))) << filled;
            // The first '/' in the filled text must be where "/first" starts. This shows the first
            // file argument comes before the second path in both languages.
            EXPECT_EQ(filled.find("/first"), filled.find('/')) << "the file is named first";
        }
    }
}
