// Answers the file dialogs of the commands under test without showing them:
// each open or save dialog is recorded (title, proposed file name, filters)
// and answered with the next path of a queue, or cancelled when the queue is
// empty. Other modal dialogs are left alone.
#pragma once

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <deque>
#include <functional>
#include <vector>

class FileDialogAnswer : public wxModalDialogHook
{
public:
    struct Seen
    {
        wxString title;
        wxString proposedName; // the file name the dialog offered
        wxString directory;    // the folder it started in
        long style = 0;
    };

    // Each path answers one dialog with OK, in order; an empty path cancels it.
    explicit FileDialogAnswer(std::deque<wxString> paths) : paths_(std::move(paths)) { Register(); }
    ~FileDialogAnswer() override { Unregister(); }

    std::vector<Seen> seen;
    // Called as each file dialog opens, before it is answered.
    std::function<void()> onOpen;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files)
            return wxID_NONE;
        seen.push_back({files->GetMessage(), files->GetFilename(), files->GetDirectory(),
                        files->GetWindowStyle()});
        if (onOpen)
            onOpen();
        if (paths_.empty() || paths_.front().empty())
        {
            if (!paths_.empty())
                paths_.pop_front();
            return wxID_CANCEL;
        }
        files->SetPath(paths_.front());
        // GTK's chooser takes a path set before it is shown only once its
        // folder has loaded, in the event loop.
        for (int i = 0; i < 300 && files->GetPath().empty(); ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        EXPECT_FALSE(files->GetPath().empty()) << "the file dialog did not take its answer";
        paths_.pop_front();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<wxString> paths_;
};
