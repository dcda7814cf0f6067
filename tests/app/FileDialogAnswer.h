// Answers the file dialogs of the commands under test without showing them:
// each open or save dialog is recorded (title, proposed file name, filters)
// and answered with the next answer of a queue, or cancelled when the queue
// is empty. An absolute path is chosen whole; any other is typed into the
// name field as a user types it, relative to the folder the dialog shows.
// Other modal dialogs are left alone.
#pragma once

#include "tests/support/Patience.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/app.h>
#include <wx/filefn.h>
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

    struct Answer
    {
        Answer(const wxString& path, int filter = 0) : path(path), filter(filter) {}
        Answer(const char* path) : path(path) {}
        wxString path;
        int filter = 0; // the file type chosen, by its place in the dialog's list
    };

    // Each answer answers one dialog with OK, in order; an empty path cancels it.
    explicit FileDialogAnswer(std::deque<Answer> answers) : answers_(std::move(answers)) { Register(); }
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
        if (answers_.empty() || answers_.front().path.empty())
        {
            if (!answers_.empty())
                answers_.pop_front();
            return wxID_CANCEL;
        }
        const Answer& answer = answers_.front();
        files->SetFilterIndex(answer.filter);
        if (wxIsAbsolutePath(answer.path))
            files->SetPath(answer.path);
        else
            TypeName(*files, answer.path);
        // GTK's chooser takes a path set before it is shown only once its
        // folder has loaded, in the event loop.
        for (int i = 0; i < PatienceSeconds * 100 && files->GetPath().empty(); ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        EXPECT_FALSE(files->GetPath().empty()) << "the file dialog did not take its answer";
        answers_.pop_front();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    // The name as typed into the chooser's name field, folders included,
    // through GTK's own call: wxFileDialog::SetFilename takes no folder.
    static void TypeName(wxFileDialog& files, const wxString& name)
    {
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(files.GetHandle()), name.utf8_str());
    }

    std::deque<Answer> answers_;
};
