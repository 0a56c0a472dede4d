/*
 * Lets a test answer the next modal wxMessageDialog with OK and keep what it showed. ExpectMessage
 * fills a SeenMessage that the caller owns.
 */
#ifndef VELMORA_TESTS_EXPECTMESSAGE_H
#define VELMORA_TESTS_EXPECTMESSAGE_H

#include <string>
#include <wx/msgdlg.h>
#include <wx/testing.h>

// Catches one message box and remembers its text, caption and style.
struct SeenMessage
{
    std::string text;
    std::string caption;
    long style = 0;
};

class ExpectMessage : public wxExpectModal<wxMessageDialog>
{
public:
    // `seen` must outlive the dialog's appearance, because OnInvoked writes through it.
    explicit ExpectMessage(SeenMessage* seen) : wxExpectModal<wxMessageDialog>(wxID_OK), seen_(seen) {}

protected:
    // Text and caption are copied as UTF-8. The returned wxID_OK becomes the dialog's result.
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        seen_->text = std::string(dlg->GetMessage().utf8_str());
        seen_->caption = std::string(dlg->GetCaption().utf8_str());
        seen_->style = dlg->GetMessageDialogStyle();
        return wxID_OK;
    }

private:
    SeenMessage* seen_;
};

#endif
