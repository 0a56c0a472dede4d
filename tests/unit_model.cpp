#include <gtest/gtest.h>

#include "model/global.h"

TEST(TaskRecord, DefaultRecordAndIndependentCopies)
{
    task t;
    EXPECT_EQ(t.id, -1);
    EXPECT_EQ(t.typeTaskCode, 0);
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.time_at_pause + t.taskStageTime + t.initialTaskStageTime, 0);
    EXPECT_EQ(t.startDateAndTime + t.endDateAndTime + t.creationDateAndTime + t.finalDateAndTime, 0);
    EXPECT_TRUE(t.description.empty() && t.sMessage.empty() && t.pathToDocumentFile.empty());
    EXPECT_TRUE(t.pathToSoundFile.empty() && t.sCommandToExecute.empty() && t.linksText.empty());
    EXPECT_FALSE(t.bMessage || t.bBeep || t.bMedia || t.bDefaultSounds || t.bPlaySound || t.bLoop ||
                 t.bProgram || t.bCommand || t.optionLock || t.optionShutdown || t.optionRestart ||
                 t.optionLogoff || t.optionHibernate || t.bExecuteCommand || t.bLink || t.bOpenDocument);

    task a;
    a.description = "first";
    a.sCommandToExecute = "echo a";
    task b = a;
    b.description = "second";
    b.sCommandToExecute = "echo b";
    EXPECT_EQ(a.description, "first");
    EXPECT_EQ(a.sCommandToExecute, "echo a");

    a.bExecuteCommand = a.optionShutdown = true;
    a.hz = 500;
    a.ResetValues();
    EXPECT_FALSE(a.bExecuteCommand || a.optionShutdown);
    EXPECT_EQ(a.hz, 0);
    EXPECT_TRUE(a.description.empty());
}

class TaskIds : public ::testing::Test
{
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
    // Appends a task the way the program does and returns its id.
    int Append()
    {
        ++tasksNr;
        ltasks[tasksNr].id = NextTaskId();
        return ltasks[tasksNr].id;
    }
};

TEST_F(TaskIds, FollowThePreviousTaskAndRenumberAbove199)
{
    EXPECT_EQ(Append(), 0);
    EXPECT_EQ(Append(), 1);
    ltasks[1].id = 199;
    EXPECT_EQ(Append(), 200);
    EXPECT_EQ(Append(), 3);  // the earlier tasks became 0, 1, 2
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(ltasks[i].id, i);
}

TEST_F(TaskIds, LoadedIdsContinueFromTheLastOne)
{
    const int loaded[] = {3, 8, 12};
    for (int id : loaded)
        ltasks[++tasksNr].id = id;
    EXPECT_EQ(Append(), 13);
}

TEST(TextTableAccess, LanguageOutsideTheColumnsReadsEnglishAndRowsOutsideReadEmpty)
{
    ResetProgramState();
    langmatrix[6][0] = "Set timer";
    langmatrix[6][1] = "Setează";
    lid = 1;
    EXPECT_EQ(T(6), "Setează");
    for (int bad : {2, -1, 100}) {
        lid = bad;
        EXPECT_EQ(T(6), "Set timer") << bad;
    }
    EXPECT_TRUE(T(300).empty());
    EXPECT_TRUE(T(-1).empty());
    ResetProgramState();
}

TEST(TextConversion, AValueThatIsNoCharacterCostsOnlyItself)
{
    // Such a value can only come from a faulty source; it must not empty
    // the whole text when the text is shown or saved.
    for (wxUint32 bad : {0x110000u, 0xD800u, 0xDFFFu, 0x7FFFFFFFu}) {
        wxString s = "a";
        s += wxUniChar(bad);
        s += wxString::FromUTF8("ș");
        EXPECT_EQ(Narrow(s), "a\xEF\xBF\xBDș") << std::hex << bad;
    }
    const wxString nul(L"x\0y", 3);
    EXPECT_EQ(Narrow(nul), std::string("x\0y", 3));
    // No box can show a NUL: read, it is the replacement character.
    EXPECT_EQ(Widen(std::string("x\0y", 3)), wxString(L"x\xFFFDy"));
}

TEST(TextConversion, APathKeepsEveryByte)
{
    // Valid UTF-8 reads as its characters, every other byte as the character
    // that carries it; either way the bytes come back as they were.
    const struct {
        std::string bytes;
        std::vector<wxUint32> read;
    } cases[] = {
        {"/tmp/ș.wav", {'/', 't', 'm', 'p', '/', 0x219, '.', 'w', 'a', 'v'}},
        {"caf\xE9", {'c', 'a', 'f', 0x1000E9}},
        {std::string("a\0b", 3), {'a', 0x100000, 'b'}},
        {"\xC0\xAF", {0x1000C0, 0x1000AF}},                          // overlong
        {"\xED\xA0\x80", {0x1000ED, 0x1000A0, 0x100080}},            // half of a UTF-16 pair
        {"\xF4\x90\x80\x80", {0x1000F4, 0x100090, 0x100080, 0x100080}},  // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", {0x1000F8, 0x100088, 0x100080, 0x100080, 0x100080}},  // an old five-byte form
        {"\xFE\x97\x97\x97\x97\x97\x97\x97",
         {0x1000FE, 0x100097, 0x100097, 0x100097, 0x100097, 0x100097, 0x100097, 0x100097}},
        {"\xF0\x8F\xBF\xBF \xE0\x9F\xBF", {0x1000F0, 0x10008F, 0x1000BF, 0x1000BF, ' ', 0x1000E0, 0x10009F, 0x1000BF}},
        {"\xE2\x82", {0x1000E2, 0x100082}},                          // cut short
        {"\xF4\x80\x83\xA9", {0x1000F4, 0x100080, 0x100083, 0x1000A9}},  // a carrying character itself
        {"\xF4\x80\x84\x80", {0x100100}},                            // the next one is a character
        {"\xF0\x9F\x98\x80", {0x1F600}},
    };
    for (const auto& c : cases) {
        const wxString w = WidenPath(c.bytes);
        std::vector<wxUint32> read;
        for (wxUniChar ch : w)
            read.push_back(ch.GetValue());
        EXPECT_EQ(read, c.read) << c.bytes;
        EXPECT_EQ(NarrowPath(w), c.bytes);
    }
    // Every text of one or two bytes, and runs of every byte value.
    std::string all;
    for (int a = 0; a < 256; ++a) {
        all += static_cast<char>(a);
        for (int b = 0; b < 256; ++b) {
            const std::string s{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(NarrowPath(WidenPath(s)), s) << a << " " << b;
        }
    }
    for (int shift = 0; shift < 4; ++shift) {
        const std::string s = all.substr(static_cast<size_t>(shift)) + all + all.substr(0, 3);
        EXPECT_EQ(NarrowPath(WidenPath(s)), s) << shift;
    }
    // Wide text without carrying characters is a path as it is.
    const wxString typed = wxString::FromUTF8("/home/ana/Documente/ședință.odt");
    EXPECT_EQ(NarrowPath(typed), Narrow(typed));
    EXPECT_EQ(WidenPath(NarrowPath(typed)), typed);
}
