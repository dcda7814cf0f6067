// Answers every modal dialog shown while it lives with one fixed answer,
// without showing it, and records what each one was; native message boxes
// included, which a test cannot reach through their buttons.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <vector>

class AnswerHook : public wxModalDialogHook
{
public:
    explicit AnswerHook(int answer) : answer_(answer) { Register(); }
    ~AnswerHook() override { Unregister(); }

    struct Seen
    {
        bool messageBox = false;
        wxString message;
        wxString caption;
        long style = 0;
        wxString okLabel, cancelLabel; // as the user reads them, without GTK's mnemonic "_"
        bool icon = false;
    };
    std::vector<Seen> seen;
    // Called as each dialog opens, once it is recorded.
    std::function<void()> onSeen;

protected:
    int Enter(wxDialog* dialog) override
    {
        Seen s;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            s.messageBox = true;
            s.message = box->GetMessage();
            s.caption = box->GetCaption();
            s.style = box->GetMessageDialogStyle();
            s.okLabel = ShownLabel(box->GetOKLabel());
            s.cancelLabel = ShownLabel(box->GetCancelLabel());
        }
        s.icon = dialog->GetIcon().IsOk();
        seen.push_back(s);
        if (onSeen)
            onSeen();
        return answer_;
    }
    void Exit(wxDialog*) override {}

private:
    static wxString ShownLabel(wxString label)
    {
        label.Replace("_", "");
        return label;
    }

    int answer_;
};
