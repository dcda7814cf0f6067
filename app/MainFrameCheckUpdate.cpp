// The Help menu's "Check for Updates...": the version published on the
// maker's server against the program's own, and the offer to go to the
// product page when the published one is newer.
#include "app/CheckUpdatesWxurl.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/ShellOpen.h"
#include "pages/ProgramIcon.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cmath>

namespace {

// A version as a number: digits with at most one point ("3.4", "4", "3.40").
// Anything else ("3.4b", "3 4", "inf", "1e1", "0x4") is no number.
bool VersionNumber(const wxString& text, double& number)
{
    bool digit = false, point = false;
    for (wxUniChar c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return false;
    }
    return digit && text.ToCDouble(&number) && std::isfinite(number);
}

} // namespace

void MainFrame::OnCheckUpdate(wxCommandEvent&)
{
    const wxString version = wxGetApp().version;
    const wxString appName = wxGetApp().appName;
    wxString published;
    bool cancelled = false;
    if (!CheckUpdates::GetVersion(appName, published, &cancelled)) {
        if (!cancelled) // the user who cancelled knows there is no answer
            wxLogMessage("No updates found.");
        return;
    }
    if (published == version) {
        wxLogMessage("%s is up to date.", appName);
        return;
    }
    double publishedNumber = 0, ownNumber = 0;
    if (!VersionNumber(published, publishedNumber) || !VersionNumber(version, ownNumber)) {
        wxLogMessage("No updates found.");
        return;
    }
    if (publishedNumber <= ownNumber) {
        wxLogMessage("%s is up to date.", appName);
        return;
    }
    wxMessageDialog offer(this,
                          wxString::Format("A newer version of %s (%s) is available.\n\n"
                                           "Do you want to go online to download it?\n",
                                           appName, published),
                          "Update Available", wxYES_NO);
    offer.SetIcons(ProgramIcon());
    if (offer.ShowModal() == wxID_YES)
        ShellOpen(wxGetApp().productPage, true); // a browser that fails to start is not reported
}
