#ifndef VELMORA_TESTS_EDITORTEST_H
#define VELMORA_TESTS_EDITORTEST_H

#include "support/GuiSupport.h"
#include "windows/actionManagerFrame.h"

// The moment the editor tests run at: 5 March 2024, 09:05:07 local.
inline const time_t T0 = LocalMoment(2024, 3, 5, 9, 5, 7);

// The main window at T0; task editors left open by a test are closed after it.
class EditorTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        fake.now = T0;
    }
    void TearDown() override
    {
        for (wxWindow* w : OpenWindows<actionManagerFrame>())
            w->Destroy();
        Pump(20);
        FrameTest::TearDown();
    }
};

#endif
