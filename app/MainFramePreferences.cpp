// The main window's preferences: the folders the file dialogs start in,
// read at start-up and written on closing, and the maximise flag.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/PreferencesFile.h"
#include "fileio/TextFileWriter.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>

namespace {

std::unique_ptr<wxFileConfig> OpenPreferences()
{
    const MainApp& app = wxGetApp();
    return PreferencesFile::Open(app.appName, app.vendorName);
}

// Said at once, through the log: a desktop notice would be withdrawn with the
// closing window before anyone could read it.
void PreferencesNotSaved(const wxString& code, const wxString& path)
{
    wxLogError("Unable to save preferences. (%s)\n%s", code, path);
    wxLog::FlushActive();
}

} // namespace

void MainFrame::LoadPreferences()
{
    const auto config = OpenPreferences();
    lastPath = config->Read("INIT/LAST_PATH", lastPath);
    if (!wxDirExists(lastPath))
        lastPath = wxStandardPaths::Get().GetAppDocumentsDir();
    inputPath = config->Read("INIT/INPUT_PATH", inputPath);
    if (inputPath.empty() || !wxDirExists(inputPath))
        inputPath = lastPath;
}

bool MainFrame::SavePreferences()
{
    const wxString path = PreferencesFile::Path(wxGetApp().appName);
    const wxFileName file(path);
    if (!file.IsOk())
    {
        PreferencesNotSaved("E3", path);
        return false;
    }
    // wx does not make the folder; ~/.config itself may be missing on a new account.
    bool folder = wxDirExists(file.GetPath());
    if (!folder)
    {
        wxLogNull quiet; // said once, in our words, below
        folder = wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    if (!folder)
    {
        PreferencesNotSaved("E2", path);
        return false;
    }
    const auto config = OpenPreferences();
    if (!config->Write("INIT/LAST_PATH", lastPath) || !config->Write("INIT/INPUT_PATH", inputPath))
    {
        PreferencesNotSaved("E1", path);
        config->DisableAutoSave();
        return false;
    }
    // Writing only changes memory: the file is written here, through the
    // program's writer rather than the toolkit's flush, which leaves its
    // temporary file behind and logs its own messages when it fails.
    wxMemoryOutputStream text;
    const bool saved = config->Save(text, wxConvUTF8);
    TextFileWriter out(path, FailureReport::ByCaller);
    out.Write(static_cast<const char*>(text.GetOutputStreamBuffer()->GetBufferStart()), text.GetLength());
    if (!saved || !out.Finish())
    {
        PreferencesNotSaved("E5", path);
        config->DisableAutoSave(); // no second attempt, and no second message, when it is deleted
        return false;
    }
    return true;
}

bool MainFrame::MaximisePreference()
{
    return OpenPreferences()->ReadBool("INIT/MAX", false);
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    SavePreferences();
    event.Skip();
}
