/*
 * Implements the test driver of the main window: most actions build the wx event a user's input
 * would give and hand it straight to the target's handler, then Settle lets queued events and idle
 * handlers run so the test sees the result. The Real methods instead move the pointer and press
 * buttons through wxUIActionSimulator and the display server, finding tabs by hit tests and menu
 * items from where GTK drew them, then wait for the window to react. frame_ is a weak reference,
 * so a close that destroyed the window leaves it null for IsOpen and the destructor.
 */
#include "tests/app/FrameDriver.h"

#include "tests/support/FindWindows.h"
#include "tests/support/RealInput.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

FrameDriver::FrameDriver() : frame_(new MainFrame)
{
    frame_->Show();
    // GTK lays the shown window out over a few frames of its own clock.
    for (int i = 0; i < 5; ++i) {
        Settle();
        wxMilliSleep(20);
    }
}

FrameDriver::~FrameDriver()
{
    // Destroy defers the deletion; the Settle after it lets that run.
    if (frame_)
        frame_->Destroy();
    Settle();
}

void FrameDriver::Settle()
{
    // Several passes, so events queued by the handlers of one pass run in the next.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

void FrameDriver::Click(wxButton* button)
{
    // The event goes straight to the button's handler; no pointer moves and the button's focus and
    // visibility do not matter.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    Settle();
}

void FrameDriver::Menu(int id)
{
    wxMenuItem* item = frame_->GetMenuBar()->FindItem(id);
    // A checked check item becomes unchecked, an unchecked one checked, and a radio item is always
    // checked, before the handler runs and reads the state.
    if (item && item->IsCheckable())
        item->Check(item->IsRadio() || !item->IsChecked());
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame_.get());
    frame_->GetEventHandler()->ProcessEvent(command);
    Settle();
}

void FrameDriver::Key(int keyCode)
{
    // The char hook reaches the frame before any focused child sees the key; only the key code is
    // set, so no modifier is held.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetEventObject(frame_.get());
    frame_->GetEventHandler()->ProcessEvent(key);
    Settle();
}

wxWindow* FrameDriver::VisibleMap()
{
    // The map a user sees: the OpenGL view's canvas while dxViewActive holds, else the flat map.
    return frame_->dxViewActive ? static_cast<wxWindow*>(frame_->dxMaps->canvas)
                                : static_cast<wxWindow*>(frame_->flatMap);
}

void FrameDriver::MapClick(wxEventType type, int x, int y)
{
    wxWindow* map = VisibleMap();
    wxMouseEvent mouse(type);
    mouse.m_x = x;
    mouse.m_y = y;
    mouse.SetEventObject(map);
    map->GetEventHandler()->ProcessEvent(mouse);
    Settle();
}

void FrameDriver::RealMapClick(wxMouseButton button, int x, int y)
{
    // Raised so the pointer lands on this window, not on one covering it.
    frame_->Raise();
    Settle();
    wxUIActionSimulator input;
    // The simulator moves the pointer in screen pixels, hence the conversion from the map's client
    // pixel.
    input.MouseMove(VisibleMap()->ClientToScreen(wxPoint(x, y)));
    Pause();
    input.MouseClick(button);
    Pause();
}

void FrameDriver::Pause()
{
    // The display server delivers simulated input after a round trip or two.
    wxMilliSleep(100);
    Settle();
}

void FrameDriver::RealTabClick(int page)
{
    wxNotebook& book = *frame_->notebook;
    // GTK tells where it drew the tabs only through hit tests.
    for (int y = 4; y < 60; y += 4)
        for (int x = 4; x < book.GetSize().x; x += 8)
            if (book.HitTest(wxPoint(x, y)) == page) {
                RealInput::Click(book, wxPoint(x, y));
                RealInput::WaitFor([&] { return frame_->currentPage == page; });
                RealInput::Pass();
                return;
            }
    ADD_FAILURE() << "no tab " << page;
}

void FrameDriver::SelectPage(int page)
{
    frame_->notebook->SetSelection(page);
    Settle();
}

bool FrameDriver::MenuEnabled(int id)
{
    // Runs the update handlers now, so the state read is current and not the one last drawn.
    frame_->DoMenuUpdates();
    wxMenuItem* item = frame_->GetMenuBar()->FindItem(id);
    return item && item->IsEnabled();
}

wxTextCtrl* FrameDriver::Field(wxWindow* page, size_t index)
{
    const std::vector<wxTextCtrl*> fields = All<wxTextCtrl>(page);
    // An index past the last field gives null, which TypeInto asserts against.
    return index < fields.size() ? fields[index] : nullptr;
}

void FrameDriver::TypeInto(wxWindow* page, size_t field, const char* text)
{
    wxTextCtrl* entry = Field(page, field);
    ASSERT_NE(entry, nullptr) << "no field " << field;
    RealInput::SelectField(*entry);
    RealInput::Type(text);
}

namespace {

// Where GTK drew a widget, in screen pixels: its rectangle is relative to
// the window it draws in.
wxRect ScreenRect(GtkWidget* widget)
{
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window)
        return wxRect();
    GtkAllocation a{};
    gtk_widget_get_allocation(widget, &a);
    int x = 0, y = 0;
    // Adds the window's screen origin: with origin (100, 200) and allocation (10, 5, 80, 20) the
    // rectangle is (110, 205, 80, 20); an unrealized widget gives an empty one.
    gdk_window_get_origin(window, &x, &y);
    return wxRect(x + a.x, y + a.y, a.width, a.height);
}

bool Mapped(GtkWidget* widget)
{
    return widget && gtk_widget_get_mapped(widget);
}

void ClickAt(const wxRect& rect)
{
    wxUIActionSimulator input;
    // Clicks the centre of the rectangle.
    input.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
    RealInput::Pass(50);
    input.MouseClick();
    RealInput::Pass();
}

} // namespace

void FrameDriver::RealMenu(int id)
{
    wxMenu* menu = nullptr;
    wxMenuItem* item = frame_->GetMenuBar()->FindItem(id, &menu);
    ASSERT_TRUE(item && menu) << "no menu item " << id;
    ClickAt(ScreenRect(menu->m_owner));
    // The item's widget has a place on screen only once its menu is mapped, so the second click
    // waits for that.
    ASSERT_TRUE(RealInput::WaitFor([&] { return Mapped(item->GetMenuItem()); }, 5)) << "menu not opened";
    ClickAt(ScreenRect(item->GetMenuItem()));
}
