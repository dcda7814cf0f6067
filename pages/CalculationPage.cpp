/*
 * Base panel for pages that compute results from typed points; it holds layout helpers and point
 * bookkeeping for derived pages. AddPointGroup builds a group of degree, minute and second fields
 * with hemisphere radios and records, in points_, pointers to the members they edit; DecimalToDMS
 * and ReadPoints convert between the decimal and DMS forms of those members. Each time the page is
 * shown, its points are rewritten as DMS and Calculate runs. Focus changes and hemisphere clicks
 * queue a menu command carrying the page's id to the parent. A derived page builds its groups with
 * NewGroup, the Add helpers and AddAzimuthRows, then calls LayoutForm.
 */
#include "pages/CalculationPage.h"

#include "pages/BoldCaptions.h"
#include "pages/CompactField.h"
#include "pages/DecimalValidator.h"
#include "pages/PageTexts.h"

#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_ABSTRACT_CLASS(CalculationPage, wxPanel);

wxBEGIN_EVENT_TABLE(CalculationPage, wxPanel)
    EVT_SHOW(CalculationPage::OnShow)
    EVT_CHILD_FOCUS(CalculationPage::OnChildFocus)
wxEND_EVENT_TABLE()

const CalculationPage::SizerCode CalculationPage::CodeL{wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5};
// Each code is a set of sizer flags plus a border. L keeps a border on the left only, R on the
// right only and V on neither side, so a field and the unit label after it sit close together.
const CalculationPage::SizerCode CalculationPage::CodeR{wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5};
const CalculationPage::SizerCode CalculationPage::CodeA{wxALIGN_CENTER_VERTICAL | wxALL, 5};
const CalculationPage::SizerCode CalculationPage::CodeV{wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5};
const CalculationPage::SizerCode CalculationPage::CodeH{
    wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5};
const CalculationPage::SizerCode CalculationPage::CodeE5{wxALIGN_CENTER_VERTICAL | wxLEFT, 5};
const CalculationPage::SizerCode CalculationPage::CodeE1{wxALIGN_CENTER_VERTICAL | wxLEFT, 1};

// Each width is a minimum in pixels plus a sample text; AddField uses whichever is wider once the
// sample has been measured.
const CalculationPage::FieldWidth CalculationPage::WidthDegrees{45, "888.888.."};
const CalculationPage::FieldWidth CalculationPage::WidthMinSec{35, "88.888xx"};
const CalculationPage::FieldWidth CalculationPage::WidthDistance{75, "88,888.888xx"};
const CalculationPage::FieldWidth CalculationPage::WidthMagAzimuth{60, "-888.8"};
const CalculationPage::FieldWidth CalculationPage::WidthArea{105, "888,888,888.88"};

namespace {

const wxString DegreeSign(L"\u00B0");

// Degrees, minutes and seconds of |value|, seconds rounded half up to three
// decimals with 60 carried; positive when value >= 0 (so -0 counts as positive).
void SplitCoordinate(double value, bool& positive, double& degrees, double& minutes, double& seconds)
{
    int wholeDegrees = 0, wholeMinutes = 0;
    CWorld::DegreesToDms(value, 3, wholeDegrees, wholeMinutes, seconds, positive);
    degrees = wholeDegrees;
    minutes = wholeMinutes;
}

// The validator for one degrees, minutes or seconds field, with 0 and maximum as its bounds;
// AddPointGroup passes 90 or 360 for degrees and 60 for minutes and seconds.
DecimalValidator DmsValidator(double* value, double maximum)
{
    return DecimalValidator(6, value, 0, maximum);
}

// Something in the group the user can type into or choose.
bool HasInput(wxWindow* group)
{
    // Only direct children are checked, because the helpers create their controls as children of
    // the group's box. A read-only result field does not count.
    for (wxWindow* child : group->GetChildren()) {
        auto* field = dynamic_cast<wxTextCtrl*>(child);
        if ((field && field->IsEditable()) || dynamic_cast<wxRadioButton*>(child))
            return true;
    }
    return false;
}

void TransferEachFrom(wxWindow* parent, bool& allTaken)
{
    for (wxWindow* child : parent->GetChildren()) {
        // The transfer is written before the &&, so every validator runs even after one has
        // failed; with the operands swapped, the first failure would stop the later fields from
        // being read.
        if (wxValidator* validator = child->GetValidator())
            allTaken = validator->TransferFromWindow() && allTaken;
        // The recursion reaches fields inside group boxes, which are children of the boxes and not
        // of the page.
        TransferEachFrom(child, allTaken);
    }
}

// Every text field below the window.
template <class Action>
void ForEachField(const wxWindow* parent, const Action& action)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            action(*field);
        ForEachField(child, action);
    }
}

} // namespace

CalculationPage::CalculationPage(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      commandId(id)
{
    // Width for result labels: the measured width of a long label with a letter of room on each
    // side, but at least 70 pixels.
    resultLabelWidth = std::max(70, GetTextExtent("xDistance:x").x);
}

void CalculationPage::DecimalToDMS()
{
    // The decimal lat and lon are split into the DMS members, and the north and east flags are set
    // from their signs.
    for (Point& p : points_) {
        const PointMembers& m = p.members;
        SplitCoordinate(*m.lat, *m.north, *m.latDeg, *m.latMin, *m.latSec);
        SplitCoordinate(*m.lon, *m.east, *m.lonDeg, *m.lonMin, *m.lonSec);
    }
    // The radios are set from the flags just written, so each point shows its hemisphere.
    for (Point& p : points_) {
        (*p.members.north ? p.controls.north : p.controls.south)->SetValue(true);
        (*p.members.east ? p.controls.east : p.controls.west)->SetValue(true);
    }
    // Writes every field from the members; the override below also clears the fields' edit marks.
    TransferDataToWindow();
}

void CalculationPage::UpdatePointLabels()
{
    for (Point& p : points_)
        p.controls.box->GetStaticBox()->SetLabelText(PointGroupLabel(*p.members.label, *p.members.name));
    if (points_.size() > 1)
        Refresh(true);
}

void CalculationPage::PageShown()
{
    // The DMS members are refreshed from lat and lon before Calculate runs.
    DecimalToDMS();
    Calculate();
}

bool CalculationPage::HasTypedInput() const
{
    bool typed = false;
    // Only the user's own edits count, because TransferDataToWindow discards the edit marks after
    // each rewrite made by the program.
    ForEachField(this, [&](wxTextCtrl& field) { typed = typed || field.IsModified(); });
    return typed;
}

bool CalculationPage::TransferDataToWindow()
{
    const bool allShown = wxPanel::TransferDataToWindow();
    // A field rewritten with the text it held keeps the user's edit mark otherwise.
    ForEachField(this, [](wxTextCtrl& field) { field.DiscardEdits(); });
    return allShown;
}

bool CalculationPage::TransferDataFromWindow()
{
    bool allTaken = true;
    // Walks the whole tree of child windows, not just the panel's own children. Every field is
    // tried, and the result is false if any one fails.
    TransferEachFrom(this, allTaken);
    return allTaken;
}

void CalculationPage::ReadPoints()
{
    for (Point& p : points_) {
        // Latitude is clamped to the range -90 to 90: 90° 30' 0" N gives 90.5, which is stored as
        // 90. Longitude is not clamped.
        const PointMembers& m = p.members;
        *m.lat = std::clamp(CWorld::DmsToDegrees(*m.latDeg, *m.latMin, *m.latSec, *m.north), -90.0, 90.0);
        *m.lon = CWorld::DmsToDegrees(*m.lonDeg, *m.lonMin, *m.lonSec, *m.east);
    }
}

void CalculationPage::SetHemisphere(int radioId)
{
    for (Point& p : points_) {
        const PointMembers& m = p.members;
        // The radio id names both the point and the axis. The first point that owns the id is
        // updated, and the search stops there.
        if (radioId == m.northId || radioId == m.southId) {
            *m.north = radioId == m.northId;
            return;
        }
        if (radioId == m.eastId || radioId == m.westId) {
            *m.east = radioId == m.eastId;
            return;
        }
    }
}

void CalculationPage::QueuePageCommand()
{
    // The event is queued rather than sent, so the parent handles it after the current event; a
    // page without a parent sends nothing.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, commandId));
}

void CalculationPage::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        PageShown();
    event.Skip();
}

void CalculationPage::OnHemisphereRadio(wxCommandEvent& event)
{
    // The member is updated before the command is queued, so the parent's handling sees the new
    // hemisphere.
    SetHemisphere(event.GetId());
    event.Skip();
    QueuePageCommand();
}

void CalculationPage::OnChildFocus(wxChildFocusEvent& event)
{
    // Every change of focus within the page queues the page's command.
    QueuePageCommand();
    event.Skip();
}

wxStaticText* CalculationPage::NewHeading(const wxString& text)
{
    return new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

CalculationPage::Group CalculationPage::NewGroup(const wxString& label, int columns, GroupSlot slot)
{
    Group group;
    group.box = new wxStaticBox(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    group.sizer = new wxStaticBoxSizer(group.box, wxVERTICAL);
    group.grid = new wxFlexGridSizer(0, columns, 0, 0);
    group.grid->SetFlexibleDirection(wxBOTH);
    group.grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    // The slot sets how the grid sits in its box: First does not stretch, Second expands, and
    // Third expands with a 5-pixel left border.
    switch (slot) {
    case GroupSlot::First:  group.sizer->Add(group.grid, 0, 0, 5); break;
    case GroupSlot::Second: group.sizer->Add(group.grid, 1, wxEXPAND, 5); break;
    case GroupSlot::Third:  group.sizer->Add(group.grid, 1, wxEXPAND | wxLEFT, 5); break;
    }
    return group;
}

wxStaticText* CalculationPage::AddText(const Group& group, const wxString& text, SizerCode code, int wrap)
{
    auto* label = new wxStaticText(group.box, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // A wrap width of 0 or less leaves the text unwrapped.
    if (wrap > 0)
        label->Wrap(wrap);
    group.grid->Add(label, 0, code.flags, code.border);
    return label;
}

void CalculationPage::AddSpacer(const Group& group)
{
    group.grid->Add(0, 0, 1, wxEXPAND, 5);
}

wxTextCtrl* CalculationPage::AddField(const Group& group, long style, const wxValidator& validator,
                                      FieldWidth width, SizerCode code)
{
    auto* field = new CompactField(group.box, style, validator);
    // GTK entries carry padding round their text, so the width comes from the text size.
    const int fitted = field->GetSizeFromTextSize(field->GetTextExtent(width.sample).x).x;
    // Example: if the entry's frame adds 10 pixels to a sample that measures 60, fitted is 70, and
    // WidthDistance's minimum of 75 is used instead.
    field->SetMinSize(wxSize(std::max(width.minimum, fitted), -1));
    group.grid->Add(field, 0, code.flags, code.border);
    return field;
}

wxTextCtrl* CalculationPage::AddResultField(const Group& group, wxString* text, FieldWidth width, SizerCode code)
{
    // Each result is bound to a wxString with no filtering, so TransferDataToWindow shows whatever
    // text the page computed.
    return AddField(group, wxTE_READONLY | wxTE_CENTRE, wxTextValidator(wxFILTER_NONE, text), width, code);
}

CalculationPage::PointControls CalculationPage::AddPointGroup(const wxString& label, const PointMembers& point,
                                                              GroupSlot slot)
{
    // Nine columns: a label, three pairs of field and unit, and two radios, so each row built by
    // the lambda, with its radios, fills one grid row.
    const Group group = NewGroup(label, 9, slot);
    PointControls controls;
    controls.box = group.sizer;
    auto radio = [&](wxWindowID id, const wxString& text, long style) {
        auto* button = new wxRadioButton(group.box, id, text, wxDefaultPosition, wxDefaultSize, style,
                                         wxDefaultValidator, "radioButton");
        group.grid->Add(button, 0, CodeA.flags, CodeA.border);
        return button;
    };
    auto row = [&](const wxString& name, double* deg, double* min, double* sec, double maxDegrees) {
        AddText(group, name, CodeL);
        AddField(group, 0, DmsValidator(deg, maxDegrees), WidthDegrees, CodeL);
        AddText(group, "deg.", CodeR);
        AddField(group, 0, DmsValidator(min, 60), WidthMinSec, CodeL);
        AddText(group, "min.", CodeR);
        AddField(group, 0, DmsValidator(sec, 60), WidthMinSec, CodeL);
        AddText(group, "sec.", CodeR);
    };
    row("Latitude:", point.latDeg, point.latMin, point.latSec, 90);
    // wxRB_GROUP on N and on E each starts a new group, so N/S and E/W are chosen independently.
    controls.north = radio(point.northId, "N", wxRB_GROUP);
    controls.south = radio(point.southId, "S", 0);
    row("Longitude:", point.lonDeg, point.lonMin, point.lonSec, 360);
    controls.east = radio(point.eastId, "E", wxRB_GROUP);
    controls.west = radio(point.westId, "W", 0);
    // The page keeps these member pointers for DecimalToDMS, ReadPoints and SetHemisphere, so the
    // members must live as long as the page.
    points_.push_back(Point{point, controls});
    return controls;
}

void CalculationPage::AddAzimuthRows(const Group& group, const AzimuthRows& rows)
{
    // Forward azimuth and distance are editable only when rows.inputs is set; the reverse,
    // magnetic and miles values are always results.
    const long inputStyle = rows.inputs ? wxTE_CENTRE : wxTE_READONLY | wxTE_CENTRE;

    // Laid out for a five-column grid: the header row, each azimuth row and the distance row are
    // five cells each, and the miles row is three.
    AddSpacer(group);
    AddText(group, "True:", CodeH);
    AddSpacer(group);
    AddText(group, "Magnetic:", CodeH);
    AddSpacer(group);

    // The true azimuths are as wide as the distances below them, so that no
    // gap parts a field from its degree sign.
    AddText(group, rows.forwardLabel, CodeL, resultLabelWidth);
    wxTextCtrl* forward = AddField(group, inputStyle, rows.forward, WidthDistance, CodeL);
    AddText(group, DegreeSign, CodeR);
    AddResultField(group, rows.magForwardText, WidthMagAzimuth, CodeV);
    AddText(group, DegreeSign, CodeR);

    AddText(group, rows.reverseLabel, CodeL, resultLabelWidth);
    AddResultField(group, rows.reverseText, WidthDistance, CodeL);
    AddText(group, DegreeSign, CodeR);
    AddResultField(group, rows.magReverseText, WidthMagAzimuth, CodeV);
    AddText(group, DegreeSign, CodeR);

    AddText(group, rows.distanceLabel, CodeL, resultLabelWidth);
    wxTextCtrl* distance = AddField(group, inputStyle, rows.distance, WidthDistance, CodeL);
    // Typed azimuth and distance: Tab goes from one to the other, then on to the results.
    if (rows.inputs)
        distance->MoveAfterInTabOrder(forward);
    AddText(group, "km", CodeE1);
    // The fourth cell holds the note or an empty spacer, which keeps the row five cells long.
    if (rows.distanceNote.empty())
        AddSpacer(group);
    else
        AddText(group, rows.distanceNote, SizerCode{wxALIGN_CENTER_VERTICAL, 5});
    AddSpacer(group);

    // A spacer under the label column, so the miles field lines up under the distance field.
    AddSpacer(group);
    // Kept off the group's lower edge, which a group taller than its neighbours reaches.
    AddResultField(group, rows.milesText, WidthDistance, SizerCode{CodeE5.flags | wxBOTTOM, CodeE5.border});
    AddText(group, "miles", CodeE1);
}

void CalculationPage::LayoutForm(wxStaticText* heading, wxStaticBoxSizer* first, wxStaticBoxSizer* second,
                                 wxStaticBoxSizer* third, FormShape shape)
{
    const bool besideBoth = shape == FormShape::ThirdBesideBoth;
    auto* form = new wxGridBagSizer(0, 0);
    form->SetFlexibleDirection(wxBOTH);
    form->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    // The heading spans both columns, and is stretched across them only when the third group does
    // not sit beside both groups.
    form->Add(heading, wxGBPosition(0, 0), wxGBSpan(1, 2), (besideBoth ? 0 : wxEXPAND) | wxTOP | wxBOTTOM, 10);
    form->Add(first, wxGBPosition(1, 0), wxGBSpan(1, 1), wxEXPAND | wxBOTTOM, 10);
    form->Add(second, wxGBPosition(2, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 0);
    // With ThirdBesideBoth, the third group spans rows 1 and 2 and stretches. Otherwise it sits
    // beside the first group only, unstretched, and column 1 takes the spare width.
    if (besideBoth) {
        form->Add(third, wxGBPosition(1, 1), wxGBSpan(2, 1), wxEXPAND | wxLEFT, 20);
    } else {
        form->Add(third, wxGBPosition(1, 1), wxGBSpan(1, 1), wxLEFT, 20);
        form->AddGrowableCol(1);
    }

    // Tab reaches what is typed before what is only shown: a group of results
    // alone comes after the groups with inputs.
    wxWindow* lastInputs = nullptr;
    std::vector<wxStaticBox*> resultGroups;
    // Example: if the first group holds only results and the others hold inputs, lastInputs ends
    // as the third box and the first box is moved after it.
    for (wxStaticBoxSizer* group : {first, second, third}) {
        wxStaticBox* box = group->GetStaticBox();
        if (HasInput(box))
            lastInputs = box;
        else
            resultGroups.push_back(box);
    }
    // Result groups keep their order among themselves, each placed after the group handled just
    // before it.
    for (wxStaticBox* box : resultGroups) {
        if (lastInputs)
            box->MoveAfterInTabOrder(lastInputs);
        lastInputs = box;
    }

    heading->SetFont(heading->GetFont().Bold());
    // wxGTK measures a label's best size before a new font takes effect; a
    // heading measured too narrow would wrap and lose its second line. GTK
    // rounds a text's width up, wx's extent to the nearest pixel: one more
    // keeps the last letter whole.
    heading->SetMinSize(wxSize(heading->GetTextExtent(heading->GetLabel()).x + 1, -1));
    // The captions are made bold before Layout, so the sizes are measured in the bold font.
    BoldCaptions({first->GetStaticBox(), second->GetStaticBox(), third->GetStaticBox()});

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(form, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // Passing true deletes any sizer the panel held before.
    SetSizer(page, true);
    Layout();
    // Shrinks the panel to the form's minimum size.
    page->Fit(this);
}
