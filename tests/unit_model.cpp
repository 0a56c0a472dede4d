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
