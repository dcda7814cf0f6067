// The application object of a GUI test binary. A test binary that needs the
// program's own application class (one derived from it) defines
// CreateTestApp(); the others get a plain application that registers the
// image handlers.
#pragma once

class wxApp;

wxApp* CreateTestApp();
