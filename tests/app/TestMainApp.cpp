// The application object of the app tests: the program's own, so the
// windows find its names and folder, but without its start-up sequence,
// which a test runs itself.
#include "app/DataFolder.h"
#include "app/MainApp.h"
#include "tests/support/GuiTestApp.h"

#include <wx/image.h>

#include <clocale>

namespace {

class TestMainApp : public MainApp
{
public:
    bool OnInit() override
    {
        std::setlocale(LC_NUMERIC, "C");
        wxInitAllImageHandlers();
        SetAppName(appName);
        programFolder = DataFolder();
        return true;
    }
};

} // namespace

wxApp* CreateTestApp()
{
    return new TestMainApp;
}
