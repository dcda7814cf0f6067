// Drives a real main window in a test: builds and shows it, sends it the
// events a user's clicks and keys would, and lets queued events run.
#pragma once

#include "app/MainFrame.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/weakref.h>

class wxTextCtrl;

class FrameDriver
{
public:
    FrameDriver();
    ~FrameDriver();

    MainFrame& frame() { return *frame_; }
    // Until the window has been destroyed, by a close that was not vetoed.
    bool IsOpen() const { return frame_ != nullptr; }

    // Lets every queued event and idle handler run.
    static void Settle();
    void Click(wxButton* button);
    // A menu command; a radio or check item is checked first, as the menu would.
    void Menu(int id);
    void Key(int keyCode);
    // A mouse button pressed on the visible map at client pixel (x, y): the
    // flat map, or the OpenGL view's canvas.
    void MapClick(wxEventType type, int x, int y);
    // The same through the display server, as a user's mouse gives it: the
    // pointer moved to the client pixel and the button pressed and released.
    void RealMapClick(wxMouseButton button, int x, int y);
    void SelectPage(int page);
    // A mouse click on the page's tab through the display server; returns
    // once the main window has taken the page change.
    void RealTabClick(int page);
    // The enabled state the menu's update handler gives the item.
    bool MenuEnabled(int id);

    // A page's text fields in creation order: a point group's are latitude
    // degrees, minutes, seconds, then longitude degrees, minutes, seconds;
    // on the End Point page the azimuth and distance typed follow the start
    // point, then the results; on the Coverage page the radius follows the
    // centre.
    static wxTextCtrl* Field(wxWindow* page, size_t index);
    static constexpr size_t LatDeg1 = 0, LatDeg2 = 6;
    static constexpr size_t DirectAzimuth = 6, DirectDistance = 7, EndLatDeg = 12;
    static constexpr size_t CoverageRadius = 6;
    // Clicks into the field and types over its text, without Enter or Tab.
    void TypeInto(wxWindow* page, size_t field, const char* text);
    // A menu item chosen with the mouse through the display server, as a
    // user chooses it: a click on the menu's title, then on the item.
    void RealMenu(int id);

private:
    wxWindow* VisibleMap();
    static void Pause();

    wxWeakRef<MainFrame> frame_; // null once the window is gone
};
