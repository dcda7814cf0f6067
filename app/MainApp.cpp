#include "app/MainApp.h"

#include "app/CheckUpdatesWxurl.h"
#include "app/DataFolder.h"
#include "app/HelpController.h"
#include "app/MainFrame.h"
#include "app/MyAppTraits.h"
#include "geodesy/MagneticDeclination.h"
#include "fileio/FileMessages.h"
#include "pages/AboutDialog.h"
#include "pages/wxImagePanel.h"

#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/log.h>

#include <clocale>
#include <exception>
#include <utility>

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace {

// Logs the exception being handled as the error that stopped a command.
void LogCurrentException()
{
    try {
        throw;
    } catch (const std::exception& error) {
        wxLogError("Error - The command could not be completed:\n%s", error.what());
    } catch (...) {
        wxLogError("Error - The command could not be completed.");
    }
}

} // namespace

MainApp::MainApp() : productPage(CheckUpdates::ServerAddress("/soft/kestrilon/"))
{
}

MainApp::~MainApp() = default;

bool MainApp::OnInit()
{
    InitServices();
    busyCursor = wxCursor(wxCURSOR_WAIT);
    buildSuffix = wxString::Format("-dx%i.%i", 2304, 111);
    // Messages of the main window's set-up wait until it is shown: a box over
    // the splash would hold the splash open.
    wxLog::Suspend();
    AboutDialog splash(nullptr, appName, title, copyright, buildSuffix, aboutNote);
    splash.splash = true;
    // The main window's slow set-up (pages, OpenGL context and effect,
    // pictures, first calculation) runs under the splash once the splash has
    // been painted, so the splash comes at once; its second runs meanwhile.
    MainFrame* frame = nullptr;
    auto createFrame = [&] {
        if (!frame) {
            frame = new MainFrame;
            SetTopWindow(frame);
        }
    };
    bool painted = false;
    splash.imagePanel->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        event.Skip(); // the panel draws its picture
        if (!std::exchange(painted, true))
            splash.CallAfter(createFrame);
    });
    splash.ShowModal();
    createFrame(); // a splash never painted
    frame->Show(true);
    wxLog::Resume();
    return true;
}

void MainApp::InitServices()
{
    // GTK has set the number locale from the environment; every number the
    // program reads or writes uses the point.
    std::setlocale(LC_NUMERIC, "C");
    wxInitAllImageHandlers();
    // Text without a byte-order mark that is not valid UTF-8 is read as Windows-1252.
    wxConvAuto::SetFallbackEncoding(wxFONTENCODING_CP1252);
    // Preferences in ~/.config (or $XDG_CONFIG_HOME), before any configuration object.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    // A corrupt record in the built-in magnetic model ends the program once
    // its error has been shown.
    CMagneticDeclination::SetFatalModelErrorHandler([] {
        if (wxTheApp)
            wxTheApp->ExitMainLoop();
    });
    SetVendorName(vendorName);
    SetVendorDisplayName(vendorName);
    SetAppName(appName);
    SetAppDisplayName(appName);
    programFolder = DataFolder();
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    helpController = new HelpController;
    // The book itself is opened by the first help command (HelpBook).
}

wxHtmlHelpController* MainApp::HelpBook()
{
    if (!helpController)
        return nullptr;
    // Without its book the controller would open an empty help window.
    const wxString book = programFolder + "/" + appName + ".htb";
    if (!wxFileExists(book)) {
        FileNotFoundMessage(book);
        return nullptr;
    }
    if (helpController->GetHelpData()->GetBookRecArray().IsEmpty()) {
        bool opened;
        {
            wxLogNull ownMessageOnly;
            opened = helpController->AddBook(wxFileName(book));
        }
        if (!opened) {
            OpenFailedMessage(book);
            return nullptr;
        }
    }
    return helpController;
}

int MainApp::OnExit()
{
    if (helpController) {
        helpController->Quit();
        delete helpController;
        helpController = nullptr;
    }
    return wxApp::OnExit();
}

void MainApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const
{
    try {
        wxApp::CallEventHandler(handler, functor, event);
    } catch (...) {
        LogCurrentException();
    }
}

bool MainApp::OnExceptionInMainLoop()
{
    LogCurrentException();
    return true;
}

wxAppTraits* MainApp::CreateTraits()
{
    return new MyAppTraits;
}
