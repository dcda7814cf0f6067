#include "tests/views/MapWindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>

MapWindow::MapWindow(wxSize clientSize)
    : frame_(new wxFrame(nullptr, wxID_ANY, "Flat map")), map_(new FlatMap(frame_))
{
    // The frame's only child fills its client area.
    frame_->SetClientSize(clientSize);
    frame_->Show();
    wxYield();
    EXPECT_EQ(map_->GetClientSize(), clientSize);
    ShowWorld();
}

MapWindow::~MapWindow()
{
    frame_->Destroy();
    wxYield();
}

void MapWindow::ShowWorld()
{
    bool zoom = false;
    double lat = 0, lon = 0;
    map_->ResizeBitmap();
    map_->SetView(zoom, lat, lon);
}

void MapWindow::ShowZoomed(double centreLat, double centreLon)
{
    map_->hiResMap = &HiResPicture();
    map_->ResizeBitmap();
    bool zoom = true;
    map_->SetView(zoom, centreLat, centreLon);
    EXPECT_TRUE(zoom);
}

wxBitmap& MapWindow::HiResPicture()
{
    // Kept to the end of the process: a bitmap must not outlive the toolkit's clean-up.
    static wxBitmap* picture =
        new wxBitmap(KESTRILON_SOURCE_DIR "/resources/data/map2048.jpg", wxBITMAP_TYPE_JPEG);
    EXPECT_TRUE(picture->IsOk());
    return *picture;
}
