// The common ground of the four calculation pages of the main window's
// notebook: points typed as degrees, minutes and seconds with hemisphere
// buttons, the form they are laid out in, the transfers between the fields
// and the page's members, and the command a page queues to its parent when
// an input changed (a wxEVT_MENU command carrying the page's own id).
#pragma once

#include "geodesy/World.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <vector>

class wxFlexGridSizer;
class wxRadioButton;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxValidator;

class CalculationPage : public wxPanel
{
public:
    int commandId = -1;    // the page's window id, sent as the id of its command
    bool ellipsoid = true; // WGS84 ellipsoid solutions, else the 6371 km sphere
    CWorld world;          // the page's earth model; its viewpoint is not used

    // Splits the decimal points into the D/M/S members (seconds rounded half up
    // to 3 decimals, 60 carried), sets the hemisphere buttons and shows the fields.
    void DecimalToDMS();

    // Reads the fields, computes and shows the results.
    virtual void Calculate() = 0;

    // A number the main window gives a field rounded to what the field shows.
    // While the field keeps that value the exact number stands behind it, so
    // that a visit to the page moves no point.
    struct GivenNumber
    {
        double exact, shown;
        double Behind(double field) const { return field == shown ? exact : field; }
    };

    // Each point group's label from its base label and the point's name.
    void UpdatePointLabels();

    // What the page does when it becomes the notebook's current page: refills
    // the fields from the decimal points and recalculates. wxGTK's notebook
    // sends its pages no show event, so the main window calls this itself.
    void PageShown();

    // True while a field holds text the user typed that the page has not
    // read yet: every transfer to the fields rewrites them all.
    bool HasTypedInput() const;
    bool TransferDataToWindow() override;

    // Each field is transferred on its own: a field its validator cannot take
    // (a blank one, say) keeps its member's value and every other edit is
    // still taken. True when every field was taken.
    bool TransferDataFromWindow() override;

protected:
    CalculationPage(wxWindow* parent, wxWindowID id);

    // Sizer flags and border of one cell.
    struct SizerCode
    {
        int flags;
        int border;
    };
    static const SizerCode CodeL, CodeR, CodeA, CodeV, CodeH, CodeE5, CodeE1;

    // Where a group stands; it decides how its grid sits in its box.
    enum class GroupSlot { First, Second, Third };
    // How the third group stands beside the other two.
    enum class FormShape { ThirdBesideBoth, ThirdBesideFirst };

    struct Group
    {
        wxStaticBoxSizer* sizer = nullptr;
        wxStaticBox* box = nullptr;     // parent of the group's controls
        wxFlexGridSizer* grid = nullptr;
    };

    // The members of one point that its group shows and the page reads.
    struct PointMembers
    {
        double* lat;      // degrees, north positive
        double* lon;      // degrees, east positive
        wxString* name;
        const wxString* label; // the group's base label
        bool* north;
        bool* east;
        double* latDeg; double* latMin; double* latSec;
        double* lonDeg; double* lonMin; double* lonSec;
        wxWindowID northId, southId, eastId, westId;
    };

    struct PointControls
    {
        wxStaticBoxSizer* box = nullptr;
        wxRadioButton* north = nullptr;
        wxRadioButton* south = nullptr;
        wxRadioButton* east = nullptr;
        wxRadioButton* west = nullptr;
    };

    // The rows of azimuths (true and magnetic) and distance of a result group.
    struct AzimuthRows
    {
        wxString forwardLabel, reverseLabel, distanceLabel;
        bool inputs;                    // forward azimuth and distance are typed, not shown
        const wxValidator& forward;     // the true forward azimuth field
        wxString* reverseText;
        wxString* magForwardText;
        wxString* magReverseText;
        const wxValidator& distance;    // the kilometre field
        wxString* milesText;
        wxString distanceNote;          // beside "km"; empty for none
    };

    wxStaticText* NewHeading(const wxString& text);
    Group NewGroup(const wxString& label, int columns, GroupSlot slot);
    // Builds a point group and registers its point for the D/M/S handling.
    PointControls AddPointGroup(const wxString& label, const PointMembers& point, GroupSlot slot);
    void AddAzimuthRows(const Group& group, const AzimuthRows& rows);

    wxStaticText* AddText(const Group& group, const wxString& text, SizerCode code, int wrap = -1);
    void AddSpacer(const Group& group);
    // A field is at least `minimum` pixels wide and wide enough, with the
    // entry's own padding, for `sample` in the page's font.
    struct FieldWidth
    {
        int minimum;
        const char* sample;
    };
    static const FieldWidth WidthDegrees, WidthMinSec, WidthDistance, WidthMagAzimuth, WidthArea;

    // A read-only centred field showing the text member.
    wxTextCtrl* AddResultField(const Group& group, wxString* text, FieldWidth width, SizerCode code);
    wxTextCtrl* AddField(const Group& group, long style, const wxValidator& validator,
                         FieldWidth width, SizerCode code);

    // Places heading and groups in the page, makes the titles bold and fits the page.
    void LayoutForm(wxStaticText* heading, wxStaticBoxSizer* first, wxStaticBoxSizer* second,
                    wxStaticBoxSizer* third, FormShape shape);

    // Each point's latitude (clamped to [-90, 90]) and longitude from its D/M/S
    // members; a degrees or minutes value with a fraction rewrites them.
    void ReadPoints();

    // Sets the hemisphere flag of the button with this id; another id changes nothing.
    void SetHemisphere(int radioId);
    void QueuePageCommand();

    void OnShow(wxShowEvent& event);
    void OnHemisphereRadio(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    // Wrap width of the azimuth labels, pixels.
    int resultLabelWidth = 70;

private:
    struct Point
    {
        PointMembers members;
        PointControls controls;
    };
    std::vector<Point> points_;

    wxDECLARE_ABSTRACT_CLASS(CalculationPage);
    wxDECLARE_EVENT_TABLE();
};
