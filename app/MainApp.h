// The application object: the program's names and texts, its data folder,
// busy cursor and help controller, and the start-up and shut-down sequence.
// Other windows reach it as wxGetApp().
#pragma once

#include <wx/app.h>
#include <wx/cursor.h>

class wxHtmlHelpController;

class MainApp : public wxApp
{
public:
    MainApp();
    ~MainApp() override;

    bool OnInit() override;
    int OnExit() override;
    wxAppTraits* CreateTraits() override;

    // The last handler of an exception thrown by an event handler, say a
    // load that ran out of memory: it is logged as an error and the program
    // goes on where it was.
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;
    // An exception that escaped the toolkit's own dispatch: the same, and the
    // event loop runs on.
    bool OnExceptionInMainLoop() override;

    // What start-up sets up before the main window: image formats, text
    // decoding, names, the data folder and the help controller.
    void InitServices();
    // The help controller with its book (<data folder>/Kestrilon.htb) opened;
    // the book is read at the first help command, not at start-up, as reading
    // it loads the desktop's file-type database. Null, after an error message
    // naming the book, when the book is missing or cannot be read.
    wxHtmlHelpController* HelpBook();

    wxString appName = "Kestrilon";
    wxString vendorName = "Tarvine Software";
    wxString title = "Kestrilon version 3.4";
    wxString version = "3.4";
    wxString productPage;   // "http://<update host>/soft/kestrilon/"
    wxString copyright = wxString::FromUTF8("Copyright \u00A9 2026 Tarvine Software");
    wxString buildSuffix;   // "-dx2304.111", set by OnInit
    wxString aboutNote;     // never set: the About box shows no note line
    wxString programFolder; // the data folder (DataFolder)
    wxCursor busyCursor;    // for the file and report commands
    wxHtmlHelpController* helpController = nullptr; // owned
};

wxDECLARE_APP(MainApp);
